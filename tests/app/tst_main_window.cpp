// The main window as the program shows it: frame, place, pages, the focus at
// start, the page keys, and the look every page relies on.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProxyStyle>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "look.h"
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
        auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->baseStyle()->name(), QStringLiteral("windows"));
    }

    void pagesAndFocusAtStart()
    {
        auto form = makeShownForm();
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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->PageControl1->currentIndex(), 3);
    }

    // From the tab row Tab enters the page shown, runs through its controls and
    // comes back to the tab row; the other pages' controls are never visited.
    void tabCyclesThroughThePageShown()
    {
        auto form = makeShownForm();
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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(form->PageControl1->currentIndex(), 3);
        QCOMPARE(QApplication::focusWidget(), tabRow(form->PageControl1));
    }

    void colours()
    {
        auto form = makeShownForm();
        QCOMPARE(form->palette().color(QPalette::Window), look::moneyGreen);
        for (int i = 0; i < form->PageControl1->count(); ++i) {
            QWidget* page = form->PageControl1->widget(i);
            QVERIFY(page->autoFillBackground());
            QCOMPARE(page->palette().color(page->backgroundRole()), look::moneyGreen);
        }
        const auto boxes = form->findChildren<QGroupBox*>();
        QVERIFY(!boxes.isEmpty());
        for (QGroupBox* box : boxes) {
            QVERIFY2(box->autoFillBackground(), qPrintable(box->objectName()));
            QCOMPARE(box->palette().color(box->backgroundRole()), look::skyBlue);
        }
        const QColor toolTipBase = QApplication::palette().color(QPalette::ToolTipBase);
        const auto fields = form->findChildren<QLineEdit*>();
        QVERIFY(!fields.isEmpty());
        for (QLineEdit* field : fields)
            QCOMPARE(field->palette().color(QPalette::Base), toolTipBase);
        // A label shows its parent's colour: green on a page, blue in a box.
        for (QLabel* label : form->findChildren<QLabel*>()) {
            QVERIFY2(label->autoFillBackground(), qPrintable(label->objectName()));
            if (!label->property("backgroundColor").isValid())
                QCOMPARE(label->palette().color(label->backgroundRole()),
                         label->parentWidget()->palette().color(QPalette::Window));
        }
    }

    void controlConventions()
    {
        auto form = makeShownForm();
        QCOMPARE(form->font().pixelSize(), 11);
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            QVERIFY2(button->autoDefault(), qPrintable(button->objectName()));
            QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        }
        for (QLabel* label : form->findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        for (QWidget* w : form->findChildren<QWidget*>()) {
            const QVariant px = w->property("fontPixelSize");
            if (px.isValid())
                QCOMPARE(w->font().pixelSize(), px.toInt());
        }
    }

    // A result label grows and shrinks with its caption from a fixed left
    // edge, and a caption that looks like markup is shown as it is.
    void labelCaptionChange()
    {
        auto form = makeShownForm();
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

    // Enter in an entry field presses no button: nothing is calculated.
    void enterInAnEntryFieldDoesNothing()
    {
        auto form = makeShownForm();
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        QTest::keyClicks(form->Skladnik1, "2");
        QTest::keyClicks(form->Skladnik2, "3");
        const QString before = form->Label2->text();
        const auto boxes = runAndCloseBoxes([&] {
            QTest::keyClick(form->Skladnik2, Qt::Key_Return);
            QTest::keyClick(form->Skladnik2, Qt::Key_Enter, Qt::KeypadModifier);
        });
        QCOMPARE(boxes.size(), 0);
        QCOMPARE(form->Label2->text(), before);
        // A focused button is pressed by Enter.
        form->Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Button1, Qt::Key_Return);
        QCOMPARE(form->Label2->text(), QStringLiteral("5,00"));
    }
};

ZETRIX_UI_TEST_MAIN(tst_MainWindow)
#include "tst_main_window.moc"
