// The window's fonts, the generic layout conventions on a small form of their
// own, and the density rule.
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <QFileInfo>

#include <limits>

#include "application.h"
#include "look.h"
#include "page_support.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

// A form as a page's .ui gives it: fixed geometries and the two dynamic
// properties, nothing else.
struct SmallForm {
    std::unique_ptr<QWidget> window = std::make_unique<look::Window>();
    QGroupBox* box = new QGroupBox(QStringLiteral("Dodawanie"), window.get());
    QLabel* inBox = new QLabel(QStringLiteral("Suma:"), box);
    QLabel* onWindow = new QLabel(QStringLiteral("<i>Wynik</i>"), window.get());
    QLabel* big = new QLabel(QStringLiteral("OBJĘTOŚĆ:"), window.get());
    QLabel* empty = new QLabel(window.get());
    QLineEdit* field = new QLineEdit(box);
    QPushButton* button = new QPushButton(QStringLiteral("Oblicz"), box);
    QRadioButton* radio = new QRadioButton(QStringLiteral("Metry"), box);
    QWidget* panel = new QWidget(window.get());

    SmallForm()
    {
        window->resize(400, 300);
        box->setGeometry(10, 10, 200, 150);
        inBox->setGeometry(40, 112, 50, 50);
        onWindow->setGeometry(220, 20, 5, 5);
        big->setGeometry(220, 60, 10, 10);
        big->setProperty("fontPixelSize", 32);
        empty->setGeometry(220, 120, 100, 40);
        empty->setProperty("fontPixelSize", 19);
        field->setGeometry(16, 40, 121, 21);
        button->setGeometry(80, 100, 75, 25);
        radio->setGeometry(16, 70, 113, 17);
        radio->setProperty("backgroundColor", QStringLiteral("#a6caf0"));
        panel->setGeometry(220, 170, 100, 100);
        panel->setProperty("backgroundColor", QStringLiteral("#fffbf0"));
        look::applyLayoutConventions(window.get());
    }
};

}  // namespace

