// Every text stays readable whatever palette the desktop hands the program:
// the window's backgrounds are fixed light colours, so a dark palette's light
// texts must not be drawn on them. Measured on what the controls draw.
#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <map>

#include "look.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

QPalette paletteOf(const QColor& window, const QColor& text, const QColor& base, const QColor& toolTipBase,
                   const QColor& toolTipText, const QColor& button)
{
    QPalette p(button, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        p.setColor(role, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, base.lighter(120));
    p.setColor(QPalette::ToolTipBase, toolTipBase);
    p.setColor(QPalette::ToolTipText, toolTipText);
    p.setColor(QPalette::Highlight, QColor(21, 83, 158));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The contrast of the strongest colour against the commonest one: in a
// small part of a control those are the text and its background.
double textContrast(const QImage& part)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ++counts[part.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most)
            std::tie(background, most) = std::pair{colour, count};
    double strongest = 1;
    for (const auto& [colour, count] : counts)
        strongest = std::max(strongest, look::contrastRatio(QColor(background), QColor(colour)));
    return strongest;
}

struct Part {
    QString what;
    QWidget* control;
    QRect rect;  // in the control
};

}  // namespace

class tst_DarkPalette : public UiTest {
    Q_OBJECT

    QPalette original;

    // The text-bearing part of one control of every kind in the window.
    QList<Part> parts(TForm1* form) const
    {
        QList<Part> found;
        auto add = [&](const QString& what, QWidget* control, QRect rect = {}) {
            found.append({what, control, rect.isNull() ? control->rect() : rect});
        };
        auto label = [&](const char* name) { return form->findChild<QLabel*>(name); };
        add("caption in a box", label("Label21"));
        add("result in a box", label("Label2"));
        add("unit label", label("Label16"));
        add("help text", label("Label53"));
        for (QLabel* l : form->TabSheet3->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            add("label on a page: " + l->text(), l);
        for (QRadioButton* radio : {form->RadioButton1, form->RadioButton6, form->RadioButton11}) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            add("radio button " + radio->objectName(), radio,
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
        }
        for (QGroupBox* box : {form->findChild<QGroupBox*>("GroupBox1"), form->findChild<QGroupBox*>("GroupBox8")}) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.textAlignment = box->alignment();
            option.lineWidth = 1;
            add("group box title " + box->objectName(), box,
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box));
        }
        form->Skladnik1->setText(QStringLiteral("8888"));
        add("entry field", form->Skladnik1, form->Skladnik1->rect().adjusted(3, 3, -3, -3));
        add("button", form->Button1, form->Button1->rect().adjusted(4, 4, -4, -4));
        QTabBar* tabs = form->PageControl1->tabBar();
        add("tab", tabs, tabs->tabRect(0).adjusted(4, 4, -4, -4));
        auto* view = form->findChild<QTableView*>("qt_calendar_calendarview");
        add("calendar day", view->viewport(), view->visualRect(view->model()->index(3, 3)));
        add("today line", form->findChild<QWidget*>("TodayLine"));
        return found;
    }

protected slots:
    void cleanup() override { QApplication::setPalette(original); }

private slots:
    void initTestCase()
    {
        makeShownForm();  // prepares the application once
        original = QApplication::palette();
    }


    void everyTextStandsOut_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("the default") << original;
        QTest::newRow("dark, light tool tips (GTK's Adwaita dark)")
            << paletteOf(QColor(53, 53, 53), QColor(238, 238, 236), QColor(45, 45, 45), QColor(255, 255, 220),
                         QColor(238, 238, 236), QColor(60, 60, 60));
        QTest::newRow("dark, dark tool tips (qt6ct darker)")
            << paletteOf(QColor(35, 38, 41), QColor(252, 252, 252), QColor(27, 30, 32), QColor(49, 54, 59),
                         QColor(252, 252, 252), QColor(49, 54, 59));
        QTest::newRow("high contrast, yellow on black")
            << paletteOf(Qt::black, Qt::yellow, Qt::black, Qt::black, Qt::yellow, Qt::black);
        QTest::newRow("high contrast, black on white")
            << paletteOf(Qt::white, Qt::black, Qt::white, Qt::white, Qt::black, Qt::white);
    }

    // Page after page, every kind of control draws its text at 4.5:1 or more
    // against what it is drawn on.
    void everyTextStandsOut()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        auto form = makeShownForm();
        QVERIFY(form);
        for (const Part& part : parts(form.get())) {
            for (int i = 0; i < form->PageControl1->count(); ++i)
                if (form->PageControl1->widget(i)->isAncestorOf(part.control))
                    form->PageControl1->setCurrentIndex(i);
            const QImage image = part.control->grab(part.rect).toImage();
            QVERIFY2(!image.isNull() && image.width() > 2, qPrintable(part.what));
            const double contrast = textContrast(image);
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(part.what).arg(contrast, 0, 'f', 2)));
        }
    }

    // Under the default palette the window keeps the system's colours for
    // every text: nothing is drawn differently.
    void defaultPaletteIsKept()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        const QPalette system = QApplication::palette();
        const auto* calendar = form->findChild<QCalendarWidget*>();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (calendar->isAncestorOf(w))
                continue;  // Qt's calendar gives its parts colours of its own
            QCOMPARE(w->palette().color(QPalette::Active, QPalette::WindowText), system.color(QPalette::WindowText));
            QCOMPARE(w->palette().color(QPalette::Active, QPalette::Text), system.color(QPalette::Text));
            QCOMPARE(w->palette().color(QPalette::Active, QPalette::ButtonText), system.color(QPalette::ButtonText));
        }
    }

    void readableColour_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("preferred");
        QTest::addColumn<QColor>("drawn");
        QTest::newRow("black on money green kept") << look::moneyGreen << QColor(Qt::black) << QColor(Qt::black);
        QTest::newRow("dark blue on sky blue kept") << look::skyBlue << QColor(0, 0, 128) << QColor(0, 0, 128);
        QTest::newRow("light grey on green: black") << look::moneyGreen << QColor(238, 238, 236) << QColor(Qt::black);
        QTest::newRow("yellow on cream: black") << QColor(255, 251, 240) << QColor(Qt::yellow) << QColor(Qt::black);
        QTest::newRow("grey on black: white") << QColor(Qt::black) << QColor(60, 60, 60) << QColor(Qt::white);
    }

    void readableColour()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, preferred);
        QFETCH(QColor, drawn);
        QCOMPARE(look::readableOn(background, preferred), drawn);
        QVERIFY(look::contrastRatio(background, drawn) >= 4.5);
        QCOMPARE(look::contrastRatio(Qt::black, Qt::white), 21.0);
    }
};

ZETRIX_UI_TEST_MAIN(tst_DarkPalette)
#include "tst_dark_palette.moc"

