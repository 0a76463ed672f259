// The area page through its real widgets: the rectangle, triangle and
// parallelogram boxes with typed sides, their areas and failures as the user
// sees them, layout and Tab order, and the free place of the chart control.
#include <QMessageBox>
#include <QTest>

#include <array>
#include <memory>

#include "page_test.h"
#include "ui_test_support.h"

using namespace page_test;

namespace {

// The values index both boxes and the list that results() returns, so the three must keep the same
// order: Triangle is 1, and boxes[1] holds the triangle's widgets.
enum Figure { Rectangle, Triangle, Parallelogram };

// One box of the page: its two fields in reading order, its button, its
// result label and the unit label after it.
struct Box {
    // Pointers to members, not to widgets: the table is built once, before there is a form, and is
    // applied to whichever form init() has just made.
    QLineEdit* Ui::AreaPage::*first;
    QLineEdit* Ui::AreaPage::*second;
    QPushButton* Ui::AreaPage::*button;
    QLabel* Ui::AreaPage::*result;
    QLabel* Ui::AreaPage::*unit;
};

const std::array<Box, 3> boxes{{
    {&Ui::AreaPage::Bok1, &Ui::AreaPage::Bok2, &Ui::AreaPage::Button6, &Ui::AreaPage::Label18,
     &Ui::AreaPage::Label40},
    {&Ui::AreaPage::podstawatrojkata, &Ui::AreaPage::wysokosctrojkata, &Ui::AreaPage::Button7,
     &Ui::AreaPage::Label28, &Ui::AreaPage::Label41},
    {&Ui::AreaPage::podstawarowniaka, &Ui::AreaPage::wysokoscrowniaka, &Ui::AreaPage::Button8,
     &Ui::AreaPage::Label38, &Ui::AreaPage::Label42},
}};

// The page's controls in layout order. The chart control of the layout is not
// hosted; its place is checked on its own.
const Control layout[] = {
    {"Label39", "QLabel", "TabSheet3", {288, 248, 141, 20}, "Wybierz jednostkę:", 16},
    {"GroupBox5", "QGroupBox", "TabSheet3", {16, 8, 193, 185}, "Prostokąt"},
    {"Label17", "QLabel", "GroupBox5", {24, 152, 31, 16}, "Pole:", 13},
    {"Label18", "QLabel", "GroupBox5", {72, 152, 28, 16}, "Pole", 13},
    {"Label19", "QLabel", "GroupBox5", {56, 16, 65, 13}, "Bok pierwszy:"},
    {"Label20", "QLabel", "GroupBox5", {64, 56, 48, 13}, "Bok drugi:"},
    {"Label40", "QLabel", "GroupBox5", {160, 152, 18, 16}, "jdn", 13},
    {"Label43", "QLabel", "GroupBox5", {184, 152, 6, 13}, "2"},
    {"Bok1", "QLineEdit", "GroupBox5", {8, 32, 177, 21}, ""},
    {"Bok2", "QLineEdit", "GroupBox5", {8, 72, 177, 21}, ""},
    {"Button6", "QPushButton", "GroupBox5", {56, 112, 75, 25}, "Oblicz"},
    {"GroupBox6", "QGroupBox", "TabSheet3", {256, 8, 201, 185}, "Trójkąt"},
    {"Label25", "QLabel", "GroupBox6", {80, 16, 50, 13}, "Podstawa:"},
    {"Label26", "QLabel", "GroupBox6", {80, 56, 53, 13}, "Wysokosc:"},
    {"Label27", "QLabel", "GroupBox6", {32, 152, 31, 16}, "Pole:", 13},
    {"Label28", "QLabel", "GroupBox6", {80, 152, 28, 16}, "Pole", 13},
    {"Label41", "QLabel", "GroupBox6", {168, 152, 18, 16}, "jdn", 13},
    {"Label44", "QLabel", "GroupBox6", {192, 152, 17, 25}, "2"},
    {"podstawatrojkata", "QLineEdit", "GroupBox6", {8, 32, 185, 21}, ""},
    {"wysokosctrojkata", "QLineEdit", "GroupBox6", {8, 72, 185, 21}, ""},
    {"Button7", "QPushButton", "GroupBox6", {64, 112, 75, 25}, "Oblicz"},
    {"GroupBox7", "QGroupBox", "TabSheet3", {504, 8, 193, 185}, "Równoległobok"},
    {"Label35", "QLabel", "GroupBox7", {72, 16, 50, 13}, "Podstawa:"},
    {"Label36", "QLabel", "GroupBox7", {72, 56, 53, 13}, "Wysokosc:"},
    {"Label37", "QLabel", "GroupBox7", {32, 152, 31, 16}, "Pole:", 13},
    {"Label38", "QLabel", "GroupBox7", {80, 152, 28, 16}, "Pole", 13},
    {"Label42", "QLabel", "GroupBox7", {160, 152, 18, 16}, "jdn", 13},
    {"Label45", "QLabel", "GroupBox7", {184, 152, 14, 25}, "2"},
    {"podstawarowniaka", "QLineEdit", "GroupBox7", {8, 32, 177, 21}, ""},
    {"wysokoscrowniaka", "QLineEdit", "GroupBox7", {8, 72, 177, 21}, ""},
    {"Button8", "QPushButton", "GroupBox7", {64, 112, 75, 25}, "Oblicz"},
    {"RadioButton6", "UnitRadioButton", "TabSheet3", {280, 288, 113, 17}, "Milimetry"},
    {"RadioButton7", "UnitRadioButton", "TabSheet3", {392, 288, 113, 17}, "Centymetry"},
    {"RadioButton8", "UnitRadioButton", "TabSheet3", {280, 320, 113, 17}, "Decymetry"},
    {"RadioButton9", "UnitRadioButton", "TabSheet3", {392, 320, 113, 17}, "Metry"},
    {"RadioButton10", "UnitRadioButton", "TabSheet3", {280, 352, 113, 17}, "Kilometry"},
};

const QStringList fieldsAndButtons{"Bok1",    "Bok2",    "Button6",          "podstawatrojkata", "wysokosctrojkata",
                                   "Button7", "podstawarowniaka", "wysokoscrowniaka", "Button8"};

}  // namespace

