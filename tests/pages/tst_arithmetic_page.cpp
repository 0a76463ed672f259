// The arithmetic page through its real widgets: typed entries, clicks and key
// presses; results and failures as the user sees them; layout, tab order and
// the keys that do and do not calculate.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <memory>

#include "page_test.h"
#include "regional_settings.h"
#include "tform1.h"
#include "ui_test_support.h"

// Drives the four calculation boxes of the arithmetic page through a shown TForm1 and compares
// captions, error boxes, geometry and focus with expected values. The table of member pointers
// lets one test body serve all four boxes: a data row carries an operation number, and the
// accessors turn it into that box's fields, button and result label. Each row gets a fresh form
// from init(), and cleanup() destroys it. Separators come from a replaceable source, which the
// calculation tests set again for their row before clicking. The metatype declaration lets
// Separators travel as a column of test data.
Q_DECLARE_METATYPE(zetrix::Separators)

using namespace page_test;

namespace {

// Polish settings: the comma, and the no-break space between thousands.
constexpr zetrix::Separators polish{u',', u'\u00a0'};
// Here the comma groups thousands, so the same held number 123456792 reads 123,456,792.00 instead
// of using no-break spaces and a decimal comma.
constexpr zetrix::Separators english{u'.', u','};

// The values 0 to 3 index boxes, the arrays of result states and the corrected captions in
// failures(), so the order here must match all of them.
enum Operation { Sum, Difference, Product, Quotient };

// How the focus comes into the page.
enum Route { FromTheTabRow, CtrlTabFromInne, BackAfterSkladnik2 };

// One box of the page: its two fields in reading order, its button and its
// result label.
struct Box {
    // Pointers to members, not to widgets: they stay valid while forms come and go, and are bound
    // to the current form only when an accessor applies them.
    QLineEdit* Ui::ArithmeticPage::*first;
    QLineEdit* Ui::ArithmeticPage::*second;
    QPushButton* Ui::ArithmeticPage::*button;
    QLabel* Ui::ArithmeticPage::*result;
};

// Indexed by Operation: a new or moved entry needs the same change in the enum and in the loops
// that count to 4.
const std::array<Box, 4> boxes{{
    {&Ui::ArithmeticPage::Skladnik1, &Ui::ArithmeticPage::Skladnik2, &Ui::ArithmeticPage::Button1,
     &Ui::ArithmeticPage::Label2},
    {&Ui::ArithmeticPage::Odjemna, &Ui::ArithmeticPage::Odjemnik, &Ui::ArithmeticPage::Button2,
     &Ui::ArithmeticPage::Label4},
    {&Ui::ArithmeticPage::Czynnik1, &Ui::ArithmeticPage::Czynnik2, &Ui::ArithmeticPage::Button3,
     &Ui::ArithmeticPage::Label6},
    {&Ui::ArithmeticPage::Dzielna, &Ui::ArithmeticPage::Dzielnik, &Ui::ArithmeticPage::Button4,
     &Ui::ArithmeticPage::Label8},
}};

// The page's controls in layout order.
const Control layout[] = {
    {"GroupBox1", "QGroupBox", "TabSheet1", {24, 8, 281, 177}, "Dodawanie"},
    {"Label1", "QLabel", "GroupBox1", {40, 112, 30, 13}, "Suma:"},
    {"Label2", "QLabel", "GroupBox1", {80, 112, 27, 13}, "Suma"},
    {"Label21", "QLabel", "GroupBox1", {88, 24, 89, 13}, "Składnik pierwszy:"},
    {"Label22", "QLabel", "GroupBox1", {96, 64, 72, 13}, "Składnik drugi:"},
    {"Button1", "QPushButton", "GroupBox1", {80, 136, 121, 25}, "Oblicz Sumę"},
    {"Skladnik1", "QLineEdit", "GroupBox1", {24, 40, 233, 21}, ""},
    {"Skladnik2", "QLineEdit", "GroupBox1", {24, 80, 233, 21}, ""},
    {"Odejmowanie", "QGroupBox", "TabSheet1", {360, 8, 297, 177}, "Odejmowanie"},
    {"Label3", "QLabel", "Odejmowanie", {32, 112, 42, 13}, "Różnica:"},
    {"Label4", "QLabel", "Odejmowanie", {88, 112, 39, 13}, "Różnica"},
    {"Label23", "QLabel", "Odejmowanie", {120, 24, 45, 13}, "Odjemna:"},
    {"Label24", "QLabel", "Odejmowanie", {120, 64, 47, 13}, "Odjemnik:"},
    {"Button2", "QPushButton", "Odejmowanie", {88, 136, 129, 25}, "Oblicz Różnicę"},
    {"Odjemna", "QLineEdit", "Odejmowanie", {24, 40, 249, 21}, ""},
    {"Odjemnik", "QLineEdit", "Odejmowanie", {24, 80, 249, 21}, ""},
    {"GroupBox2", "QGroupBox", "TabSheet1", {24, 208, 281, 177}, "Mnożenie"},
    {"Label5", "QLabel", "GroupBox2", {32, 112, 36, 13}, "Iloczyn:"},
    {"Label6", "QLabel", "GroupBox2", {80, 112, 33, 13}, "Iloczyn"},
    {"Label29", "QLabel", "GroupBox2", {96, 16, 83, 13}, "Czynnik pierwszy:"},
    {"Label30", "QLabel", "GroupBox2", {104, 56, 66, 13}, "Czynnik drugi:"},
    {"Czynnik1", "QLineEdit", "GroupBox2", {24, 32, 233, 21}, ""},
    {"Czynnik2", "QLineEdit", "GroupBox2", {24, 72, 233, 21}, ""},
    {"Button3", "QPushButton", "GroupBox2", {80, 136, 121, 25}, "Oblicz iloczyn"},
    {"GroupBox3", "QGroupBox", "TabSheet1", {360, 208, 297, 177}, "Dzielenie"},
    {"Label7", "QLabel", "GroupBox3", {48, 112, 28, 13}, "Iloraz:"},
    {"Label8", "QLabel", "GroupBox3", {88, 112, 25, 13}, "Iloraz"},
    {"Label31", "QLabel", "GroupBox3", {128, 16, 38, 13}, "Dzielna:"},
    {"Label32", "QLabel", "GroupBox3", {128, 56, 40, 13}, "Dzielnik:"},
    {"Dzielna", "QLineEdit", "GroupBox3", {24, 32, 249, 21}, ""},
    {"Dzielnik", "QLineEdit", "GroupBox3", {24, 72, 249, 21}, ""},
    {"Button4", "QPushButton", "GroupBox3", {88, 136, 129, 25}, "Oblicz iloraz"},
};

// Within each group box this follows the layout table with frames and labels left out. That is why
// Button1 and Button2 come before their fields while Button3 and Button4 come after theirs.
const QStringList tabOrder{"Button1", "Skladnik1", "Skladnik2", "Button2", "Odjemna",  "Odjemnik",
                           "Czynnik1", "Czynnik2", "Button3", "Dzielna", "Dzielnik", "Button4"};

// Lets expected captions be written once with a comma: "4,00" becomes "4.00" under the dot
// settings. Every comma is replaced, so the text must not contain grouping commas.
QString withDecimal(QString text, const zetrix::Separators& separators)
{
    return text.replace(QLatin1Char(','), QChar(separators.decimal));
}

// Text and geometry are compared together, so a label that was resized or moved counts as changed
// even when its caption is the same.
struct LabelState {
    QString text;
    QRect geometry;
    bool operator==(const LabelState&) const = default;
};

}  // namespace

