// The perimeter page through its real widgets: typed sides, the echo labels,
// the perimeter and its failures as the user sees them, the order of the
// label writes, layout and Tab order.
#include <QFrame>
#include <QImage>
#include <QMessageBox>
#include <QTest>

#include <memory>

#include "page_test.h"
#include "ui_test_support.h"

using namespace page_test;

namespace {

// The page's controls in layout order.
const Control layout[] = {
    {"GroupBox4", "QGroupBox", "TabSheet2", {16, 16, 649, 377}, "Obwód Kwadrata"},
    {"Label9", "QLabel", "GroupBox4", {328, 40, 50, 13}, "Szerokosc"},
    {"Label10", "QLabel", "GroupBox4", {488, 136, 50, 13}, "Wysokosc"},
    {"Label11", "QLabel", "GroupBox4", {544, 136, 49, 13}, "Jednostka"},
    {"Label12", "QLabel", "GroupBox4", {384, 40, 49, 13}, "Jednostka"},
    {"Label13", "QLabel", "GroupBox4", {48, 176, 52, 13}, "Jednostka:"},
    {"Label14", "QLabel", "GroupBox4", {160, 296, 111, 37}, "Obwód:", 32},
    {"Label15", "QLabel", "GroupBox4", {288, 304, 26, 24}, "Ob", 19},
    {"Label16", "QLabel", "GroupBox4", {392, 304, 85, 24}, "Jednostka", 19},
    {"Label33", "QLabel", "GroupBox4", {88, 24, 53, 13}, "Szerokosc:"},
    {"Label34", "QLabel", "GroupBox4", {88, 64, 53, 13}, "Wysokosc:"},
    {"Panel1", "QFrame", "GroupBox4", {280, 56, 201, 177}, ""},
    {"Szerokosc", "QLineEdit", "GroupBox4", {16, 40, 193, 21}, ""},
    {"Wysokosc", "QLineEdit", "GroupBox4", {16, 80, 193, 21}, ""},
    {"RadioButton1", "UnitRadioButton", "GroupBox4", {32, 200, 113, 25}, "Milimetry"},
    {"RadioButton2", "UnitRadioButton", "GroupBox4", {32, 232, 113, 17}, "Centymetry"},
    {"RadioButton3", "UnitRadioButton", "GroupBox4", {32, 264, 113, 17}, "Decymetry"},
    {"RadioButton4", "UnitRadioButton", "GroupBox4", {32, 296, 113, 17}, "Metry"},
    {"RadioButton5", "UnitRadioButton", "GroupBox4", {32, 328, 113, 17}, "Kilometry"},
    {"Button5", "QPushButton", "GroupBox4", {520, 296, 121, 73}, "Oblicz Obwód"},
};

}  // namespace

// Each data row runs on a form of its own, made by init() and destroyed by cleanup(). calculate()
// types both sides and clicks Button5; calculations() then compares the final captions, while
// writeOrder() watches the labels during the click. The expected numbers follow from the
// single-precision sum of the sides, doubled: both sides are read first, then echoed to Label9 and
// Label10, and Label15 is written last.
class tst_PerimeterPage : public UiTest {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Width echo, height echo and perimeter, in the order in which the expected lists of
    // calculations_data() give them.
    QStringList captions() const
    {
        return {form->Label9->text(), form->Label10->text(), form->Label15->text()};
    }

    // The three labels that a click must leave at Jednostka while no unit is chosen.
    QStringList unitCaptions() const
    {
        return {form->Label16->text(), form->Label11->text(), form->Label12->text()};
    }

    // The sides are passed as text, so malformed input reaches the page the way a user would enter
    // it. The return value carries the error boxes that appeared during the click.
    ShownBoxes calculate(const QString& width, const QString& height)
    {
        retype(form->Szerokosc, width);
        retype(form->Wysokosc, height);
        return runAndCloseBoxes([&] { QTest::mouseClick(form->Button5, Qt::LeftButton); });
    }

protected slots:
    void cleanup() override { form.reset(); }

private slots:
    void init()
    {
        usePolishSeparators();
        form = makeShownForm();
        QVERIFY(form);
        // Brings the page to the front: on a hidden tab the controls would not be visible, and the
        // Tab key would not visit them.
        form->PageControl1->setCurrentWidget(form->TabSheet2);
    }

    void controls_data() { addControlRows(std::begin(layout), std::end(layout)); }