// init() makes a new form for each data row and cleanup() destroys it, so no typed text, result or
// chosen unit passes from one row to the next. The tests reach a box through the small accessors,
// which apply the member pointers of boxes to the current form. areas() drives the page by typing
// and clicking in calculate() and reads back labels and error boxes; the other tests compare the
// page with the layout table and the Tab lists.
class tst_AreaPage : public UiTest {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // A unique_ptr has no ->* operator, hence form.get(). The member pointers belong to
    // Ui::AreaPage and work on the form because TForm1 derives from it. The figure must be 0 to 2,
    // the indexes of boxes.
    QLineEdit* first(int figure) const { return form.get()->*boxes[figure].first; }
    QLineEdit* second(int figure) const { return form.get()->*boxes[figure].second; }
    QPushButton* button(int figure) const { return form.get()->*boxes[figure].button; }
    QLabel* result(int figure) const { return form.get()->*boxes[figure].result; }
    QLabel* unit(int figure) const { return form.get()->*boxes[figure].unit; }

    QStringList results() const { return {result(0)->text(), result(1)->text(), result(2)->text()}; }

    // Types both sides, then clicks the box's own button. The click is handed over as a lambda so
    // that runAndCloseBoxes() surrounds it and can return the error boxes that appeared meanwhile.
    ShownBoxes calculate(int figure, const QString& a, const QString& b)
    {
        retype(first(figure), a);
        retype(second(figure), b);
        return runAndCloseBoxes([&] { QTest::mouseClick(button(figure), Qt::LeftButton); });
    }

protected slots:
    // Qt Test calls this after every row, also after a failed one, so the window is gone before
    // init() makes the next.
    void cleanup() override { form.reset(); }

private slots:
    void init()
    {
        // Set before the form exists, so that neither its construction nor a later calculation
        // runs under other separators.
        usePolishSeparators();
        form = makeShownForm();
        QVERIFY(form);
        // The page must be the current one: widgets on a hidden tab are not visible, which
        // verifyControl() requires, and cannot take the focus.
        form->PageControl1->setCurrentWidget(form->TabSheet3);
    }

    // One row for each control, tagged with its object name. verifyControl() and controls() find
    // the control by that tag, so a name in layout must match the object name exactly.
    void controls_data() { addControlRows(std::begin(layout), std::end(layout)); }

