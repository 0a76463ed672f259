// The main window as the program shows it: frame, place, pages, the focus at
// start, the page keys, captions that change, and Enter in every entry field.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "page_support.h"
#include "regional_settings.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

QTabBar* tabRow(QTabWidget* pages) { return pages->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly); }

void pressCtrlTab(bool backwards)
{
    QWidget* target = QApplication::focusWidget();
    if (backwards)
        QTest::keyClick(target, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
}

}  // namespace

class tst_MainWindow : public UiTest {
    Q_OBJECT

private slots:
    // The captions below are written with Polish separators.
    void initTestCase() { regionalSettings::setSource([] { return zetrix::Separators{u',', u'\u00a0'}; }); }

    void frameAndPlace()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Zetrix v1.0"));
        QVERIFY(form->isWindow());
        QCOMPARE(form->size(), QSize(717, 448));
        QCOMPARE(form->minimumSize(), QSize(717, 448));
        QCOMPARE(form->maximumSize(), QSize(717, 448));
        QCOMPARE(form->pos(), QPoint(233, 172));
        const Qt::WindowFlags flags = form->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);  // not a Qt::Tool: it keeps its taskbar entry
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Proxies (the look's, the one keeping the boxes' icons) over Qt's
        // Windows style.
        const QStyle* style = QApplication::style();
        while (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
            style = proxy->baseStyle();
        QVERIFY(style != QApplication::style());
        QCOMPARE(style->name(), QStringLiteral("windows"));
    }

    // The calendar's arrows, read without an image-format plugin, are the
    // drawings Qt's Windows style gives, in every size.
    void calendarArrowsAsTheWindowsStyleDrawsThem()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
        const std::pair<const char*, QStyle::StandardPixmap> arrows[] = {
            {"qt_calendar_prevmonth", QStyle::SP_ArrowLeft},
            {"qt_calendar_nextmonth", QStyle::SP_ArrowRight},
        };
        for (const auto& [name, which] : arrows) {
            auto* button = form->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(button, name);
            const QIcon expected = windows->standardIcon(which);
            QCOMPARE(button->icon().availableSizes(), expected.availableSizes());
            for (const QSize& size : expected.availableSizes())
                QCOMPARE(button->icon().pixmap(size).toImage(), expected.pixmap(size).toImage());
        }
    }

    void pagesAndFocusAtStart()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        QCOMPARE(form->PageControl1->parentWidget(), form.get());
        QCOMPARE(form->PageControl1->geometry(), QRect(0, 0, 721, 513));
        const QStringList captions{"Obliczenia", "Obwód", "Pole", "Objętosc", "Inne"};
        const QList<QWidget*> sheets{form->TabSheet1, form->TabSheet2, form->TabSheet3, form->TabSheet4,
                                     form->TabSheet5};
        QCOMPARE(form->PageControl1->count(), captions.size());
        for (int i = 0; i < captions.size(); ++i) {
            QCOMPARE(form->PageControl1->tabText(i), captions[i]);
            QCOMPARE(form->PageControl1->widget(i), sheets[i]);
            QVERIFY(form->PageControl1->tabIcon(i).isNull());
        }
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet5);
        QCOMPARE(QApplication::focusWidget(), tabRow(form->PageControl1));
    }

    void ctrlTabWrapsAround_data()
    {
        QTest::addColumn<QString>("focusOn");
        QTest::newRow("tab row") << "";
        QTest::newRow("inner help tabs") << "PageControl2";
        QTest::newRow("info page button") << "Button13";
    }

    // Ctrl+Tab from "Inne" shows "Obliczenia", Ctrl+Shift+Tab goes back, from
    // anywhere in the window: the inner help tabs do not take the keys.
    void ctrlTabWrapsAround()
    {
        QFETCH(QString, focusOn);
        auto form = makeShownForm();
        QVERIFY(form);
        if (!focusOn.isEmpty()) {
            auto* target = form->findChild<QWidget*>(focusOn);
            QVERIFY(target);
            target->setFocus(Qt::TabFocusReason);
            QVERIFY(QApplication::focusWidget());
            QVERIFY(form->TabSheet5->isAncestorOf(QApplication::focusWidget()));
        }
        QTabWidget* inner = form->findChild<QTabWidget*>("PageControl2");
        const int innerPage = inner ? inner->currentIndex() : -1;

        pressCtrlTab(false);
        QCOMPARE(form->PageControl1->currentIndex(), 0);
        pressCtrlTab(true);
        QCOMPARE(form->PageControl1->currentIndex(), 4);
        pressCtrlTab(true);
        QCOMPARE(form->PageControl1->currentIndex(), 3);
        for (int expected : {4, 0, 1, 2, 3, 4}) {
            pressCtrlTab(false);
            QCOMPARE(form->PageControl1->currentIndex(), expected);
        }
        if (inner)
            QCOMPARE(inner->currentIndex(), innerPage);
    }

    // X sends Ctrl+Shift+Tab as Backtab, but other sources send Tab with Shift.
    void ctrlShiftTabAsTab()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->PageControl1->currentIndex(), 3);
    }

    // From the tab row Tab enters the page shown, runs through its controls and
    // comes back to the tab row; the other pages' controls are never visited.
    void tabCyclesThroughThePageShown()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        QTabBar* row = tabRow(form->PageControl1);
        for (int page = 0; page < form->PageControl1->count(); ++page) {
            form->PageControl1->setCurrentIndex(page);
            row->setFocus(Qt::OtherFocusReason);
            QWidget* sheet = form->PageControl1->currentWidget();
            int steps = 0;
            do {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                QVERIFY(focus);
                QVERIFY2(focus == row || sheet->isAncestorOf(focus), qPrintable(focus->objectName()));
                QVERIFY(++steps < 100);
            } while (QApplication::focusWidget() != row);
        }
    }

    // Only the arrow keys change the page while the tab row has the focus.
    void arrowKeysOnTheTabRow()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(form->PageControl1->currentIndex(), 3);
        QCOMPARE(QApplication::focusWidget(), tabRow(form->PageControl1));
    }

    // A result label grows and shrinks with its caption from a fixed left
    // edge, and a caption that looks like markup is shown as it is.
    void labelCaptionChange()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        QLabel* label = form->Label2;
        const QPoint topLeft = label->pos();
        for (const QString& caption : {QStringLiteral("123 456 792,00"), QStringLiteral("m"),
                                       QStringLiteral("<b>x</b>")}) {
            setCaption(label, caption);
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->pos(), topLeft);
            QCOMPARE(label->width(), label->sizeHint().width());
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption));
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }

    // Every entry field of the window, by page.
    void enterInAFieldCalculatesNothing_data()
    {
        QTest::addColumn<int>("page");
        const std::pair<int, QStringList> fields[] = {
            {0, {"Skladnik1", "Skladnik2", "Odjemna", "Odjemnik", "Czynnik1", "Czynnik2", "Dzielna", "Dzielnik"}},
            {1, {"Szerokosc", "Wysokosc"}},
            {2, {"Bok1", "Bok2", "podstawatrojkata", "wysokosctrojkata", "podstawarowniaka", "wysokoscrowniaka"}},
            {3, {"szer", "dlu", "wyso"}},
        };
        for (const auto& [page, names] : fields)
            for (const QString& name : names)
                QTest::newRow(qPrintable(name)) << page;
    }

    // Return and keypad Enter in a field, with every field of its page
    // holding a number, press no button: no box, no caption changes, no
    // text is lost.
    void enterInAFieldCalculatesNothing()
    {
        QFETCH(int, page);
        auto form = makeShownForm();
        QVERIFY(form);
        form->PageControl1->setCurrentIndex(page);
        QWidget* sheet = form->PageControl1->widget(page);
        auto* field = sheet->findChild<QLineEdit*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(field);
        const auto fields = sheet->findChildren<QLineEdit*>();
        for (QLineEdit* each : fields)
            retype(each, QStringLiteral("6"));
        auto captions = [&] {
            QStringList all;
            for (const QLabel* label : sheet->findChildren<QLabel*>())
                all << QStringLiteral("%1 %2 %3").arg(label->objectName(), label->text(),
                                                      QString::number(label->width()));
            return all;
        };
        const QStringList before = captions();

        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), field);
        const ShownBoxes shown = runAndCloseBoxes([&] {
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        });
        QVERIFY2(shown.none(), shown.why());
        QCOMPARE(captions(), before);
        QCOMPARE(QApplication::focusWidget(), field);
        for (QLineEdit* each : fields)
            QCOMPARE(each->text(), QStringLiteral("6"));
    }

    // A focused button is pressed by Enter.
    void enterPressesTheFocusedButton()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        retype(form->Skladnik1, QStringLiteral("2"));
        retype(form->Skladnik2, QStringLiteral("3"));
        form->Button1->setFocus(Qt::TabFocusReason);
        const ShownBoxes shown = runAndCloseBoxes([&] { QTest::keyClick(form->Button1, Qt::Key_Return); });
        QVERIFY2(shown.none(), shown.why());
        QCOMPARE(form->Label2->text(), QStringLiteral("5,00"));
    }
};

ZETRIX_UI_TEST_MAIN(tst_MainWindow)
#include "tst_main_window.moc"