    void controls()
    {
        verifyControl(form->TabSheet2);
        const QWidget* control = form->TabSheet2->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        // Button5 is the one control here that shows the pointing hand. Comparing the two booleans
        // also catches any other control in the table that takes it.
        const bool pointingHand = control == form->Button5;
        QCOMPARE(control->cursor().shape() == Qt::PointingHandCursor, pointingHand);
    }

    void pageAndLayoutOrder()
    {
        QCOMPARE(form->PageControl1->indexOf(form->TabSheet2), 1);
        QCOMPARE(form->PageControl1->tabText(1), QStringLiteral("Obwód"));
        verifyCreationOrder(form->TabSheet2, std::begin(layout), std::end(layout));
    }

    // The cream rectangle with its one-pixel raised edge, taking no focus.
    void panel()
    {
        QCOMPARE(form->Panel1->frameShape(), QFrame::Panel);
        QCOMPARE(form->Panel1->frameShadow(), QFrame::Raised);
        QCOMPARE(form->Panel1->lineWidth(), 1);
        QCOMPARE(form->Panel1->focusPolicy(), Qt::NoFocus);
        const QImage box = form->GroupBox4->grab().toImage();
        // Panel1 is a direct child of GroupBox4, so its geometry serves as a position in the
        // grabbed picture. The centre, (380, 144), lies well away from the raised edge.
        QCOMPARE(box.pixelColor(form->Panel1->geometry().center()), QColor(255, 251, 240));
    }

    void calculations_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QStringList>("expected");  // Label9, Label10, Label15 afterwards
        QTest::addColumn<QString>("message");       // of the error box; empty: none

        // Every row follows a calculation of 3 and 4: 3,00, 4,00 and 14,00.
        const QStringList before{"3,00", "4,00", "14,00"};
        // 2E38 and 1E38 have no exact single-precision form. These are the nearest values, and the
        // echo labels show them instead of the typed number.
        const QString twoE38 = QStringLiteral("1,99999993605713849E38");
        const QString oneE38 = QStringLiteral("9,99999968028569246E37");

        QTest::newRow("3 and 4 -> 14,00") << "3" << "4" << before << "";
        QTest::newRow("1,5 and 2,25 -> 7,50") << "1,5" << "2,25" << QStringList{"1,50", "2,25", "7,50"} << "";
        QTest::newRow("1e3 echoed as 1 000,00") << "1e3" << "0"
                                                << QStringList{pl("1 000,00"), "0,00", pl("2 000,00")} << "";
        QTest::newRow("zero sides -> 0,00") << "0" << "0" << QStringList{"0,00", "0,00", "0,00"} << "";
        QTest::newRow("negative side -3 and 1 -> -4,00") << "-3" << "1" << QStringList{"-3,00", "1,00", "-4,00"}
                                                         << "";
        // 16 777 217 is one more than 2 to the power 24 and cannot be held in single precision.
        // The side becomes 16 777 216, which the echo already shows.
        QTest::newRow("side held: 16777217 echoed 16 777 216,00")
            << "16777217" << "0" << QStringList{pl("16 777 216,00"), "0,00", pl("33 554 432,00")} << "";
        // Both sides are exact here, but their sum 16 777 217 is rounded to 16 777 216 before it
        // is doubled. Doubling the exact sum would give 33 554 434.
        QTest::newRow("sum held: 16777216 + 1 -> 33 554 432,00")
            << "16777216" << "1" << QStringList{pl("16 777 216,00"), "1,00", pl("33 554 432,00")} << "";
        QTest::newRow("large sides echoed in the scientific layout")
            << "1e20" << "0" << QStringList{"1,00000002004087734E20", "0,00", "2,00000004008175469E20"} << "";

