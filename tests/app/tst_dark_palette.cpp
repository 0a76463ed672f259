// Every text stays readable whatever palette the desktop hands the program:
// the window's backgrounds are fixed light colours, so a dark palette's light
// texts must not be drawn on them. Measured on what the controls draw. And a
// window open while the palette changes looks as one built under the new.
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

#include <cmath>
#include <map>

#include "tform1.h"
#include "ui_test_support.h"

namespace {

// Builds a desktop's palette from six colours. The text colour serves window, field and button
// alike, so one light colour puts all the controls to the test.
QPalette paletteOf(const QColor& window, const QColor& text, const QColor& base, const QColor& toolTipBase,
                   const QColor& toolTipText, const QColor& button)
{
    // This constructor works out every role from the two colours; the lines below then replace
    // those that the tests depend on. setColor without a group sets the active, inactive and
    // disabled colours together.
    QPalette p(button, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        p.setColor(role, text);
    p.setColor(QPalette::Base, base);
    // A fifth brighter than the base; black stays black, so the yellow on black row keeps one
    // background.
    p.setColor(QPalette::AlternateBase, base.lighter(120));
    p.setColor(QPalette::ToolTipBase, toolTipBase);
    p.setColor(QPalette::ToolTipText, toolTipText);
    p.setColor(QPalette::Highlight, QColor(21, 83, 158));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The contrast ratio of WCAG 2.x, from 1:1 to 21:1: the lighter relative
// luminance plus 0.05 over the darker plus 0.05, each luminance the weighted
// sum of the linearised sRGB channels.
double contrast(const QColor& a, const QColor& b)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        // The limit falls between channel values 10 and 11: 10/255 is 0.0392 and takes the
        // straight part, 11/255 is 0.0431 and takes the power.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto luminance = [&](const QColor& c) {
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // The larger luminance is put on top, so the order of the arguments doesn't matter. White
    // against black gives 1.05 / 0.05 = 21. The 0.05 also keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the strongest colour against the commonest one: in a
// small part of a control those are the text and its background.
double textContrast(const QImage& part)
{
    // Counts the pixels by exact colour. Smoothed letter edges add many blended colours, each with
    // a small count.
    std::map<QRgb, int> counts;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ++counts[part.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    // The map is in ascending order and only a larger count replaces the choice, so of two equally
    // common colours the one with the lower value is the background.
    for (const auto& [colour, count] : counts)
        if (count > most)
            std::tie(background, most) = std::pair{colour, count};
    // A part of one colour, where no text can be seen, gives 1 and so fails the 4.5 limit.
    double strongest = 1;
    // Blended edge pixels lie between text and background, so the maximum finds the colour of the
    // text itself.
    for (const auto& [colour, count] : counts)
        strongest = std::max(strongest, contrast(QColor(background), QColor(colour)));
    return strongest;
}

// What differs between two pictures of the same window: empty when nothing.
QString difference(const QImage& seen, const QImage& expected)
{
    if (seen.size() != expected.size())
        return QStringLiteral("%1x%2, not %3x%4").arg(seen.width()).arg(seen.height()).arg(expected.width())
            .arg(expected.height());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    if (differing == 0)
        return {};
    return QStringLiteral("%1 pixels differ, the first at %2,%3: %4, not %5")
        .arg(differing).arg(first.x()).arg(first.y()).arg(QColor(seen.pixel(first)).name())
        .arg(QColor(expected.pixel(first)).name());
}

// The window with each page in front, the five pages and the information
// page with each of its help pages, named.
QList<std::pair<QString, QImage>> everyPage(TForm1* form)
{
    QList<std::pair<QString, QImage>> pictures;
    for (int i = 0; i < form->PageControl1->count(); ++i) {
        form->PageControl1->setCurrentIndex(i);
        QWidget* page = form->PageControl1->widget(i);
        if (page != form->TabSheet5) {
            pictures.append({page->objectName(), form->grab().toImage()});
            continue;
        }
        for (int j = 0; j < form->PageControl2->count(); ++j) {
            form->PageControl2->setCurrentIndex(j);
            pictures.append({page->objectName() + u'/' + form->PageControl2->widget(j)->objectName(),
                             form->grab().toImage()});
        }
        form->PageControl2->setCurrentIndex(0);
    }
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    return pictures;
}

// Whatever the look queued for after a change of palette has been done.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// One area to measure. The control belongs to the form, so a Part is of use only while that form
// lives.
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
        // Without a rectangle the whole control is measured.
        auto add = [&](const QString& what, QWidget* control, QRect rect = {}) {
            found.append({what, control, rect.isNull() ? control->rect() : rect});
        };
        auto label = [&](const char* name) { return form->findChild<QLabel*>(name); };
        add("caption in a box", label("Label21"));
        add("result in a box", label("Label2"));
        add("unit label", label("Label16"));
        add("help text", label("Label53"));
        // Direct children only: labels inside the page's group boxes are left out.
        for (QLabel* l : form->TabSheet3->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            add("label on a page: " + l->text(), l);
        // The style tells where the text lies beside the round mark. The mark has strong colours
        // of its own, which could hide a text that is too faint.
        for (QRadioButton* radio : {form->RadioButton1, form->RadioButton6, form->RadioButton11}) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            add("radio button " + radio->objectName(), radio,
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
        }
        // The title's place depends on its text, alignment and frame, so the option is filled in
        // as the style needs it before the style is asked. Measured whole, the box would bring in
        // the colours of its frame and of the controls inside.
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
        // Gives the field something to draw. The 3 pixels taken off each side keep its frame,
        // which may contrast more than the text, out of the measure.
        form->Skladnik1->setText(QStringLiteral("8888"));
        add("entry field", form->Skladnik1, form->Skladnik1->rect().adjusted(3, 3, -3, -3));
        add("button", form->Button1, form->Button1->rect().adjusted(4, 4, -4, -4));
        QTabBar* tabs = form->PageControl1->tabBar();
        add("tab", tabs, tabs->tabRect(0).adjusted(4, 4, -4, -4));
        // The name Qt gives the table inside its calendar. The cell's rectangle counts from the
        // table's viewport, so that is the widget to grab.
        auto* view = form->findChild<QTableView*>("qt_calendar_calendarview");
        // Row 3, column 3 lies in the middle of the grid, away from the day names and week numbers
        // at its edges.
        add("calendar day", view->viewport(), view->visualRect(view->model()->index(3, 3)));
        add("today line", form->findChild<QWidget*>("TodayLine"));
        return found;
    }

protected slots:
    // Qt Test calls this after every row, also after a failed one, so a dark palette doesn't reach
    // the next test.
    void cleanup() override { QApplication::setPalette(original); }

private slots:
    void initTestCase()
    {
        makeShownForm();  // prepares the application once
        // Read after the form was made, so it holds whatever preparing the application did to the
        // palette. The first data row uses it, which works because initTestCase runs before all
        // the _data functions.
        original = QApplication::palette();
    }


    void desktopPaletteIsKept_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("a light desktop palette (Qt's, Adwaita, Breeze)") << false;
        QTest::newRow("a dark desktop palette (Adwaita dark, Breeze Dark)") << true;
    }

    // Under a light desktop palette the window keeps the system's colours
    // for every text: nothing is drawn differently. Under a dark one the
    // tab rows keep them, and the texts on the window's fixed light colours
    // are black, as the system's light ones would vanish there. A run tries
    // the row of the palette its desktop hands it.
    void desktopPaletteIsKept()
    {
        QFETCH(bool, dark);
        const QPalette system = QApplication::palette();
        if ((system.color(QPalette::Window).lightness() < system.color(QPalette::WindowText).lightness()) != dark)
            QSKIP("the desktop's palette is of the other kind");
        auto form = makeShownForm();
        QVERIFY(form);
        // Every page as it is shown.
        for (int i = form->PageControl1->count() - 1; i >= 0; --i) {
            form->PageControl1->setCurrentIndex(i);
            QCoreApplication::sendPostedEvents();
        }
        const auto* calendar = form->findChild<QCalendarWidget*>();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (calendar->isAncestorOf(w))
                continue;  // Qt's calendar gives its parts colours of its own
            const bool tabRow = qobject_cast<QTabBar*>(w);
            const QPalette shown = w->palette();
            if (!dark || tabRow) {
                QCOMPARE(shown.color(QPalette::Active, QPalette::WindowText), system.color(QPalette::WindowText));
                QCOMPARE(shown.color(QPalette::Active, QPalette::Text), system.color(QPalette::Text));
                QCOMPARE(shown.color(QPalette::Active, QPalette::ButtonText), system.color(QPalette::ButtonText));
            } else if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QRadioButton*>(w)) {
                QVERIFY2(shown.color(QPalette::Active, QPalette::WindowText) == QColor(Qt::black),
                         qPrintable(w->objectName() + u' ' + shown.color(QPalette::Active, QPalette::WindowText).name()));
            }
        }
    }

