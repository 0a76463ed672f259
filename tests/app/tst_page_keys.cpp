// The page keys on a small window of their own: three pages of entry fields,
// so the focus rules can be seen apart from any real page's layout.
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "page_keys.h"
#include "ui_test_support.h"

namespace {

struct Window {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QTabWidget* pages = new QTabWidget(window.get());
    QList<QList<QLineEdit*>> fields;

    // Page 2's fields are created first, so the focus chain does not follow
    // the pages until orderTabStops puts it right.
    Window()
    {
        for (int p = 0; p < 3; ++p)
            pages->addTab(new QWidget, QStringLiteral("P%1").arg(p));
        fields.resize(3);
        for (int p : {2, 0, 1})
            for (int f = 0; f < 2; ++f) {
                auto* field = new QLineEdit(pages->widget(p));
                field->setObjectName(QStringLiteral("p%1f%2").arg(p).arg(f));
                field->move(10, 10 + 30 * f);
                fields[p].append(field);
            }
        pageKeys::orderTabStops(pages);
        pageKeys::addPageShortcuts(window.get(), pages);
        pageKeys::focusFirstControlOnPageChange(pages);
        window->resize(300, 200);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    QTabBar* row() const { return pages->findChild<QTabBar*>(); }
};

QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
             : QStringLiteral("none");
}

}  // namespace

class tst_PageKeys : public UiTest {
    Q_OBJECT

private slots:
    void tabOrderRunsPageAfterPage()
    {
        Window w;
        QStringList chain;
        for (QWidget* x = w.row()->nextInFocusChain(); x != w.row(); x = x->nextInFocusChain())
            if (qobject_cast<QLineEdit*>(x))
                chain << x->objectName();
        QCOMPARE(chain, (QStringList{"p0f0", "p0f1", "p1f0", "p1f1", "p2f0", "p2f1"}));
    }

    // Qt would return to the field last focused on a page; the window goes to
    // the page's first field instead.
    void focusGoesToTheFirstControlOfThePageShown()
    {
        Window w;
        w.fields[0][1]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.pages->currentIndex(), 1);
        QCOMPARE(focusName(), QStringLiteral("p1f0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("p1f1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.pages->currentIndex(), 0);
        QCOMPARE(focusName(), QStringLiteral("p0f0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.pages->currentIndex(), 2);
        QCOMPARE(focusName(), QStringLiteral("p2f0"));
    }

    void disabledOrHiddenControlsAreSkipped()
    {
        Window w;
        w.fields[1][0]->setEnabled(false);
        w.fields[2][0]->hide();
        w.fields[0][1]->setFocus(Qt::TabFocusReason);
        w.pages->setCurrentIndex(1);
        QCOMPARE(focusName(), QStringLiteral("p1f1"));
        w.pages->setCurrentIndex(2);
        QCOMPARE(focusName(), QStringLiteral("p2f1"));
    }

    // With the focus on the tab row, a page change leaves it there, and so do
    // a click on a tab and the arrow keys.
    void focusOnTheTabRowStays()
    {
        Window w;
        w.row()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.row(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.pages->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w.row());
        QTest::keyClick(w.row(), Qt::Key_Right);
        QCOMPARE(w.pages->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), w.row());
    }

    void emptyPageHasNoFirstControl()
    {
        Window w;
        auto* empty = new QWidget;
        w.pages->addTab(empty, QStringLiteral("empty"));
        QCOMPARE(pageKeys::firstTabStop(empty), nullptr);
        w.fields[0][1]->setFocus(Qt::TabFocusReason);
        w.pages->setCurrentWidget(empty);  // must not crash or loop
        QCOMPARE(w.pages->currentWidget(), empty);
    }
};

ZETRIX_UI_TEST_MAIN(tst_PageKeys)
#include "tst_page_keys.moc"