namespace QTest {
// QCOMPARE uses this to print both states when they differ, for example 'Suma' at 80,112 27x13.
// The specialization has to stand before the first comparison of LabelState, and the caller owns
// the returned characters.
template <>
char* toString(const LabelState& state)
{
    return QTest::toString(QStringLiteral("'%1' at %2,%3 %4x%5")
                               .arg(state.text)
                               .arg(state.geometry.x())
                               .arg(state.geometry.y())
                               .arg(state.geometry.width())
                               .arg(state.geometry.height()));
}
}  // namespace QTest

// The accessors dereference the form, so they may be used only between init() and cleanup(). Most
// tests follow one path: set the separators, call calculate(), check the boxes that came up, then
// read the labels and fields back.
class tst_ArithmeticPage : public UiTest {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // The operation must be 0 to 3, since the array's index operator does not check it. The member
    // pointer applies directly to the form because TForm1 inherits the page's Ui class.
    QLineEdit* first(int operation) const { return form.get()->*boxes[operation].first; }
    QLineEdit* second(int operation) const { return form.get()->*boxes[operation].second; }
    QPushButton* button(int operation) const { return form.get()->*boxes[operation].button; }
    QLabel* result(int operation) const { return form.get()->*boxes[operation].result; }
    // The tab widget does not expose its tab bar publicly, so it is looked up among the children.
    // Keyboard tests start here because the row is the stop just before the page's controls.
    QTabBar* tabRow() const { return form->PageControl1->findChild<QTabBar*>(); }

