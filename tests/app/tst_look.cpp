// The window's fonts, the contrast ratio its texts are chosen by, the
// conventions every control of a kind follows, labels that fit their
// captions, long results under the labels after them on every page, and the
// scaling arithmetic of the density rule (the rule on the whole window is
// tst_density's). Expected values are the layout's, written out.
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

#include <QFileInfo>

#include <limits>

#include "application.h"
#include "start.h"
#include "look.h"
#include "page_support.h"
#include "srgb_channels.h"
#include "tform1.h"
#include "ui_test_support.h"

class tst_Look : public UiTest {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }

    // The written-out channels are, bit for bit, what the formula gives.
    void linearChannelsAsTheFormulaGivesThem()
    {
        for (int k = 0; k < 256; ++k) {
            const double c = QColor(k, k, k).redF();
            const double formula = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            QVERIFY2(look::linearSrgbChannels[k] == formula,
                     qPrintable(QStringLiteral("%1: %2, not %3").arg(k).arg(look::linearSrgbChannels[k], 0, 'g', 17)
                                    .arg(formula, 0, 'g', 17)));
        }
    }

    void contrastRatios_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");  // to four decimals
        const QColor black(Qt::black), white(Qt::white);
        QTest::newRow("black on white") << black << white << 21.0;
        QTest::newRow("white on black") << white << black << 21.0;
        QTest::newRow("a colour on itself") << QColor(192, 220, 192) << QColor(192, 220, 192) << 1.0;
        // WCAG's own examples: #767676 is the lightest grey that stands out
        // from white by 4.5:1, #777777 the darkest that does not.
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << white << 4.5422;
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << white << 4.4781;
        // The window's colours under black text.
        QTest::newRow("black on money green") << black << QColor(192, 220, 192) << 14.2397;
        QTest::newRow("black on sky blue") << black << QColor(166, 202, 240) << 12.3279;
        QTest::newRow("black on cream") << black << QColor(255, 251, 240) << 20.3091;
        // Finer than 8 bits a channel: no written-out channel serves.
        QTest::newRow("a colour of 16 bits a channel on black") << QColor::fromRgba64(1000, 30000, 65000) << black
                                                               << 4.9544;
    }

    // The contrast ratio by WCAG 2.x, the values worked out by hand.
    void contrastRatios()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        const double found = look::contrastRatio(a, b);
        QVERIFY2(std::abs(found - ratio) < 5e-5, qPrintable(QString::number(found, 'f', 6)));
    }

    // The window font: the layout's 8-pt MS Sans Serif, 13 pixels high.
    void windowFont()
    {
        if (!QFileInfo::exists(QString::fromLatin1(look::msSansSerifFile)))
            QSKIP("fonts-wine is not installed; the window falls back to Liberation Sans");
        auto form = makeShownForm();
        QVERIFY(form);
        for (QWidget* control : {static_cast<QWidget*>(form->Label21), static_cast<QWidget*>(form->Skladnik1),
                                 static_cast<QWidget*>(form->Button1)}) {
            QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(QFontMetrics(control->font()).height(), 13);
        }
    }

    // The bitmap font has only its 8-pt size; the labels with larger fonts
    // of their own take a scalable font of the same widths.
    void largerSizes_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("px");
        QTest::newRow("13 px") << "Label17" << 13;
        QTest::newRow("16 px") << "Label39" << 16;
        QTest::newRow("19 px") << "Label15" << 19;
        QTest::newRow("20 px") << "Label52" << 20;
        QTest::newRow("32 px") << "Label14" << 32;
    }

    void largerSizes()
    {
        QFETCH(QString, label);
        QFETCH(int, px);
        auto form = makeShownForm();
        QVERIFY(form);
        auto* control = form->findChild<QLabel*>(label);
        QVERIFY(control);
        const QFontInfo info(control->font());
        QVERIFY2(QStringList({"Liberation Sans", "Arimo", "DejaVu Sans"}).contains(info.family()), qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), px);
    }

    // The layout's widths of 11-px labels are met exactly by the window font.
    void labelWidthsOfTheLayout_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label21") << QRect(88, 24, 89, 13);   // "Składnik pierwszy:"
        QTest::newRow("Label22") << QRect(96, 64, 72, 13);   // "Składnik drugi:"
        QTest::newRow("Label1") << QRect(40, 112, 30, 13);   // "Suma:"
        QTest::newRow("Label2") << QRect(80, 112, 27, 13);   // "Suma"
        QTest::newRow("Label33") << QRect(88, 24, 53, 13);   // "Szerokosc:"
        QTest::newRow("Label13") << QRect(48, 176, 52, 13);  // "Jednostka:"
    }

    void labelWidthsOfTheLayout()
    {
        QFETCH(QRect, geometry);
        if (!QFileInfo::exists(QString::fromLatin1(look::msSansSerifFile)))
            QSKIP("fonts-wine is not installed");
        auto form = makeShownForm();
        QVERIFY(form);
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(label);
        QCOMPARE(label->geometry(), geometry);
    }

    void conventionsOfEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"window", "page", "group box", "panel", "label", "radio button", "entry field",
                                 "push button"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    // What every control of a kind shows in the window, whichever page it is
    // on: the layout's colours (money green 192, 220, 192; sky blue 166, 202,
    // 240; cream 255, 251, 240), opaque labels in their parent's colour, entry
    // fields on the tool-tip colour, buttons that Enter presses when focused
    // and that are never the default.
    void conventionsOfEachKind()
    {
        QFETCH(QString, kind);
        const QColor moneyGreen(192, 220, 192), skyBlue(166, 202, 240), cream(255, 251, 240);
        auto form = makeShownForm();
        QVERIFY(form);
        auto fill = [](const QWidget* w) { return w->palette().color(w->backgroundRole()); };
        QList<QWidget*> checked;
        if (kind == QLatin1String("window")) {
            QCOMPARE(form->palette().color(QPalette::Window), moneyGreen);
            QCOMPARE(form->font().pixelSize(), 11);
            checked << form.get();
        } else if (kind == QLatin1String("page")) {
            for (int i = 0; i < form->PageControl1->count(); ++i) {
                QWidget* page = form->PageControl1->widget(i);
                QVERIFY2(page->autoFillBackground(), qPrintable(page->objectName()));
                QCOMPARE(fill(page), moneyGreen);
                checked << page;
            }
        } else if (kind == QLatin1String("group box")) {
            for (QGroupBox* box : form->findChildren<QGroupBox*>()) {
                QVERIFY2(box->autoFillBackground(), qPrintable(box->objectName()));
                QCOMPARE(fill(box), skyBlue);
                checked << box;
            }
        } else if (kind == QLatin1String("panel")) {
            QWidget* panel = form->findChild<QWidget*>(QStringLiteral("Panel1"));
            QVERIFY(panel);
            QVERIFY(panel->autoFillBackground());
            QCOMPARE(fill(panel), cream);
            checked << panel;
        } else if (kind == QLatin1String("label")) {
            for (QLabel* label : form->findChildren<QLabel*>()) {
                if (label->objectName().startsWith(QLatin1String("qt_")))
                    continue;  // Qt's own parts of a control
                QVERIFY2(label->autoFillBackground(), qPrintable(label->objectName()));
                QCOMPARE(label->textFormat(), Qt::PlainText);
                QCOMPARE(fill(label), label->parentWidget()->palette().color(QPalette::Window));
                checked << label;
            }
        } else if (kind == QLatin1String("radio button")) {
            for (QRadioButton* radio : form->findChildren<QRadioButton*>()) {
                QCOMPARE(fill(radio), radio->parentWidget()->palette().color(QPalette::Window));
                checked << radio;
            }
        } else if (kind == QLatin1String("entry field")) {
            const QColor toolTipBase = QApplication::palette().color(QPalette::ToolTipBase);
            for (QLineEdit* field : form->findChildren<QLineEdit*>()) {
                if (field->objectName().startsWith(QLatin1String("qt_")))
                    continue;  // the calendar's year
                QCOMPARE(field->palette().color(QPalette::Base), toolTipBase);
                checked << field;
            }
        } else {
            for (QPushButton* button : form->findChildren<QPushButton*>()) {
                QVERIFY2(button->autoDefault(), qPrintable(button->objectName()));
                QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
                checked << button;
            }
        }
        QVERIFY2(!checked.isEmpty(), "no control of the kind");
    }

    // Labels of the window fit their caption from their left edge, in their
    // own font, whatever it is: markup is text, and an empty caption
    // measures as one space.
    void labelsFitTheirCaption_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPoint>("topLeft");  // as laid out
        QTest::addColumn<QString>("family");  // of the font the empty size belongs to
        QTest::addColumn<QSize>("empty");     // one space in that font
        // The layout's 11-px labels are 13 high; Liberation Sans (and Arimo,
        // of the same metrics) is 21 high at 19 px and 36 at 32.
        QTest::newRow("11 px in a box") << "Label2" << QPoint(80, 112) << "MS Sans Serif" << QSize(3, 13);
        QTest::newRow("19 px") << "Label15" << QPoint(288, 304) << "Liberation Sans" << QSize(5, 21);
        QTest::newRow("32 px") << "Label50" << QPoint(240, 320) << "Liberation Sans" << QSize(9, 36);
    }

    void labelsFitTheirCaption()
    {
        QFETCH(QString, label);
        QFETCH(QPoint, topLeft);
        auto form = makeShownForm();
        QVERIFY(form);
        auto* l = form->findChild<QLabel*>(label);
        QVERIFY(l);
        setCaption(l, QStringLiteral("m"));
        QCOMPARE(l->pos(), topLeft);
        QCOMPARE(l->size(), l->sizeHint());
        const int narrow = l->width();
        setCaption(l, QStringLiteral("123 456 792,00"));
        QCOMPARE(l->pos(), topLeft);
        QCOMPARE(l->size(), l->sizeHint());
        QVERIFY(l->width() > narrow);
        setCaption(l, QStringLiteral("<i>Wynik</i>"));
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(QStringLiteral("<i>Wynik</i>")));
        setCaption(l, QString());
        QCOMPARE(l->pos(), topLeft);
        QFETCH(QString, family);
        QFETCH(QSize, empty);
        const QString shown = QFontInfo(l->font()).family();
        if (shown != family && !(family == QLatin1String("Liberation Sans") && shown == QLatin1String("Arimo")))
            QSKIP(qPrintable(QStringLiteral("the empty size is %1's; this font is %2").arg(family, shown)));
        QCOMPARE(l->size(), empty);
    }

    // Qt polishes a control made after the window was shown as it shows it,
    // and the conventions come with the polish.
    void aControlMadeLaterFollowsTheConventions()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        auto* box = form->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
        QVERIFY(box);
        auto* label = new QLabel(QStringLiteral("<b>Nowa</b>"), box);
        label->move(12, 20);
        auto* field = new QLineEdit(box);
        auto* button = new QPushButton(QStringLiteral("Oblicz"), box);
        for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(field),
                                 static_cast<QWidget*>(button)})
            control->show();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->palette().color(label->backgroundRole()), QColor(166, 202, 240));
        QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
        QCOMPARE(field->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
        QVERIFY(button->autoDefault());
        QVERIFY(!button->isDefault());
        QCOMPARE(button->font().pixelSize(), 11);
    }

    void longResultRunsUnderTheLabelsAfterIt_data()
    {
        QTest::addColumn<QStringList>("entries");    // field=text
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QPoint>("numberAt");        // as laid out
        QTest::addColumn<QStringList>("over");       // the labels after it that it reaches, in layout order
        QTest::addColumn<QList<QPoint>>("overAt");   // as laid out
        QTest::newRow("perimeter Label15 under Label16")
            << QStringList{"Szerokosc=1e15", "Wysokosc=1e15"} << "Button5" << "Label15" << QPoint(288, 304)
            << QStringList{"Label16"} << QList<QPoint>{{392, 304}};
        QTest::newRow("width echo Label9 under Label12")
            << QStringList{"Szerokosc=1e9", "Wysokosc=0"} << "Button5" << "Label9" << QPoint(328, 40)
            << QStringList{"Label12"} << QList<QPoint>{{384, 40}};
        QTest::newRow("height echo Label10 under Label11")
            << QStringList{"Szerokosc=0", "Wysokosc=1e9"} << "Button5" << "Label10" << QPoint(488, 136)
            << QStringList{"Label11"} << QList<QPoint>{{544, 136}};
        QTest::newRow("rectangle Label18 under Label40 and its 2")
            << QStringList{"Bok1=1e7", "Bok2=1e7"} << "Button6" << "Label18" << QPoint(72, 152)
            << QStringList{"Label40", "Label43"} << QList<QPoint>{{160, 152}, {184, 152}};
        QTest::newRow("triangle Label28 under Label41 and its 2")
            << QStringList{"podstawatrojkata=1e7", "wysokosctrojkata=1e7"} << "Button7" << "Label28" << QPoint(80, 152)
            << QStringList{"Label41", "Label44"} << QList<QPoint>{{168, 152}, {192, 152}};
        QTest::newRow("parallelogram Label38 under Label42 and its 2")
            << QStringList{"podstawarowniaka=1e7", "wysokoscrowniaka=1e7"} << "Button8" << "Label38"
            << QPoint(80, 152) << QStringList{"Label42", "Label45"} << QList<QPoint>{{160, 152}, {184, 152}};
        QTest::newRow("volume Label50 under Label51 and its 3")
            << QStringList{"szer=1e6", "dlu=1e6", "wyso=1e6"} << "Button9" << "Label50" << QPoint(240, 320)
            << QStringList{"Label51", "Label52"} << QList<QPoint>{{552, 320}, {600, 312}};
    }

    // A long number grows to the right from its left edge and runs under
    // the labels after it, which stay where they are, keep their size and
    // are drawn over its end: the later label over the earlier one.
    void longResultRunsUnderTheLabelsAfterIt()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, button);
        QFETCH(QString, number);
        QFETCH(QPoint, numberAt);
        QFETCH(QStringList, over);
        QFETCH(QList<QPoint>, overAt);
        auto form = makeShownForm();
        QVERIFY(form);
        auto* numberLabel = form->findChild<QLabel*>(number);
        QVERIFY(numberLabel);
        for (int i = 0; i < form->PageControl1->count(); ++i)
            if (form->PageControl1->widget(i)->isAncestorOf(numberLabel))
                form->PageControl1->setCurrentIndex(i);
        QList<QLabel*> covering;
        QList<QSize> sizes;
        for (const QString& name : over) {
            covering << form->findChild<QLabel*>(name);
            QVERIFY2(covering.back(), qPrintable(name));
            sizes << covering.back()->size();
        }

        for (const QString& entry : entries) {
            auto* field = form->findChild<QLineEdit*>(entry.section(u'=', 0, 0));
            QVERIFY2(field, qPrintable(entry));
            retype(field, entry.section(u'=', 1));
        }
        const ShownBoxes shown =
            runAndCloseBoxes([&] { QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton); });
        QVERIFY2(shown.none(), shown.why());

        QCOMPARE(numberLabel->pos(), numberAt);
        for (qsizetype i = 0; i < covering.size(); ++i) {
            QLabel* label = covering[i];
            QCOMPARE(label->pos(), overAt[i]);
            QCOMPARE(label->size(), sizes[i]);
            const QRect overlap = numberLabel->geometry() & label->geometry();
            QVERIFY2(!overlap.isEmpty(), qPrintable(numberLabel->text() + QStringLiteral(" does not reach ") + over[i]));
            QCOMPARE(label->parentWidget()->childAt(overlap.center()), label);
        }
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
};

ZETRIX_UI_TEST_MAIN(tst_Look)
#include "tst_look.moc"