    void controls()
    {
        verifyControl(form->TabSheet3);
        const QWidget* control = form->TabSheet3->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control->cursor().shape() != Qt::PointingHandCursor);
    }

    void pageAndLayoutOrder()
    {
        QCOMPARE(form->PageControl1->indexOf(form->TabSheet3), 2);
        QCOMPARE(form->PageControl1->tabText(2), QStringLiteral("Pole"));
        verifyCreationOrder(form->TabSheet3, std::begin(layout), std::end(layout));
    }

    // Nothing stands where the chart control stood, and nothing there takes
    // the focus.
    void chartPlaceIsFree()
    {
        QVERIFY(!form->TabSheet3->findChild<QWidget*>(QStringLiteral("VtChart1")));
        const QRect place(681, 433, 31, 7);
        // findChildren() also returns nested widgets, whose geometry is relative to their own box
        // and cannot be compared with a place on the page, so only direct children count.
        // GroupBox7 reaches x 696, past the left edge 681 of the place, but it ends at y 192, far
        // above 433.
        for (const QWidget* child : form->TabSheet3->findChildren<QWidget*>())
            if (child->parentWidget() == form->TabSheet3)
                QVERIFY2(!child->geometry().intersects(place), qPrintable(child->objectName()));
    }

    void areas_data()
    {
        QTest::addColumn<int>("figure");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("area");     // the box's result label afterwards
        QTest::addColumn<QString>("message");  // of the error box; empty: none

        // Every row follows a calculation of 3 and 4 in its box.
        const QString threeE38 = QStringLiteral("3,00000000549775576E38");

        QTest::newRow("rectangle 3 and 4 -> 12,00") << int(Rectangle) << "3" << "4" << "12,00" << "";
        QTest::newRow("rectangle 2,5 and 4 -> 10,00") << int(Rectangle) << "2,5" << "4" << "10,00" << "";
        // Odd sides show that the half is kept: 3 x 5 / 2 is 7,50, where halving in whole numbers
        // would give 7 at most.
        QTest::newRow("triangle 3 and 5 -> 7,50") << int(Triangle) << "3" << "5" << "7,50" << "";
        QTest::newRow("triangle 5 and 3 -> 7,50") << int(Triangle) << "5" << "3" << "7,50" << "";
        QTest::newRow("triangle 1 and 1 -> 0,50") << int(Triangle) << "1" << "1" << "0,50" << "";
        QTest::newRow("parallelogram 3 and 4 -> 12,00") << int(Parallelogram) << "3" << "4" << "12,00" << "";
        // The area is held in single precision. 4097 x 4097 is 16 785 409, but above 16 777 216
        // only even whole numbers can be held there, and the tie between 16 785 408 and 16 785 410
        // goes to the first.
        QTest::newRow("rectangle held 4097 x 4097 -> 16 785 408,00")
            << int(Rectangle) << "4097" << "4097" << pl("16 785 408,00") << "";
        QTest::newRow("triangle tie to even 4097, 4097 -> 8 392 704,00")
            << int(Triangle) << "4097" << "4097" << pl("8 392 704,00") << "";
        QTest::newRow("parallelogram held 4097 x 4097 -> 16 785 408,00")
            << int(Parallelogram) << "4097" << "4097" << pl("16 785 408,00") << "";
        // Near 1E12 neighbouring single-precision values are 65 536 apart; the nearest one lies 4
        // 096 below the exact product.
        QTest::newRow("rectangle 1000000 x 1000000 -> 999 999 995 904,00")
            << int(Rectangle) << "1000000" << "1000000" << pl("999 999 995 904,00") << "";
        // The largest single-precision value is about 3,4E38. Multiplying first would give 6E38
        // and overflow; halving first ends at 3E38. threeE38 spells out the single-precision value
        // nearest to 3E38.
        QTest::newRow("triangle halves first: 3e38 and 2 fit") << int(Triangle) << "3e38" << "2" << threeE38 << "";
        QTest::newRow("rectangle negative -3 and 4 -> -12,00") << int(Rectangle) << "-3" << "4" << "-12,00" << "";
        QTest::newRow("rectangle zero 0 and 4 -> 0,00") << int(Rectangle) << "0" << "4" << "0,00" << "";
        QTest::newRow("triangle negative base -3 and 5 -> -7,50") << int(Triangle) << "-3" << "5" << "-7,50" << "";
        QTest::newRow("parallelogram zero height -> 0,00") << int(Parallelogram) << "7" << "0" << "0,00" << "";

        // Each side fits, but the product 6E38 does not. The label keeps the 12,00 of the earlier
        // 3 and 4, since a failed click writes no result.
        QTest::newRow("rectangle 3e38 x 2 overflows") << int(Rectangle) << "3e38" << "2" << "12,00" << overflowFailure;
        QTest::newRow("parallelogram 3e38 x 2 overflows")
            << int(Parallelogram) << "3e38" << "2" << "12,00" << overflowFailure;
        QTest::newRow("triangle 1e20 and 1e20 overflows")
            << int(Triangle) << "1e20" << "1e20" << "6,00" << overflowFailure;
        for (int figure : {Rectangle, Triangle, Parallelogram}) {
            const QString before = figure == Triangle ? QStringLiteral("6,00") : QStringLiteral("12,00");
            const char* names[] = {"rectangle", "triangle", "parallelogram"};
            QTest::addRow("%s both empty: the first named", names[figure])
                << figure << "" << "" << before << convertFailure("");
            QTest::addRow("%s second abc: named", names[figure])
                << figure << "2" << "abc" << before << convertFailure("abc");
            // If the second field were read, abc would bring the conversion message; the overflow
            // message shows that the first field has already ended the calculation.
            QTest::addRow("%s first 1e39 overflows, second not read", names[figure])
                << figure << "1e39" << "abc" << before << overflowFailure;
            QTest::addRow("%s second 1e39 overflows", names[figure])
                << figure << "2" << "1e39" << before << overflowFailure;
        }
        // Two different bad texts, so the quoted one tells which field is read first.
        QTest::newRow("triangle first x, second y: x named") << int(Triangle) << "x" << "y" << "6,00"
                                                              << convertFailure("x");
    }

    // The box's result after the click; the other boxes' results and every
    // unit label stay as they were; a failure shows one error box, keeps the
    // typed fields, and the next click computes.
    void areas()
    {
        QFETCH(int, figure);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, area);
        QFETCH(QString, message);

        // Known results in all three boxes, so that a write into the wrong box, or a change made
        // by a failing click, shows up in the comparison below.
        for (int f : {Rectangle, Triangle, Parallelogram})
            QVERIFY2(calculate(f, "3", "4").none(), "no box was expected");
        QStringList expected = results();
        QCOMPARE(expected, (QStringList{"12,00", "6,00", "12,00"}));
        // Only the entry of the figure under test may differ. In a failure row area equals the old
        // result, so the whole list must come out unchanged.
        expected[figure] = area;

        const ShownBoxes seen = calculate(figure, a, b);
        QVERIFY2(seen.ok(), seen.fault);
        if (message.isEmpty()) {
            QCOMPARE(seen.boxes.size(), 0);
        } else {
            QCOMPARE(seen.boxes.size(), 1);
            QCOMPARE(seen.boxes.front().text, message);
            QCOMPARE(seen.boxes.front().icon, int(QMessageBox::Critical));
        }
        QCOMPARE(results(), expected);
        for (int f : {Rectangle, Triangle, Parallelogram})
            QCOMPARE(unit(f)->text(), QStringLiteral("jdn"));
        QCOMPARE(first(figure)->text(), a);
        QCOMPARE(second(figure)->text(), b);

        // 5 and 2 give 10,00, or 5,00 for the triangle. Neither is a value that a failure row
        // leaves behind, so a click that did nothing would be noticed.
        QVERIFY2(calculate(figure, "5", "2").none(), "no box was expected");
        QCOMPARE(result(figure)->text(), figure == Triangle ? QStringLiteral("5,00") : QStringLiteral("10,00"));
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("chosen");  // empty: no unit chosen
        QTest::addColumn<QStringList>("visited");
        // The unit buttons take one Tab stop between them: RadioButton6 while none is chosen,
        // otherwise the chosen one, as RadioButton9 in the last row.
        QTest::newRow("no unit: the first button is the stop") << "" << fieldsAndButtons + QStringList{"RadioButton6"};
        QTest::newRow("Milimetry chosen") << "RadioButton6" << fieldsAndButtons + QStringList{"RadioButton6"};
        QTest::newRow("Metry chosen") << "RadioButton9" << fieldsAndButtons + QStringList{"RadioButton9"};
    }

    // From the tab row forwards and backwards: the three boxes' fields and
    // buttons, the chosen unit if any, and back to the tab row.
    void tabOrder()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, visited);
        if (!chosen.isEmpty())
            QTest::mouseClick(form->TabSheet3->findChild<QAbstractButton*>(chosen), Qt::LeftButton);
        QCOMPARE(tabSequence(form.get()), visited);
        // backtabSequence() prepends each stop it visits, so the same list serves both directions.
        QCOMPARE(backtabSequence(form.get()), visited);
    }
};

ZETRIX_UI_TEST_MAIN(tst_AreaPage)
#include "tst_area_page.moc"
