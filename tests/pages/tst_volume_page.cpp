// The volume page through its real widgets: three typed lengths, the volume
// and its failures as the user sees them, layout and Tab order.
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
    {"GroupBox8", "QGroupBox", "TabSheet4", {16, 16, 673, 385}, "Prostopadłoscian/Szescian"},
    {"Label46", "QLabel", "GroupBox8", {88, 24, 53, 13}, "Szerokosc:"},
    {"Label47", "QLabel", "GroupBox8", {88, 64, 42, 13}, "Dlugosc:"},
    {"Label48", "QLabel", "GroupBox8", {88, 104, 53, 13}, "Wysokosc:"},
    {"Label49", "QLabel", "GroupBox8", {32, 320, 181, 37}, "OBJĘTOŚĆ:", 32},
    {"Label50", "QLabel", "GroupBox8", {240, 320, 46, 37}, "OB", 32},
    {"Label51", "QLabel", "GroupBox8", {552, 320, 43, 37}, "jdn", 32},
    {"Label52", "QLabel", "GroupBox8", {600, 312, 10, 24}, "3", 20},
    {"szer", "QLineEdit", "GroupBox8", {16, 40, 209, 21}, ""},
    {"dlu", "QLineEdit", "GroupBox8", {16, 80, 209, 21}, ""},
    {"wyso", "QLineEdit", "GroupBox8", {16, 120, 209, 21}, ""},
    {"RadioButton11", "UnitRadioButton", "GroupBox8", {296, 32, 113, 17}, "Milimetry"},
    {"RadioButton12", "UnitRadioButton", "GroupBox8", {296, 56, 113, 17}, "Centymetry"},
    {"RadioButton13", "UnitRadioButton", "GroupBox8", {296, 80, 113, 17}, "Decymetry"},
    {"RadioButton14", "UnitRadioButton", "GroupBox8", {296, 104, 113, 17}, "Metry"},
    {"RadioButton15", "UnitRadioButton", "GroupBox8", {296, 128, 113, 17}, "Kilometry"},
    {"Panel2", "QFrame", "GroupBox8", {448, 32, 193, 265}, ""},
    {"Button9", "QPushButton", "GroupBox8", {120, 192, 177, 57}, "Oblicz objętosc"},
};

}  // namespace

// Drives the volume page by typing three lengths and clicking Button9, then reads the result from
// Label50 and any failure from the boxes caught during the click. Each test, and each data row,
// gets its own form: init sets the separators, builds the form and brings TabSheet4 to the front,
// and cleanup destroys it. The layout table feeds both the check of each control and the check of
// their order. Calculations go through calculate, whose ShownBoxes the caller must examine, since
// a failed calculation shows itself only there and in an unchanged Label50.
class tst_VolumePage : public UiTest {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Replaces all three fields before the click, so nothing from an earlier calculation is left
    // in the input. The click runs inside runAndCloseBoxes, which hands back whatever boxes it
    // opened.
    ShownBoxes calculate(const QString& w, const QString& l, const QString& h)
    {
        retype(form->szer, w);
        retype(form->dlu, l);
        retype(form->wyso, h);
        return runAndCloseBoxes([&] { QTest::mouseClick(form->Button9, Qt::LeftButton); });
    }

protected slots:
    void cleanup() override { form.reset(); }

private slots:
    void init()
    {
        // The rows depend on the decimal comma: 1,5 must convert and 1.5 must fail.
        usePolishSeparators();
        form = makeShownForm();
        QVERIFY(form);
        form->PageControl1->setCurrentWidget(form->TabSheet4);
    }

    void controls_data() { addControlRows(std::begin(layout), std::end(layout)); }