    // The desktop's own palette again after another (a desktop switched to
    // dark and back): a window built then has its fixed colours, though Qt
    // forms the theme's class palettes anew at that point and drops the
    // window's with them.
    void fixedColoursAfterTheDesktopsPaletteComesBack()
    {
        QApplication::setPalette(paletteOf(QColor(53, 53, 53), QColor(238, 238, 236), QColor(45, 45, 45),
                                           QColor(255, 255, 220), QColor(238, 238, 236), QColor(60, 60, 60)));
        QApplication::setPalette(original);
        auto form = makeShownForm();
        QVERIFY(form);
        QCOMPARE(form->TabSheet1->palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(form->findChild<QGroupBox*>("GroupBox1")->palette().color(QPalette::Window), QColor(166, 202, 240));
        QCOMPARE(form->findChild<QLabel*>("Label2")->palette().color(QPalette::Window), QColor(166, 202, 240));
        QCOMPARE(form->Skladnik1->palette().color(QPalette::Base), original.color(QPalette::ToolTipBase));
    }

    void aWindowOpenWhileThePaletteChanges_data()
    {
        QTest::addColumn<QPalette>("before");
        QTest::addColumn<QPalette>("after");
        // Adwaita's light colours, whose texts are not black, and its dark
        // ones; a high-contrast palette of white on black.
        const QPalette light = paletteOf(QColor(246, 245, 244), QColor(46, 52, 54), Qt::white, QColor(255, 255, 220),
                                         QColor(46, 52, 54), QColor(237, 237, 237));
        const QPalette dark = paletteOf(QColor(53, 53, 53), QColor(238, 238, 236), QColor(45, 45, 45),
                                        QColor(255, 255, 220), QColor(238, 238, 236), QColor(60, 60, 60));
        const QPalette highContrast = paletteOf(Qt::black, Qt::white, Qt::black, Qt::black, Qt::white, Qt::black);
        QTest::newRow("light to dark") << light << dark;
        QTest::newRow("dark to light") << dark << light;
        QTest::newRow("light to high contrast") << light << highContrast;
        QTest::newRow("high contrast to light") << highContrast << light;
        QTest::newRow("the desktop's to dark") << original << dark;
        QTest::newRow("dark to the desktop's") << dark << original;
        QTest::newRow("the desktop's to high contrast") << original << highContrast;
    }

    // A desktop switched to another palette while the window is open: every
    // page then looks exactly as in a window built under that palette.
    void aWindowOpenWhileThePaletteChanges()
    {
        QFETCH(QPalette, before);
        QFETCH(QPalette, after);
        QApplication::setPalette(before);
        settle();
        QList<std::pair<QString, QImage>> open;
        {
            auto form = makeShownForm();
            QVERIFY(form);
            everyPage(form.get());  // every page shown once, as a user would have
            QApplication::setPalette(after);
            settle();
            open = everyPage(form.get());
        }
        auto form = makeShownForm();
        QVERIFY(form);
        const QList<std::pair<QString, QImage>> built = everyPage(form.get());
        QCOMPARE(open.size(), built.size());
        for (qsizetype i = 0; i < open.size(); ++i) {
            QCOMPARE(open[i].first, built[i].first);
            const QString differs = difference(open[i].second, built[i].second);
            QVERIFY2(differs.isEmpty(), qPrintable(open[i].first + QStringLiteral(": ") + differs));
        }
    }

    void everyTextStandsOut_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("the default") << original;
        // Light text with a pale tool tip base: the case where a colour from the desktop and its
        // supposed background are both light.
        QTest::newRow("dark, light tool tips (GTK's Adwaita dark)")
            << paletteOf(QColor(53, 53, 53), QColor(238, 238, 236), QColor(45, 45, 45), QColor(255, 255, 220),
                         QColor(238, 238, 236), QColor(60, 60, 60));
        QTest::newRow("dark, dark tool tips (qt6ct darker)")
            << paletteOf(QColor(35, 38, 41), QColor(252, 252, 252), QColor(27, 30, 32), QColor(49, 54, 59),
                         QColor(252, 252, 252), QColor(49, 54, 59));
        QTest::newRow("high contrast, yellow on black")
            << paletteOf(Qt::black, Qt::yellow, Qt::black, Qt::black, Qt::yellow, Qt::black);
        // Dark text on light, to show that high contrast in the other direction passes too.
        QTest::newRow("high contrast, black on white")
            << paletteOf(Qt::white, Qt::black, Qt::white, Qt::white, Qt::black, Qt::white);
    }