    // Takes all four labels, not just the one under test, so that a failure in one box that
    // disturbs another box's result is noticed too.
    std::array<LabelState, 4> resultStates() const
    {
        std::array<LabelState, 4> states;
        for (int i = 0; i < 4; ++i)
            states[i] = {result(i)->text(), result(i)->geometry()};
        return states;
    }

    // Types both entries of the box and clicks its button; returns the boxes
    // that came up.
    ShownBoxes calculate(int operation, const QString& a, const QString& b)
    {
        // Both entries are typed even when the first is expected to fail; the failure rows rely on
        // this to tell which field the page reads first.
        retype(first(operation), a);
        retype(second(operation), b);
        // The click is passed as a callable so that it happens inside runAndCloseBoxes, which can
        // then deal with a box that opens during the click.
        return runAndCloseBoxes([&] { QTest::mouseClick(button(operation), Qt::LeftButton); });
    }

    // Must run before a table adds its own fifth column and its rows: the values streamed into a
    // row are matched to the columns by position and type. The operation column is an int, hence
    // the int(...) casts in the rows.
    void addOperationColumns()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<zetrix::Separators>("separators");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
    }

protected slots:
    // Qt Test calls this after every data row, so no caption, focus or typed text carries over to
    // the next one.
    void cleanup() override { form.reset(); }

