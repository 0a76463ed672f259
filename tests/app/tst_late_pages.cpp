// The window built as the program builds it, the page in front first and the
// others after the first frame, against the window built at once: page by
// page the same pixels, the same controls in the same places, the same Tab
// order and the same names for screen readers once one comes; whatever
// reaches the window before its first frame finds the pages built; and
// nothing before the first frame loads an image-format plugin, but for a
// desktop icon theme's arrows.
#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QMap>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include "accessibility.h"
#include "application.h"
#include "start.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

// A control by where it is: its name, or its class and place among its
// parent's children, after its parent's.
QString pathOf(const QWidget* widget, const QWidget* window)
{
    QStringList parts;
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        QString part = w->objectName();
        if (part.isEmpty() && w->parentWidget())
            part = QStringLiteral("%1#%2").arg(QString::fromLatin1(w->metaObject()->className()))
                       .arg(w->parentWidget()->children().indexOf(const_cast<QWidget*>(w)));
        parts.prepend(part);
    }
    return parts.join(u'/');
}

// What a page shows and is made of.
struct PageView {
    QImage image;
    QMap<QString, QString> controls;  // path -> geometry, shown or hidden
};

PageView viewOf(TForm1* form, int page, int helpPage)
{
    form->PageControl1->setCurrentIndex(page);
    form->PageControl2->setCurrentIndex(helpPage);
    QCoreApplication::sendPostedEvents();
    PageView view;
    view.image = form->grab().toImage();
    // Where a page not in front lies depends on which pages were in front
    // before; what counts is the page in front.
    auto behindAnother = [](const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()); stack && stack->currentWidget() != w)
                return true;
        return false;
    };
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (behindAnother(control))
            continue;
        const QRect g = control->geometry();
        view.controls.insert(pathOf(control, form), QStringLiteral("%1,%2 %3x%4 %5")
                                                        .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                                                        .arg(control->isVisible() ? "shown" : "hidden"));
    }
    return view;
}

// The controls Tab stops at, in the order of the focus chain.
QStringList tabOrder(TForm1* form)
{
    QStringList order;
    QWidget* start = form->PageControl1->tabBar();
    QWidget* w = start;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && form->isAncestorOf(w))
            order.append(pathOf(w, form));
        w = w->nextInFocusChain();
    } while (w != start);
    return order;
}

// Every control's role, name and description as a screen reader gets them.
QMap<QString, QString> spoken(TForm1* form)
{
    QMap<QString, QString> said;
    QList<QWidget*> controls = form->findChildren<QWidget*>();
    controls.prepend(form);
    for (QWidget* control : controls)
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control))
            said.insert(pathOf(control, form), QStringLiteral("%1 | %2 | %3")
                                                   .arg(int(iface->role()))
                                                   .arg(iface->text(QAccessible::Name),
                                                        iface->text(QAccessible::Description)));
    return said;
}

// The entries in which two maps differ, each as "key: late / at once".
QString differences(const QMap<QString, QString>& late, const QMap<QString, QString>& atOnce)
{
    QStringList found;
    QStringList keys = late.keys() + atOnce.keys();
    keys.removeDuplicates();
    for (const QString& key : keys)
        if (late.value(key, QStringLiteral("(none)")) != atOnce.value(key, QStringLiteral("(none)")))
            found.append(QStringLiteral("%1: %2 / %3").arg(key, late.value(key, QStringLiteral("(none)")),
                                                          atOnce.value(key, QStringLiteral("(none)"))));
    return found.join(u'\n');
}

// Shown as the program shows it, before the event loop has run.
std::unique_ptr<TForm1> shownLate()
{
    std::unique_ptr<TForm1> form(newMainWindow());
    form->show();
    form->activateWindow();
    return form;
}

}  // namespace

class tst_LatePages : public UiTest {
    Q_OBJECT

    QList<PageView> atOnce_;
    QStringList atOnceTabOrder_;
    QMap<QString, QString> atOnceSpoken_;

    static constexpr std::pair<int, int> pages[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}};

    // The window built at once, the reference: made by the first test
    // function that needs it, so that each runs alone too.
    bool referenceBuilt()
    {
        if (!atOnce_.isEmpty())
            return true;
        auto form = std::make_unique<TForm1>();
        nameControlsForScreenReaders(form.get());
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()) || !form->pagesBuilt())
            return false;
        for (const auto& [page, help] : pages)
            atOnce_.append(viewOf(form.get(), page, help));
        viewOf(form.get(), 4, 0);
        atOnceTabOrder_ = tabOrder(form.get());
        atOnceSpoken_ = spoken(form.get());
        return true;
    }

    void compareWithAtOnce(TForm1* form)
    {
        for (size_t i = 0; i < std::size(pages); ++i) {
            const auto [page, help] = pages[i];
            const PageView view = viewOf(form, page, help);
            const QString where = QStringLiteral("page %1, help page %2").arg(page).arg(help);
            const QString moved = differences(view.controls, atOnce_[i].controls);
            QVERIFY2(moved.isEmpty(), qPrintable(where + u'\n' + moved));
            QVERIFY2(view.image == atOnce_[i].image, qPrintable(where));
        }
        viewOf(form, 4, 0);
        QCOMPARE(tabOrder(form), atOnceTabOrder_);
        // The names come with a screen reader.
        QAccessible::setActive(true);
        QAccessible::setActive(false);
        const QString heard = differences(spoken(form), atOnceSpoken_);
        QVERIFY2(heard.isEmpty(), qPrintable(heard));
    }