class tst_Look : public UiTest {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }

    void windowFont()
    {
        if (!QFileInfo::exists(QString::fromLatin1(look::msSansSerifFile)))
            QSKIP("fonts-wine is not installed; the window falls back to Liberation Sans");
        const QFont font = look::uiFont(11);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(QFontMetrics(font).height(), 13);
    }

    // The bitmap font has only its 8-pt size; larger sizes come from a
    // scalable font of the same widths.
    void largerSizes_data()
    {
        QTest::addColumn<int>("px");
        for (int px : {13, 16, 19, 20, 32})
            QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(px))) << px;
    }

    void largerSizes()
    {
        QFETCH(int, px);
        const QFontInfo info(look::uiFont(px));
        QVERIFY2(QStringList({"Liberation Sans", "Arimo", "DejaVu Sans"}).contains(info.family()), qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), px);
    }

    // The layout's widths of 11-px labels are met exactly by the window font.
    void labelWidthsOfTheLayout_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::newRow("Składnik pierwszy:") << "Składnik pierwszy:" << 89;
        QTest::newRow("Składnik drugi:") << "Składnik drugi:" << 72;
        QTest::newRow("Suma:") << "Suma:" << 30;
        QTest::newRow("Suma") << "Suma" << 27;
    }

    void labelWidthsOfTheLayout()
    {
        QFETCH(QString, caption);
        QFETCH(int, width);
        if (!QFileInfo::exists(QString::fromLatin1(look::msSansSerifFile)))
            QSKIP("fonts-wine is not installed");
        look::Window window;
        auto* label = new QLabel(caption, &window);
        label->move(7, 9);
        look::applyLayoutConventions(&window);
        QCOMPARE(label->geometry(), QRect(7, 9, width, 13));
    }

    void conventions()
    {
        SmallForm f;
        QCOMPARE(f.window->palette().color(QPalette::Window), look::moneyGreen);
        QVERIFY(f.box->autoFillBackground());
        QCOMPARE(f.box->palette().color(f.box->backgroundRole()), look::skyBlue);
        // Labels take their parent's colour, opaquely.
        QVERIFY(f.inBox->autoFillBackground());
        QCOMPARE(f.inBox->palette().color(f.inBox->backgroundRole()), look::skyBlue);
        QCOMPARE(f.onWindow->palette().color(f.onWindow->backgroundRole()), look::moneyGreen);
        QCOMPARE(f.field->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
        QVERIFY(f.button->autoDefault());
        QVERIFY(!f.button->isDefault());
        QCOMPARE(f.radio->palette().color(f.radio->backgroundRole()), look::skyBlue);
        QVERIFY(f.panel->autoFillBackground());
        QCOMPARE(f.panel->palette().color(f.panel->backgroundRole()), QColor(255, 251, 240));
        QCOMPARE(f.big->font().pixelSize(), 32);
        QCOMPARE(f.inBox->font().pixelSize(), 11);
        QCOMPARE(f.button->font().pixelSize(), 11);
    }

    // Labels fit their caption from their left edge, markup is text, and an
    // empty caption measures as one space.
    void labelsFitTheirCaption()
    {
        SmallForm f;
        QCOMPARE(f.onWindow->textFormat(), Qt::PlainText);
        QCOMPARE(f.onWindow->pos(), QPoint(220, 20));
        QCOMPARE(f.onWindow->size(), f.onWindow->sizeHint());
        QVERIFY(f.onWindow->width() >= f.onWindow->fontMetrics().horizontalAdvance(QStringLiteral("<i>Wynik</i>")));
        QCOMPARE(f.inBox->geometry().topLeft(), QPoint(40, 112));
        QCOMPARE(f.inBox->size(), f.inBox->sizeHint());
        const QFontMetrics big(look::uiFont(19));
        QCOMPARE(f.empty->geometry(), QRect(220, 120, big.horizontalAdvance(u' '), big.height()));

        setCaption(f.big, QStringLiteral("m"));
        QCOMPARE(f.big->pos(), QPoint(220, 60));
        QCOMPARE(f.big->size(), f.big->sizeHint());
        const int narrow = f.big->width();
        setCaption(f.big, QStringLiteral("123 456 792,00"));
        QCOMPARE(f.big->pos(), QPoint(220, 60));
        QVERIFY(f.big->width() > narrow);
    }

    // Qt polishes a control made after the window was shown as it shows it,
    // and the conventions come with the polish.
    void aControlMadeLaterFollowsTheConventions()
    {
        SmallForm f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        auto* label = new QLabel(QStringLiteral("<b>Nowa</b>"), f.box);
        label->move(12, 20);
        auto* field = new QLineEdit(f.box);
        auto* button = new QPushButton(QStringLiteral("Oblicz"), f.box);
        for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(field),
                                 static_cast<QWidget*>(button)})
            control->show();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->palette().color(label->backgroundRole()), look::skyBlue);
        QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
        QCOMPARE(field->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
        QVERIFY(button->autoDefault());
        QCOMPARE(button->font().pixelSize(), 11);
    }

    // A later label is drawn over an earlier one where they overlap.
    void laterLabelCoversEarlier()
    {
        look::Window window;
        auto* first = new QLabel(QStringLiteral("pierwsza etykieta"), &window);
        auto* second = new QLabel(QStringLiteral("druga"), &window);
        first->move(10, 10);
        second->move(20, 10);
        look::applyLayoutConventions(&window);
        QCOMPARE(window.childAt(22, 15), second);
    }

    void scaled_data()
    {
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("identity") << 717 << 13 << 13 << 717;
        QTest::newRow("half up 4.5 -> 5") << 3 << 3 << 2 << 5;
        QTest::newRow("half away from zero -4.5 -> -5") << -3 << 3 << 2 << -5;
        QTest::newRow("below half 3.33 -> 3") << 5 << 2 << 3 << 3;
        QTest::newRow("above half 3.67 -> 4") << 11 << 1 << 3 << 4;
        QTest::newRow("font 11 px at 144 dpi -> 17") << 11 << 144 << 96 << 17;
        QTest::newRow("zero") << 0 << 20 << 13 << 0;
    }

    void scaled()
    {
        QFETCH(int, v);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, result);
        QCOMPARE(look::scaled(v, a, b), result);
    }

    // Edges are scaled as positions, so controls that touch keep touching.
    void touchingControlsKeepTouching()
    {
        const QRect left(0, 0, 43, 23), right(43, 0, 21, 23), below(0, 23, 64, 13);
        for (auto [a, b] : {std::pair{3, 2}, std::pair{20, 13}, std::pair{17, 13}, std::pair{5, 4}}) {
            const QRect l = look::scaledGeometry(left, a, b), r = look::scaledGeometry(right, a, b);
            const QRect d = look::scaledGeometry(below, a, b);
            QCOMPARE(l.right() + 1, r.left());
            QCOMPARE(l.bottom() + 1, d.top());
            QCOMPARE(r.right(), d.right());
        }
    }

    void densityScaling()
    {
        SmallForm f;
        f.window->setFixedSize(400, 300);
        const QRect box = f.box->geometry(), field = f.field->geometry();
        look::applyDensityScaling(f.window.get(), 96);
        QCOMPARE(f.box->geometry(), box);
        QCOMPARE(f.window->size(), QSize(400, 300));
        QCOMPARE(f.window->font().pixelSize(), 11);

        look::applyDensityScaling(f.window.get(), 144);
        QCOMPARE(f.window->font().pixelSize(), 17);
        const int a = QFontMetrics(look::uiFont(17)).height(), b = QFontMetrics(look::uiFont(11)).height();
        QVERIFY(a != b);
        QCOMPARE(f.box->geometry(), look::scaledGeometry(box, a, b));
        QCOMPARE(f.field->geometry(), look::scaledGeometry(field, a, b));  // relative to the box
        QCOMPARE(f.window->size(), QSize(look::scaled(400, a, b), look::scaled(300, a, b)));
        QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
        QCOMPARE(f.big->font().pixelSize(), look::scaled(32, a, b));
        QCOMPARE(f.big->size(), f.big->sizeHint());
    }

    // The real window at 96 dpi: nothing is scaled.
    void windowAt96Dpi()
    {
        auto form = makeShownForm();
        QCOMPARE(form->logicalDpiY(), 96);
        QCOMPARE(form->size(), QSize(717, 448));
        QCOMPARE(form->PageControl1->geometry(), QRect(0, 0, 721, 513));
    }

    // The whole window under the density rule, as at 144 dpi with Qt's own
    // scaling switched off.
    void windowAt144Dpi()
    {
        auto form = makeShownForm();
        const QRect box = form->GroupBox1->geometry();
        look::applyDensityScaling(form.get(), 144);
        const int a = QFontMetrics(look::uiFont(17)).height(), b = QFontMetrics(look::uiFont(11)).height();
        QCOMPARE(form->size(), QSize(look::scaled(717, a, b), look::scaled(448, a, b)));
        QCOMPARE(form->PageControl1->geometry(), look::scaledGeometry(QRect(0, 0, 721, 513), a, b));
        QCOMPARE(form->GroupBox1->geometry(), look::scaledGeometry(box, a, b));
    }
};

ZETRIX_UI_TEST_MAIN(tst_Look)
#include "tst_look.moc"
