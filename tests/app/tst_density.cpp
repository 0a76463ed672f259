// The window as the program builds it at the screen's logical density: at 96
// dots per inch exactly as laid out, elsewhere under the density rule, the
// expected places worked out here from the layout's own tables. CTest runs it
// at 96 and, with Qt's high-DPI scaling off, at 144 dots per inch.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <cstdlib>

#include "tform1.h"
#include "ui_test_support.h"

namespace {

// A value times a / b, rounded to the nearest integer, halves away from zero.
int times(int v, int a, int b)
{
    const long long twice = 2LL * v * a;
    const long long rounded = (std::llabs(twice) + b) / (2LL * b);
    return int(twice < 0 ? -rounded : rounded);
}

// Edges are scaled as positions, so that controls that touch keep touching.
QRect scaledRect(const QRect& r, int a, int b)
{
    const int left = times(r.x(), a, b), top = times(r.y(), a, b);
    return QRect(QPoint(left, top),
                 QSize(times(r.x() + r.width(), a, b) - left, times(r.y() + r.height(), a, b) - top));
}

// The layout's height of "0" in the window font at 96 dots per inch.
constexpr int layoutHeight = 13;

struct Placed {
    const char* name;
    QRect geometry;  // at 96 dots per inch
    int fontPixels;  // of a font of the control's own, or 0
};

// Rows of the layout tables: a control of every kind on every page, the
// controls that touch or nest, and the labels with fonts of their own.
constexpr Placed layout[] = {
    {"PageControl1", {0, 0, 721, 513}, 0},
    {"GroupBox1", {24, 8, 281, 177}, 0},
    {"Skladnik1", {24, 40, 233, 21}, 0},
    {"Button1", {80, 136, 121, 25}, 0},
    {"Odejmowanie", {360, 8, 297, 177}, 0},
    {"Odjemna", {24, 40, 249, 21}, 0},
    {"GroupBox4", {16, 16, 649, 377}, 0},
    {"Panel1", {280, 56, 201, 177}, 0},
    {"Szerokosc", {16, 40, 193, 21}, 0},
    {"RadioButton1", {32, 200, 113, 25}, 0},
    {"RadioButton2", {32, 232, 113, 17}, 0},
    {"Button5", {520, 296, 121, 73}, 0},
    {"Label14", {160, 296, 111, 37}, 32},
    {"Label15", {288, 304, 26, 24}, 19},
    {"GroupBox5", {16, 8, 193, 185}, 0},
    {"Bok1", {8, 32, 177, 21}, 0},
    {"Label39", {288, 248, 141, 20}, 16},
    {"GroupBox8", {16, 16, 673, 385}, 0},
    {"szer", {16, 40, 209, 21}, 0},
    {"Label49", {32, 320, 181, 37}, 32},
    {"GroupBox10", {8, 8, 697, 177}, 0},
    {"PageControl2", {0, 24, 657, 153}, 0},
    {"MonthCalendar1", {8, 184, 697, 154}, 0},
    {"GroupBox9", {8, 336, 697, 89}, 0},
    {"Button10", {112, 88, 121, 25}, 0},
};

}  // namespace

class tst_Density : public UiTest {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    int dpi = 96;
    int measured = layoutHeight;  // the height of "0" in the window font as grown

protected slots:
    void cleanup() override { form.reset(); }

private slots:
    void initTestCase()
    {
        dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
        if (dpi == 0)
            dpi = 96;
        form = makeShownForm();
        QVERIFY(form);
        QCOMPARE(form->logicalDpiY(), dpi);
        if (dpi != 96) {
            if (!QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")))
                QSKIP("fonts-wine is not installed: the layout's heights are those of MS Sans Serif");
            // The window font grows by the density first.
            QCOMPARE(form->font().pixelSize(), times(11, dpi, 96));
            measured = QFontMetrics(form->font()).height();
            QVERIFY2(measured != layoutHeight, "the grown font measures as the layout's: nothing to scale");
        }
        form.reset();
    }

    void init()
    {
        form = makeShownForm();
        QVERIFY(form);
    }

    // The client area, fixed, and its size on the screen.
    void clientArea()
    {
        const QSize client(times(717, measured, layoutHeight), times(448, measured, layoutHeight));
        QCOMPARE(form->size(), client);
        QCOMPARE(form->minimumSize(), client);
        QCOMPARE(form->maximumSize(), client);
        // The position on the screen is never scaled.
        QCOMPARE(form->pos(), QPoint(233, 172));
    }

    void controls_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("fontPixels");
        for (const Placed& p : layout)
            QTest::newRow(p.name) << p.geometry << p.fontPixels;
    }

    // Each control at its scaled place; a label keeps its scaled left and top
    // and fits the caption in its scaled font.
    void controls()
    {
        QFETCH(QRect, geometry);
        QFETCH(int, fontPixels);
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control);
        const QRect expected = scaledRect(geometry, measured, layoutHeight);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->pos(), expected.topLeft());
            QCOMPARE(label->size(), label->sizeHint());
        } else {
            QCOMPARE(control->geometry(), expected);
        }
        if (fontPixels)
            QCOMPARE(control->font().pixelSize(), times(fontPixels, measured, layoutHeight));
    }
};

int main(int argc, char* argv[])
{
    // The density the screen reports, not the tests' usual 96.
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    return runUiTest<tst_Density>(argc, argv);
}

#include "tst_density.moc"