private slots:
    void init()
    {
        // Set before the form is built, so that construction already sees the Polish separators.
        // results() and failures() replace the source afterwards, which requires the page to read
        // the separators at the click and not keep those from its construction.
        regionalSettings::setSource([] { return polish; });
        form = makeShownForm();
        QVERIFY(form);
        // Mouse clicks and focus need visible widgets, so the page is brought to the front
        // whatever page the form opens with.
        form->PageControl1->setCurrentWidget(form->TabSheet1);
    }

    // Gives one row per control. controls() finds its widget by the row's tag, so the tag has to
    // be the control's object name.
    void controls_data() { addControlRows(std::begin(layout), std::end(layout)); }

    // As on the other pages, and the labels' sizes are the layout's too; the
    // buttons show the hand pointer.
    void controls()
    {
        verifyControl(form->TabSheet1);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        const QWidget* control = form->TabSheet1->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(control->geometry(), geometry);
        // Compares two booleans, so the check works both ways: a push button without the hand
        // pointer fails, and so does a label or field that has it.
        QCOMPARE(control->cursor().shape() == Qt::PointingHandCursor, className == QLatin1String("QPushButton"));
    }

    // Creation order matters because Qt derives the default Tab order and the stacking of siblings
    // from it.
    void pageAndLayoutOrder()
    {
        QCOMPARE(form->PageControl1->indexOf(form->TabSheet1), 0);
        QCOMPARE(form->PageControl1->tabText(0), QStringLiteral("Obliczenia"));
        verifyCreationOrder(form->TabSheet1, std::begin(layout), std::end(layout));
    }

    void results_data()
    {
        addOperationColumns();
        QTest::addColumn<QString>("caption");
        // A QString rather than a literal, so that the + between the digit groups below joins
        // strings.
        const QString nbsp(QChar(0x00a0));

        // The operand order shows only in operations that do not commute, so subtraction and
        // division each have a row whose result would differ with the fields swapped: 7 - 10 is
        // -3, not 3.
        QTest::newRow("2 + 3 -> 5,00") << int(Sum) << polish << "2" << "3" << "5,00";
        QTest::newRow("7 - 10 -> -3,00 (first minus second)") << int(Difference) << polish << "7" << "10" << "-3,00";
        QTest::newRow("2,5 * 4 -> 10,00") << int(Product) << polish << "2,5" << "4" << "10,00";
        QTest::newRow("10 / 4 -> 2,50 (first over second)") << int(Quotient) << polish << "10" << "4" << "2,50";
        QTest::newRow("1 / 3 -> 0,33") << int(Quotient) << polish << "1" << "3" << "0,33";
        QTest::newRow("2 / 3 -> 0,67") << int(Quotient) << polish << "2" << "3" << "0,67";
        QTest::newRow("-1 / 3 -> -0,33") << int(Quotient) << polish << "-1" << "3" << "-0,33";
        // At this size neighbouring float values are 1 apart. The sum 9999999.5 lies halfway
        // between two of them and goes to the even one, 10000000.
        QTest::newRow("tie to even 9999999 + 0,5 -> 10 000 000,00")
            << int(Sum) << polish << "9999999" << "0,5" << "10" + nbsp + "000" + nbsp + "000,00";
        // Floats near this value are 8 apart, so 123456789 is held as 123456792 and the caption
        // shows the held number, not the typed one.
        QTest::newRow("held 123456789 + 0 -> 123 456 792,00")
            << int(Sum) << polish << "123456789" << "0" << "123" + nbsp + "456" + nbsp + "792,00";
        // The exact product 16785409 is odd, and above 16777216 a float holds only even integers;
        // the tie between 16785408 and 16785410 goes to 16785408.
        QTest::newRow("held 4097 * 4097 -> 16 785 408,00")
            << int(Product) << polish << "4097" << "4097" << "16" + nbsp + "785" + nbsp + "408,00";
        // Large results leave the grouped two-decimal layout. The digits after 1,00000002 are
        // those of the float nearest to 1e20.
        QTest::newRow("scientific 1e20 * 1 -> 1,00000002004087734E20")
            << int(Product) << polish << "1e20" << "1" << "1,00000002004087734E20";
        // 1e-50 is below the smallest float and becomes zero without an error, unlike an entry
        // that is too large. 1e-45 in the next row still rounds to the smallest subnormal, so
        // dividing it by itself gives 1.
        QTest::newRow("underflow 1e-50 / 5 -> 0,00") << int(Quotient) << polish << "1e-50" << "5" << "0,00";
        QTest::newRow("subnormals 1e-45 / 1e-45 -> 1,00") << int(Quotient) << polish << "1e-45" << "1e-45" << "1,00";
        // The product is negative but rounds to zero at two decimals, and the caption must then
        // drop the sign.
        QTest::newRow("no minus -0,004 * 1 -> 0,00") << int(Product) << polish << "-0,004" << "1" << "0,00";
        // Blanks around a number are accepted when it is read, yet the field must still hold them
        // afterwards, as results() compares the field with the typed text.
        QTest::newRow("blanks around ' 12 ' - 0 -> 12,00") << int(Difference) << polish << " 12 " << "0" << "12,00";
        QTest::newRow("dot settings 0.1 + 0.2 -> 0.30") << int(Sum) << english << "0.1" << "0.2" << "0.30";
        QTest::newRow("dot settings 123456789 + 0 -> 123,456,792.00")
            << int(Sum) << english << "123456789" << "0" << "123,456,792.00";
        // Rounding carries through all the digits and creates a new thousands group: 999.996
        // becomes 1,000.00, so grouping has to follow rounding.
        QTest::newRow("dot settings 999.996 - 0 -> 1,000.00")
            << int(Difference) << english << "999.996" << "0" << "1,000.00";
        QTest::newRow("dot settings 2.5 * 4 -> 10.00") << int(Product) << english << "2.5" << "4" << "10.00";
        QTest::newRow("dot settings 1 / 3 -> 0.33") << int(Quotient) << english << "1" << "3" << "0.33";
    }

    // The result label takes the held result's caption, keeps its left edge and
    // fits the caption; the fields keep what was typed; a second click with the
    // same fields shows the same text.
    void results()
    {
        QFETCH(int, operation);
        QFETCH(zetrix::Separators, separators);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, caption);
        // Captured by value because the source stays installed after this function returns, when
        // its locals are gone.
        regionalSettings::setSource([separators] { return separators; });

        QLabel* label = result(operation);
        const QPoint leftTop = label->pos();
        // calculate() retypes both fields on each pass, so the second pass checks that an existing
        // result does not influence the next one.
        for (int click = 0; click < 2; ++click) {
            QVERIFY2(calculate(operation, a, b).none(), "no box was expected");
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->pos(), leftTop);
            // The label must be resized along with its caption: equality with the size hint rules
            // out both a cut-off text and a leftover wider label.
            QCOMPARE(label->size(), label->sizeHint());
        }
        QCOMPARE(first(operation)->text(), a);
        QCOMPARE(second(operation)->text(), b);
    }

    void failures_data()
    {
        addOperationColumns();
        QTest::addColumn<QString>("message");
        // Templates for the exact wording. The entry is inserted as typed, so the expected quote
        // includes its blanks, separators and tags.
        const QString convert = QStringLiteral("'%1' is not a valid floating point value.");
        const QString overflow = QStringLiteral("Floating point overflow.");
        const QString zeroDivide = QStringLiteral("Floating point division by zero.");
        const QString invalid = QStringLiteral("Invalid floating point operation.");

        // An empty field is an error, not a zero, and is quoted as two adjacent apostrophes.
        QTest::newRow("both empty -> ''") << int(Sum) << polish << "" << "" << convert.arg("");
        QTest::newRow("second abc -> 'abc'") << int(Sum) << polish << "2" << "abc" << convert.arg("abc");
        QTest::newRow("both invalid -> the first") << int(Difference) << polish << "x" << "y" << convert.arg("x");
        // The first entry is converted and checked for range before the second is read; otherwise
        // the message would name abc. The next row swaps the two entries and expects the
        // conversion failure.
        QTest::newRow("first 1e39, second abc -> overflow, abc unread")
            << int(Sum) << polish << "1e39" << "abc" << overflow;
        QTest::newRow("first abc, second 1e39 -> 'abc'") << int(Product) << polish << "abc" << "1e39" << convert.arg("abc");
        QTest::newRow("second 1e39 -> overflow") << int(Quotient) << polish << "1" << "1e39" << overflow;
        QTest::newRow("comma settings 0.5 -> '0.5'") << int(Sum) << polish << "0.5" << "1" << convert.arg("0.5");
        QTest::newRow("grouped 1 000 -> quoted") << int(Product) << polish << "1\u00a0000" << "2"
                                                 << convert.arg("1\u00a0000");
        QTest::newRow("blanks kept '  7 x'") << int(Difference) << polish << "  7 x" << "1" << convert.arg("  7 x");
        // The tags must appear in the message as plain characters, not be rendered as bold text.
        QTest::newRow("rich text quoted as typed") << int(Quotient) << polish << "1" << "<b>x</b>"
                                                   << convert.arg("<b>x</b>");
        QTest::newRow("dot settings 1,5 -> '1,5'") << int(Sum) << english << "1,5" << "1" << convert.arg("1,5");
        // Each entry fits a float, whose largest value is about 3.4e38, but the sum 6e38 does not.
        // The rows down to 1 / 1e-45 likewise overflow in the result and not in an entry.
        QTest::newRow("3e38 + 3e38 -> overflow") << int(Sum) << polish << "3e38" << "3e38" << overflow;
        QTest::newRow("-3e38 - 3e38 -> overflow") << int(Difference) << polish << "-3e38" << "3e38" << overflow;
        QTest::newRow("1e20 * 1e20 -> overflow") << int(Product) << polish << "1e20" << "1e20" << overflow;
        QTest::newRow("1e30 / 1e-30 -> overflow") << int(Quotient) << polish << "1e30" << "1e-30" << overflow;
        QTest::newRow("1 / 1e-45 -> overflow") << int(Quotient) << polish << "1" << "1e-45" << overflow;
        QTest::newRow("5 / 0 -> division by zero") << int(Quotient) << polish << "5" << "0" << zeroDivide;
        QTest::newRow("5 / -0 -> division by zero") << int(Quotient) << polish << "5" << "-0" << zeroDivide;
        // The divisor is rounded to float before the division, so 1e-50 is already zero and the
        // failure is a division by zero, not an overflow.
        QTest::newRow("1 / 1e-50 held as zero -> division by zero")
            << int(Quotient) << polish << "1" << "1e-50" << zeroDivide;
        // Zero over zero has its own message, so the dividend must be looked at too when the
        // divisor is zero. The sign of either zero makes no difference.
        QTest::newRow("0 / 0 -> invalid operation") << int(Quotient) << polish << "0" << "0" << invalid;
        QTest::newRow("-0 / 0 -> invalid operation") << int(Quotient) << polish << "-0" << "0" << invalid;
    }

    // One error box with the failure's message and its full stop; every result
    // on the page stays as it was, the fields keep their text, and the next
    // click with corrected fields computes.
    void failures()
    {
        QFETCH(int, operation);
        QFETCH(zetrix::Separators, separators);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, message);
        regionalSettings::setSource([separators] { return separators; });

        // Fills every label with a real result, 10, 6, 16 and 4, so that an unwanted write or
        // reset would show against the snapshot taken next.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(calculate(i, "8", "2").none(), "no box was expected");
        const auto before = resultStates();

        const ShownBoxes seen = calculate(operation, a, b);
        QVERIFY2(seen.ok(), seen.fault);
        // The count is checked before front() is called, since front() on an empty list is
        // undefined.
        QCOMPARE(seen.boxes.size(), 1);
        QCOMPARE(seen.boxes.front().text, message);
        QCOMPARE(seen.boxes.front().icon, int(QMessageBox::Critical));

        const auto after = resultStates();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(after[i], before[i]);
        QCOMPARE(first(operation)->text(), a);
        QCOMPARE(second(operation)->text(), b);

        // Results of 6 and 2 in Operation order. Each differs from the earlier result of 8 and 2,
        // for example 8,00 against 10,00, so a label that was not updated cannot pass.
        const QString corrected[] = {"8,00", "4,00", "12,00", "3,00"};
        QVERIFY2(calculate(operation, "6", "2").none(), "no box was expected");
        QCOMPARE(result(operation)->text(), withDecimal(corrected[operation], separators));
    }

    // Both directions are compared with the same list, so backtabSequence must report its stops in
    // forward order.
    void tabOrderFromTheTabRow()
    {
        QCOMPARE(tabSequence(form.get()), tabOrder);
        QCOMPARE(backtabSequence(form.get()), tabOrder);
    }

    // Return, keypad Enter and Space must all press the focused button. The other routes repeat
    // only Return, as what they vary is the way the focus arrives.
    void keyRightAfterEnteringThePage_data()
    {
        QTest::addColumn<int>("route");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Tab from the tab row, Return") << int(FromTheTabRow) << Qt::Key_Return;
        QTest::newRow("Tab from the tab row, keypad Enter") << int(FromTheTabRow) << Qt::Key_Enter;
        QTest::newRow("Tab from the tab row, Space") << int(FromTheTabRow) << Qt::Key_Space;
        QTest::newRow("Ctrl+Tab from a control of Inne, Return") << int(CtrlTabFromInne) << Qt::Key_Return;
        QTest::newRow("back by Ctrl+Shift+Tab after Skladnik2, Return") << int(BackAfterSkladnik2) << Qt::Key_Return;
    }

    // Focus enters the page at Button1, so the key runs Button1Click on the
    // still empty addends.
    void keyRightAfterEnteringThePage()
    {
        QFETCH(int, route);
        QFETCH(Qt::Key, key);
        switch (route) {
        case FromTheTabRow:
            tabRow()->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(tabRow(), Qt::Key_Tab);
            break;
        // Expects Ctrl+Tab on TabSheet5 to reach TabSheet1, the page at index 0, so moving forward
        // has to wrap round.
        case CtrlTabFromInne:
            form->PageControl1->setCurrentWidget(form->TabSheet5);
            tabRow()->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(tabRow(), Qt::Key_Tab);
            // Makes sure the focus is on a control inside the page, so that Ctrl+Tab is sent from
            // there and not from the tab row.
            QVERIFY(form->TabSheet5->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            break;
        // The focus was last on Skladnik2, yet on return it must be on Button1: the page does not
        // resume where it was left.
        case BackAfterSkladnik2:
            QTest::mouseClick(form->Skladnik2, Qt::LeftButton);
            QTest::keyClick(form->Skladnik2, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet2);
            // Qt reports Shift+Tab as Key_Backtab, so the backward switch is sent as that key with
            // both modifiers.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
        // Checked before the key is sent, because keyClick addresses Button1 directly and would
        // not reveal a focus that is somewhere else.
        QCOMPARE(QApplication::focusWidget(), form->Button1);

        const ShownBoxes shown = expectOneBox([&] { QTest::keyClick(form->Button1, key); });
        QVERIFY2(shown.ok(), shown.fault);
        const SeenBox& seen = shown.boxes.front();
        QCOMPARE(seen.text, QStringLiteral("'' is not a valid floating point value."));
        // The failed conversion must leave the label with the caption it has in the layout.
        QCOMPARE(form->Label2->text(), QStringLiteral("Suma"));
    }
};

// The .moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file and not in a header.
ZETRIX_UI_TEST_MAIN(tst_ArithmeticPage)
#include "tst_arithmetic_page.moc"