        QTest::newRow("width abc: named, nothing written") << "abc" << "4" << before << convertFailure("abc");
        QTest::newRow("width empty: named, height not read") << "" << "abc" << before << convertFailure("");
        QTest::newRow("width 1.5 under comma settings: named") << "1.5" << "4" << before << convertFailure("1.5");
        QTest::newRow("width 1e39 overflows, height not read") << "1e39" << "abc" << before << overflowFailure;
        QTest::newRow("height abc: named, no echo written") << "3" << "abc" << before << convertFailure("abc");
        QTest::newRow("height blanks: quoted as they stand") << "3" << "   " << before << convertFailure("   ");
        // The width is 5, not 3, so an echo written too early would turn Label9 from 3,00 into
        // 5,00 and be seen.
        QTest::newRow("height 1e39 overflows, no echo written") << "5" << "1e39" << before << overflowFailure;
        // Each side is below the single-precision limit of about 3,4E38, but the sum 4E38 is not.
        // The echoes are written by then, and Label15 keeps the 14,00 of the earlier calculation.
        QTest::newRow("sum 2e38 + 2e38 overflows after the echoes")
            << "2e38" << "2e38" << QStringList{twoE38, twoE38, "14,00"} << overflowFailure;
        // Here the sum 2E38 still fits, and it is the doubling to 4E38 that fails.
        QTest::newRow("twice the sum 1e38 + 1e38 overflows after the echoes")
            << "1e38" << "1e38" << QStringList{oneE38, oneE38, "14,00"} << overflowFailure;
    }

    // The captions after the click; a failure shows one error box, keeps the
    // typed fields and leaves the window working for the next click.
    void calculations()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QStringList, expected);
        QFETCH(QString, message);

        // Gives the three labels known captions, so that one left alone by a failure can be
        // recognised by its old value.
        QVERIFY2(calculate("3", "4").none(), "no box was expected");
        const ShownBoxes seen = calculate(width, height);
        QVERIFY2(seen.ok(), seen.fault);
        if (message.isEmpty()) {
            QCOMPARE(seen.boxes.size(), 0);
        } else {
            QCOMPARE(seen.boxes.size(), 1);
            QCOMPARE(seen.boxes.front().text, message);
            QCOMPARE(seen.boxes.front().icon, int(QMessageBox::Critical));
        }
        QCOMPARE(captions(), expected);
        QCOMPARE(unitCaptions(), QStringList(3, QStringLiteral("Jednostka")));
        QCOMPARE(form->Szerokosc->text(), width);
        QCOMPARE(form->Wysokosc->text(), height);

        QVERIFY2(calculate("1", "2").none(), "no box was expected");
        QCOMPARE(captions(), (QStringList{"1,00", "2,00", "6,00"}));
    }

    void writeOrder_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("echoes, then the perimeter")
            << "3" << "4" << QStringList{"Label9=3,00", "Label10=4,00", "Label15=14,00"};
        // Label15 has no entry because the sum fails before the perimeter is written.
        QTest::newRow("echoes before the sum overflows")
            << "2e38" << "2e38"
            << QStringList{"Label9=1,99999993605713849E38", "Label10=1,99999993605713849E38"};
        QTest::newRow("nothing before the height fails") << "3" << "x" << QStringList{};
    }

    void writeOrder()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QStringList, writes);
        // The log notices changes of size, so the calculation runs on a fresh form, whose captions
        // Szerokosc, Wysokosc and Ob differ in size from the results. The unit labels are watched
        // too: a write that resized one would add an entry. The log is a local and goes before the
        // form does; Qt drops an event filter when the filter object is destroyed.
        CaptionLog log{form->Label9, form->Label10, form->Label15, form->Label16, form->Label11, form->Label12};
        const ShownBoxes shown = calculate(width, height);
        QVERIFY2(shown.ok(), shown.fault);
        QCOMPARE(log.entries, writes);
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("chosen");  // empty: no unit chosen
        QTest::addColumn<QStringList>("visited");
        // On this page the unit stop comes before the button. The unit buttons share that single
        // stop, so choosing RadioButton4 replaces RadioButton1 in the list and does not lengthen
        // it.
        QTest::newRow("no unit: the first button is the stop")
            << "" << QStringList{"Szerokosc", "Wysokosc", "RadioButton1", "Button5"};
        QTest::newRow("Milimetry chosen") << "RadioButton1"
                                          << QStringList{"Szerokosc", "Wysokosc", "RadioButton1", "Button5"};
        QTest::newRow("Metry chosen") << "RadioButton4"
                                      << QStringList{"Szerokosc", "Wysokosc", "RadioButton4", "Button5"};
    }

    // From the tab row forwards and backwards: the fields, the chosen unit if
    // any, the button, and back to the tab row.
    void tabOrder()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, visited);
        if (!chosen.isEmpty())
            QTest::mouseClick(form->GroupBox4->findChild<QAbstractButton*>(chosen), Qt::LeftButton);
        QCOMPARE(tabSequence(form.get()), visited);
        QCOMPARE(backtabSequence(form.get()), visited);
    }
};

ZETRIX_UI_TEST_MAIN(tst_PerimeterPage)
#include "tst_perimeter_page.moc"