    // The row's tag doubles as the control's object name, so a tag that is not an object name
    // would make findChild return null.
    void controls()
    {
        verifyControl(form->TabSheet4);
        const QWidget* control = form->TabSheet4->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control->cursor().shape() != Qt::PointingHandCursor);
    }

    void pageAndLayoutOrder()
    {
        // The index counts from zero, so 3 is the fourth tab.
        QCOMPARE(form->PageControl1->indexOf(form->TabSheet4), 3);
        QCOMPARE(form->PageControl1->tabText(3), QStringLiteral("Objętosc"));
        verifyCreationOrder(form->TabSheet4, std::begin(layout), std::end(layout));
    }

    // The sky blue panel with its one-pixel raised edge, taking no focus, and
    // the radio buttons all sky blue like their box, the first one by its own
    // colour.
    void panelAndColours()
    {
        const QColor skyBlue(166, 202, 240);
        QCOMPARE(form->Panel2->frameShape(), QFrame::Panel);
        QCOMPARE(form->Panel2->frameShadow(), QFrame::Raised);
        QCOMPARE(form->Panel2->lineWidth(), 1);
        QCOMPARE(form->Panel2->focusPolicy(), Qt::NoFocus);
        // The grab paints the group box with its children. Panel2 and the radio buttons are direct
        // children of the box, so their geometry serves as image coordinates without mapping.
        const QImage box = form->GroupBox8->grab().toImage();
        QCOMPARE(box.pixelColor(form->Panel2->geometry().center()), skyBlue);
        // The casts give the braced list a single element type. Only the first and last buttons
        // are sampled.
        for (QWidget* radio : {static_cast<QWidget*>(form->RadioButton11), static_cast<QWidget*>(form->RadioButton15)}) {
            const QRect r = radio->geometry();
            // Samples near the right end, clear of the mark and caption. RadioButton11 spans x 296
            // to 408 and y 32 to 48, so its point is (406, 40).
            QCOMPARE(box.pixelColor(r.right() - 2, r.center().y()), skyBlue);
        }
    }

    void volumes_data()
    {
        QTest::addColumn<QString>("w");
        QTest::addColumn<QString>("l");
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("volume");   // Label50 afterwards
        QTest::addColumn<QString>("message");  // of the error box; empty: none

        // Every row follows a calculation of 2, 3 and 4: 24,00.
        QTest::newRow("2, 3, 4 -> 24,00") << "2" << "3" << "4" << "24,00" << "";
        QTest::newRow("1,5, 2, 3 -> 9,00") << "1,5" << "2" << "3" << "9,00" << "";
        QTest::newRow("10, 10, 10 -> 1 000,00") << "10" << "10" << "10" << pl("1 000,00") << "";
        QTest::newRow("1000, 1000, 1000 -> 1 000 000 000,00")
            << "1000" << "1000" << "1000" << pl("1 000 000 000,00") << "";
        // 4097 x 4097 is 16785409, which a single cannot hold. Rounded to 16785408 first, the
        // volume would be 50356224; kept exact until the end, 50356227 rounds to 50356228, the
        // nearest single.
        QTest::newRow("w x l unheld: 4097, 4097, 3 -> 50 356 228,00")
            << "4097" << "4097" << "3" << pl("50 356 228,00") << "";
        // The product 6e38 is above the single maximum of about 3.4e38, but halving it brings the
        // volume back into range. An intermediate held as a single would overflow here.
        QTest::newRow("w x l beyond single range: 3e38, 2, 0,5")
            << "3e38" << "2" << "0,5" << "3,00000000549775576E38" << "";
        QTest::newRow("w x l beyond single range: 1e20, 1e20, 1e-10 -> about 1e30")
            << "1e20" << "1e20" << "1e-10" << "1,00000009060532995E30" << "";
        // 16777217 is 2^24 + 1, the first whole number a single cannot hold, so the typed length
        // itself becomes 16777216 before multiplying.
        QTest::newRow("length held: 16777217, 1, 1 -> 16 777 216,00")
            << "16777217" << "1" << "1" << pl("16 777 216,00") << "";
        QTest::newRow("negative -2, 3, 4 -> -24,00") << "-2" << "3" << "4" << "-24,00" << "";
        QTest::newRow("zero 0, 5, 5 -> 0,00") << "0" << "5" << "5" << "0,00" << "";

        // Each length fits a single, but the volume of 1e60 does not. In the failing rows 24,00 is
        // the result of the earlier calculation, which a failure must leave in place.
        QTest::newRow("1e20, 1e20, 1e20 overflows") << "1e20" << "1e20" << "1e20" << "24,00" << overflowFailure;
        QTest::newRow("all empty: szer named once") << "" << "" << "" << "24,00" << convertFailure("");
        // The later fields hold text that cannot convert, so an overflow message shows that
        // reading stopped at the first bad field.
        QTest::newRow("szer 1e39 overflows, dlu not read") << "1e39" << "x" << "y" << "24,00" << overflowFailure;
        QTest::newRow("dlu xyz named, wyso not read") << "2" << "xyz" << "abc" << "24,00" << convertFailure("xyz");
        QTest::newRow("dlu 1e39 overflows, wyso not read") << "2" << "1e39" << "abc" << "24,00" << overflowFailure;
        QTest::newRow("wyso abc named") << "2" << "3" << "abc" << "24,00" << convertFailure("abc");
        QTest::newRow("wyso -1e39 overflows") << "2" << "3" << "-1e39" << "24,00" << overflowFailure;
        QTest::newRow("szer 1.5 under comma settings named") << "1.5" << "2" << "3" << "24,00"
                                                            << convertFailure("1.5");
    }

    // The volume after the click; the unit label stays; a failure shows one
    // error box, keeps the typed fields, and the next click computes.
    void volumes()
    {
        QFETCH(QString, w);
        QFETCH(QString, l);
        QFETCH(QString, h);
        QFETCH(QString, volume);
        QFETCH(QString, message);

        // Puts a known 24,00 into Label50, so a failure that cleared or overwrote the result would
        // be noticed.
        QVERIFY2(calculate("2", "3", "4").none(), "no box was expected");
        const ShownBoxes seen = calculate(w, l, h);
        // Checked before the boxes are counted, so a fault in catching them is reported as such
        // and not as a wrong count.
        QVERIFY2(seen.ok(), seen.fault);
        if (message.isEmpty()) {
            QCOMPARE(seen.boxes.size(), 0);
        } else {
            QCOMPARE(seen.boxes.size(), 1);
            QCOMPARE(seen.boxes.front().text, message);
            QCOMPARE(seen.boxes.front().icon, int(QMessageBox::Critical));
        }
        QCOMPARE(form->Label50->text(), volume);
        QCOMPARE(form->Label51->text(), QStringLiteral("jdn"));
        QCOMPARE(form->Label52->text(), QStringLiteral("3"));
        QCOMPARE(form->szer->text(), w);
        QCOMPARE(form->dlu->text(), l);
        QCOMPARE(form->wyso->text(), h);

        // A different volume, 1 x 2 x 5 = 10, proves that the click computed anew after either
        // outcome.
        QVERIFY2(calculate("1", "2", "5").none(), "no box was expected");
        QCOMPARE(form->Label50->text(), QStringLiteral("10,00"));
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("chosen");  // empty: no unit chosen
        QTest::addColumn<QStringList>("visited");
        // With no unit chosen, the group still offers one stop, its first button, so this row and
        // the Milimetry row expect the same list.
        QTest::newRow("no unit: the first button is the stop")
            << "" << QStringList{"szer", "dlu", "wyso", "RadioButton11", "Button9"};
        QTest::newRow("Milimetry chosen") << "RadioButton11"
                                          << QStringList{"szer", "dlu", "wyso", "RadioButton11", "Button9"};
        QTest::newRow("Kilometry chosen") << "RadioButton15"
                                          << QStringList{"szer", "dlu", "wyso", "RadioButton15", "Button9"};
    }

    // From the tab row forwards and backwards: the fields, the chosen unit if
    // any, the button, and back to the tab row; the panel takes no focus.
    void tabOrder()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, visited);
        if (!chosen.isEmpty())
            QTest::mouseClick(form->GroupBox8->findChild<QAbstractButton*>(chosen), Qt::LeftButton);
        QCOMPARE(tabSequence(form.get()), visited);
        // Compared with the same list as the forward walk, so backtabSequence has to return its
        // stops in forward order.
        QCOMPARE(backtabSequence(form.get()), visited);
    }
};

// The moc include after it is needed because the Q_OBJECT class is defined in a source file, not
// in a header.
ZETRIX_UI_TEST_MAIN(tst_VolumePage)
#include "tst_volume_page.moc"