private slots:
    // First in the process: nothing has read an image before.
    void initTestCase()
    {
        prepareApplication();
        auto form = shownLate();
        QVERIFY(!form->pagesBuilt());
        bool drawn = false;
        QStringList pluginsAtFirstFrame{QStringLiteral("(no first frame)")};
        connect(form.get(), &TForm1::firstFrameDrawn, this, [&] {
            drawn = true;
            pluginsAtFirstFrame = imagePluginsLoaded();
        });
        QVERIFY(QTest::qWaitFor([&] { return drawn; }));
        QVERIFY(form->pagesBuilt());
        // The calendar's arrows are the desktop's where its icon theme has
        // them, read as Qt reads every icon of a theme, through the
        // image-format plugins; otherwise Qt's own drawings, read without.
        const auto* back = form->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
        const auto* forward = form->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
        QVERIFY(back && forward);
        if (QIcon::themeName().isEmpty() || QIcon::fromTheme(QStringLiteral("go-previous")).isNull()) {
            QCOMPARE(back->icon().name(), QString());
            QCOMPARE(forward->icon().name(), QString());
            QCOMPARE(pluginsAtFirstFrame, QStringList());
        } else {
            QCOMPARE(back->icon().name(), QStringLiteral("go-previous"));
            QCOMPARE(forward->icon().name(), QStringLiteral("go-next"));
        }
        // The icon follows the first frame, every size of it.
        QCOMPARE(QApplication::windowIcon().availableSizes().size(), 9);
    }

    void builtAtOnce()
    {
        QVERIFY(referenceBuilt());
        QVERIFY2(atOnceTabOrder_.size() >= 30, qPrintable(atOnceTabOrder_.join(u' ')));
    }

    void builtAfterTheFirstFrame()
    {
        QVERIFY(referenceBuilt());
        auto form = shownLate();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(QTest::qWaitFor([&] { return form->pagesBuilt(); }));
        // No screen reader has come: nothing is named for one yet.
        QCOMPARE(form->TabSheet1->accessibleName(), QString());
        compareWithAtOnce(form.get());
    }

    // Each way to a page not built yet, taken before the first frame.
    void reachedEarly_data()
    {
        QTest::addColumn<std::function<void(TForm1*)>>("reach");
        QTest::addColumn<int>("page");
        QTest::newRow("page chosen by the program") << std::function([](TForm1* f) {
            f->PageControl1->setCurrentIndex(2);
        }) << 2;
        QTest::newRow("Ctrl+Tab") << std::function([](TForm1* f) {
            QTest::keyClick(f->PageControl1->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
        }) << 0;
        QTest::newRow("Ctrl+Shift+Tab") << std::function([](TForm1* f) {
            QTest::keyClick(f->PageControl1->tabBar(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        }) << 3;
        QTest::newRow("arrow on the tab row") << std::function([](TForm1* f) {
            QTest::keyClick(f->PageControl1->tabBar(), Qt::Key_Left);
        }) << 3;
        QTest::newRow("click on a tab") << std::function([](TForm1* f) {
            QTabBar* row = f->PageControl1->tabBar();
            QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(1).center());
        }) << 1;
        QTest::newRow("minimised, no frame to come") << std::function([](TForm1* f) {
            f->setWindowState(Qt::WindowMinimized);
        }) << 4;
    }
    void reachedEarly()
    {
        QFETCH(std::function<void(TForm1*)>, reach);
        QFETCH(int, page);
        QVERIFY(referenceBuilt());
        auto form = shownLate();
        QVERIFY(!form->pagesBuilt());
        reach(form.get());
        QVERIFY(form->pagesBuilt());
        QCOMPARE(form->TabSheet1->accessibleName(), QString());
        QCOMPARE(form->PageControl1->currentIndex(), page);
        form->showNormal();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // What the page shows once the window is drawn, and the rest.
        const PageView view = viewOf(form.get(), page, 0);
        const QString moved = differences(view.controls, atOnce_[page].controls);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        QVERIFY(view.image == atOnce_[page].image);
        compareWithAtOnce(form.get());
    }

    // A screen reader that comes before the first frame finds every page
    // built and named as in a window built at once.
    void screenReaderBeforeTheFirstFrame()
    {
        QVERIFY(referenceBuilt());
        auto form = shownLate();
        QVERIFY(!form->pagesBuilt());
        QAccessible::setActive(true);
        QAccessible::setActive(false);
        QVERIFY(form->pagesBuilt());
        QVERIFY(!form->TabSheet1->accessibleName().isEmpty());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        compareWithAtOnce(form.get());
    }

    // A Tab before the first frame goes where it goes in a window built at once.
    void tabBeforeTheFirstFrame()
    {
        QString expected;
        {
            auto atOnce = std::make_unique<TForm1>();
            atOnce->show();
            atOnce->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(atOnce.get()));
            QTest::keyClick(atOnce->PageControl1->tabBar(), Qt::Key_Tab);
            expected = pathOf(atOnce->focusWidget(), atOnce.get());
        }
        auto form = shownLate();
        QTest::keyClick(form->PageControl1->tabBar(), Qt::Key_Tab);
        QVERIFY(form->pagesBuilt());
        QCOMPARE(pathOf(form->focusWidget(), form.get()), expected);
    }
};

ZETRIX_UI_TEST_MAIN(tst_LatePages)
#include "tst_late_pages.moc"
