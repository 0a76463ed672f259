// The window's fonts, the conventions every control of a kind follows, labels
// that fit their captions, and the scaling arithmetic of the density rule
// (the rule on the whole window is tst_density's).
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
        // A colour finer than 8 bits a channel is computed.
        const QColor fine = QColor::fromRgba64(1000, 30000, 65000);
        auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        const double luminance = 0.2126 * channel(fine.redF()) + 0.7152 * channel(fine.greenF())
            + 0.0722 * channel(fine.blueF());
        QCOMPARE(look::contrastRatio(fine, Qt::black), (luminance + 0.05) / 0.05);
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
        QTest::newRow("11 px in a box") << "Label2" << QPoint(80, 112);
        QTest::newRow("19 px") << "Label15" << QPoint(288, 304);
        QTest::newRow("32 px") << "Label50" << QPoint(240, 320);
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
        const QFontMetrics metrics(l->font());
        QCOMPARE(l->geometry(), QRect(topLeft, QSize(metrics.horizontalAdvance(u' '), metrics.height())));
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

    // A later label is drawn over an earlier one where they overlap: a long
    // perimeter runs under the unit after it.
    void laterLabelCoversEarlier()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        setCaption(form->Label15, QStringLiteral("123 456 792,00"));
        const QRect overlap = form->Label15->geometry() & form->Label16->geometry();
        QVERIFY(!overlap.isEmpty());
        QCOMPARE(form->Label15->parentWidget()->childAt(overlap.center()), form->Label16);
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