    // Page after page, every kind of control draws its text at 4.5:1 or more
    // against what it is drawn on.
    void everyTextStandsOut()
    {
        QFETCH(QPalette, palette);
        // Set before the form is made, so the form chooses its colours under this palette.
        QApplication::setPalette(palette);
        auto form = makeShownForm();
        QVERIFY(form);
        for (const Part& part : parts(form.get())) {
            // Brings up the page that holds the control before it is drawn. A control outside the
            // pages, such as the tab bar, leaves the page as it is.
            for (int i = 0; i < form->PageControl1->count(); ++i)
                if (form->PageControl1->widget(i)->isAncestorOf(part.control))
                    form->PageControl1->setCurrentIndex(i);
            const QImage image = part.control->grab(part.rect).toImage();
            // An empty or very narrow picture would come from a wrong rectangle; this names it,
            // instead of reporting a poor contrast.
            QVERIFY2(!image.isNull() && image.width() > 2, qPrintable(part.what));
            const double ratio = textContrast(image);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(part.what).arg(ratio, 0, 'f', 2)));
        }
    }

    void textColourOnAFixedBackground_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("toolTipBase");
        QTest::addColumn<QColor>("drawn");
        const int windowText = QPalette::WindowText;
        const QColor paleYellow(255, 255, 220), black(Qt::black), white(Qt::white);
        QTest::newRow("black on a money green page, kept") << "TabSheet1" << windowText << black << paleYellow << black;
        QTest::newRow("dark blue on a sky blue box, kept")
            << "GroupBox1" << windowText << QColor(0, 0, 128) << paleYellow << QColor(0, 0, 128);
        QTest::newRow("light grey on a money green page: black")
            << "TabSheet1" << windowText << QColor(238, 238, 236) << paleYellow << black;
        QTest::newRow("light grey on a sky blue box: black")
            << "GroupBox8" << windowText << QColor(238, 238, 236) << paleYellow << black;
        // 6.8:1 on the cream panel, 4.1:1 on the sky blue box around it.
        QTest::newRow("dark grey on the cream panel, kept, in a box where it is not")
            << "Panel1" << windowText << QColor(89, 89, 89) << paleYellow << QColor(89, 89, 89);
        QTest::newRow("yellow on the cream panel: black") << "Panel1" << windowText << QColor(Qt::yellow) << paleYellow
                                                         << black;
        QTest::newRow("dark grey in a field on a black tool tip base: white")
            << "Skladnik1" << int(QPalette::Text) << QColor(60, 60, 60) << black << white;
        QTest::newRow("light grey in a field on a pale tool tip base: black")
            << "Skladnik1" << int(QPalette::Text) << QColor(238, 238, 236) << paleYellow << black;
    }

    // A text colour of the desktop's palette is kept where it stands out by
    // 4.5:1 from the window's fixed colour behind it; otherwise the text is
    // black or white, whichever stands out more.
    void textColourOnAFixedBackground()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QColor, text);
        QFETCH(QColor, toolTipBase);
        QFETCH(QColor, drawn);
        // The same text colour goes in for tool tips as well, so the choice can't be rescued by a
        // better tool tip text.
        QApplication::setPalette(paletteOf(QColor(53, 53, 53), text, QColor(45, 45, 45), toolTipBase, text,
                                           QColor(60, 60, 60)));
        auto form = makeShownForm();
        QVERIFY(form);
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        // A field draws its text on Base; the other controls draw on the role they name as their
        // background. The wrong role here would compare the text with a colour that isn't behind
        // it.
        const QPalette::ColorRole background = role == QPalette::Text ? QPalette::Base : widget->backgroundRole();
        const QColor behind = widget->palette().color(QPalette::Active, background);
        const QColor shown = widget->palette().color(QPalette::Active, QPalette::ColorRole(role));
        QCOMPARE(shown, drawn);
        // Checks the expected colour itself against what lies behind it, so a row with a badly
        // chosen expectation fails as well.
        QVERIFY2(contrast(behind, shown) >= 4.5, qPrintable(behind.name() + " behind " + shown.name()));
    }
};

// As the class is defined in this .cpp file, the moc output has to be included below.
ZETRIX_UI_TEST_MAIN(tst_DarkPalette)
#include "tst_dark_palette.moc"

