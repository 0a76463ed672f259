// The information page through its real widgets: the controls as laid out,
// the help pages, the month calendar, the five buttons and the Tab order.
#include <QCalendarWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>

#include "info_texts.h"
#include "month_calendar.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

// The shown main window; the exit buttons close it as the window of the
// button clicked.
struct ShownForm {
    // The window is owned here and goes away at the end of the test's scope. Nothing in this
    // struct checks for null, so the tests check get() before their first use of the arrow.
    std::unique_ptr<TForm1> form = makeShownForm();
    TForm1* operator->() const { return form.get(); }
    TForm1* get() const { return form.get(); }
};

// Today as the calendars built in this scope see it.
struct FakedToday {
    // The day is captured by value, so the source stays valid after the constructor returns. The
    // fake has to be declared before the ShownForm whose calendar should see it; locals are
    // destroyed in reverse order, so the window is then gone before the real date comes back.
    explicit FakedToday(QDate day) { MonthCalendar::setTodaySource([day] { return day; }); }
    // Runs as well when a failed check returns early from the test, so the faked day does not leak
    // into the next row.
    ~FakedToday() { MonthCalendar::setTodaySource([] { return QDate::currentDate(); }); }
};

// Sets the default locale for one scope, to be declared before the form it should affect. The
// destructor goes back to the system's locale, not to whatever default was set before.
struct DefaultLocale {
    explicit DefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::system()); }
};

// The program's end is the main window closing once the queued close request
// has been taken.
bool closedAfterEvents(QWidget* window)
{
    // The close request is still waiting in the event queue when the click returns. Without this
    // call the window would still count as visible and an ending button would look like one that
    // does nothing.
    QCoreApplication::processEvents();
    return !window->isVisible();
}

// Presses Tab the given number of times. The focused widget is asked for anew before each key,
// because the key before it has moved the focus.
void pressTab(int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

QTableView* calendarView(QCalendarWidget* calendar)
{
    // This is the object name that Qt's own calendar gives its inner grid; the result is null if
    // no child has that name.
    return calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

// The rectangle, in the calendar's coordinates, of the shown cell of the day
// of the month (a day that the view shows only once).
QRect cellOfDay(QCalendarWidget* calendar, int day)
{
    // Matches on the displayed number alone and returns the first hit in row order. With Monday
    // first, the grid for January 2009 runs from 29 December to 8 February, so 1 to 8 and 29 to 31
    // appear twice and would be found in the wrong month or by luck; 9 to 28 are unambiguous.
    QTableView* view = calendarView(calendar);
    const QAbstractItemModel* model = view->model();
    // Row 0 holds the day names, so the weeks start at row 1.
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toString() == QString::number(day)) {
                const QRect cell = view->visualRect(index);
                // visualRect answers in the coordinates of the grid's viewport. Shifting by the
                // viewport's origin within the calendar makes the cell comparable with pixels of a
                // picture of the whole calendar.
                return cell.translated(view->viewport()->mapTo(calendar, QPoint(0, 0)));
            }
        }
    // A day that is not shown gives an empty rectangle, which callers have to rule out before they
    // trust the position.
    return {};
}

// Counts strong red only: 255, 0, 0 passes, white fails on green and blue, and a half-blended edge
// pixel such as 255, 128, 128 fails too. A thin circle therefore needs some fully coloured pixels
// to be noticed.
bool isRed(QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 100 && qBlue(pixel) < 100; }

}  // namespace

// Each test builds its own window, so selection, focus and page changes do not carry over from row
// to row. A slot ending in _data fills the table for the slot of the same name, which then runs
// once per row.
class tst_InfoPage : public UiTest {
    Q_OBJECT

private slots:
    // Positions are relative to the parent named in the same row, so moving a control into another
    // parent changes both columns.
    void controlsAsLaidOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("GroupBox9") << "GroupBox9" << "TabSheet5" << QRect(8, 336, 697, 89) << "";
        // Captions are compared letter by letter. This one ends in "strone" and Button15's in
        // "stronę", and the two must stay different.
        QTest::newRow("Button10") << "Button10" << "GroupBox9" << QRect(112, 88, 121, 25) << "Odwiedź naszą strone";
        QTest::newRow("Button11") << "Button11" << "GroupBox9" << QRect(424, 88, 89, 25) << "O programie";
        QTest::newRow("Button12") << "Button12" << "GroupBox9" << QRect(296, 88, 75, 25) << "Zakończ";
        QTest::newRow("Button13") << "Button13" << "GroupBox9" << QRect(168, 40, 75, 25) << "O programie";
        QTest::newRow("Button14") << "Button14" << "GroupBox9" << QRect(464, 40, 75, 25) << "Zakończ";
        QTest::newRow("Button15") << "Button15" << "GroupBox9" << QRect(296, 40, 113, 25) << "Odwiedź naszą stronę";
        QTest::newRow("GroupBox10") << "GroupBox10" << "TabSheet5" << QRect(8, 8, 697, 177) << "Pomoc";
        // The caption is compared for push buttons and group boxes; for this tab widget the column
        // is a filler that is not looked at.
        QTest::newRow("PageControl2") << "PageControl2" << "GroupBox10" << QRect(0, 24, 657, 153) << "";
        QTest::newRow("MonthCalendar1") << "MonthCalendar1" << "TabSheet5" << QRect(8, 184, 697, 154) << "";
    }

    void controlsAsLaidOut()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        ShownForm form;
        QVERIFY(form.get());
        // The search goes down through nested children, so it finds the buttons inside the group
        // box as well. That is why the direct parent is compared separately.
        auto* control = form->TabSheet5->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), geometry);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), caption);
            QVERIFY(button->isEnabled());
            QVERIFY(!button->isDefault());
            QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            QCOMPARE(box->title(), caption);
        }
    }

    void creationOrder()
    {
        ShownForm form;
        QVERIFY(form.get());
        // Qt lists direct children in the order they were created, unless one is raised or lowered
        // later. The same order decides which of two overlapping siblings lies on top and, by
        // default, how Tab travels.
        auto names = [](const QWidget* parent) {
            QStringList list;
            for (auto* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                list << child->objectName();
            return list;
        };
        // The extra parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        QCOMPARE(names(form->TabSheet5), (QStringList{"GroupBox9", "GroupBox10", "MonthCalendar1"}));
        QCOMPARE(names(form->GroupBox9),
                 (QStringList{"Button10", "Button11", "Button12", "Button13", "Button14", "Button15"}));
        // The empty Label54 lies under Label56, created after it.
        const QPoint insideLabel54 = form->Label54->geometry().center();
        // childAt returns the topmost child at a point. Creating Label56 before Label54 would put
        // the empty label on top and make this fail.
        QCOMPARE(form->TabSheet7->childAt(insideLabel54), form->Label56);
    }

    // Only the top pixel row of the second button row lies inside the
    // 89-pixel group box; the buttons are still enabled Tab stops.
    void secondButtonRowCutOff_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hidden");
        for (const char* name : {"Button10", "Button11", "Button12"})
            QTest::newRow(name) << name << true;
        for (const char* name : {"Button13", "Button14", "Button15"})
            QTest::newRow(name) << name << false;
    }

    void secondButtonRowCutOff()
    {
        QFETCH(QString, name);
        QFETCH(bool, hidden);
        ShownForm form;
        QVERIFY(form.get());
        auto* button = form->GroupBox9->findChild<QPushButton*>(name);
        // visibleRegion leaves out what the parents clip away. The hidden row starts at y 88 in a
        // box 89 pixels high, so 89 - 88 = 1 pixel row is left; the other row spans y 40 to 64 and
        // is seen whole.
        const QRect seen = button->visibleRegion().boundingRect();
        QCOMPARE(seen, hidden ? QRect(0, 0, button->width(), 1) : button->rect());
        QVERIFY(button->isEnabled());
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        // The middle of a hidden button is 12 pixels below its top, at y 100 of the box, past the
        // clipped edge. A click at that place in the window therefore does not reach the button.
        const QPoint middle = button->mapTo(form.get(), button->rect().center());
        QCOMPARE(form->childAt(middle) == button, !hidden);
    }

    void helpTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        // The row names point out the spaces that are easy to lose when a text is edited: trailing
        // ones and doubled ones are part of the expected caption.
        QTest::newRow("Label53 ends in a space") << "Label53" << "TabSheet6" << QPoint(112, 48)
                                                 << "Wpisz w dwa pola liczby i nacisnij przycisk Oblicz. ";
        QTest::newRow("Label54 empty") << "Label54" << "TabSheet7" << QPoint(112, 48) << "";
        QTest::newRow("Label55 two spaces after pola")
            << "Label55" << "TabSheet7" << QPoint(40, 16)
            << "Wpisz w odpowiednie pola  szerokosc prostokąta i wysokosc (dlugosc),";
        QTest::newRow("Label56 two spaces after kliknij")
            << "Label56" << "TabSheet7" << QPoint(40, 48)
            << "wybierz jednostkę, a następnie kliknij  przycisk Oblicz Obwód.";
        QTest::newRow("Label57") << "Label57" << "TabSheet8" << QPoint(64, 48)
                                 << "Wpisz w pola dane, wybierz jednostkę i wcisnij przycisk Oblicz.";
        QTest::newRow("Label58") << "Label58" << "TabSheet9" << QPoint(32, 8)
                                 << "Wybierz jednostkę, wpisz 3 dane w odpowiednie pola i kliknij przycisk";
        QTest::newRow("Label59 ends in a space") << "Label59" << "TabSheet9" << QPoint(32, 40) << "Oblicz Objętosc. ";
    }

    void helpTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, sheet);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        ShownForm form;
        QVERIFY(form.get());
        auto* label = form->PageControl2->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), sheet);
        // Labels fit their size to the caption, so only the place is fixed.
        QCOMPARE(label->pos(), position);
        QCOMPARE(label->text(), text);
        // pixelSize gives -1 for a font set in points, so this also demands that the size was set
        // in pixels.
        QCOMPARE(label->font().pixelSize(), 19);
    }

    void helpTabsSwitchWithoutChangingTheMainPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("Obliczenia") << 0 << "Obliczenia - Pomoc" << QStringList{"Label53"};
        QTest::newRow("Obwód") << 1 << "Obwód - Pomoc" << QStringList{"Label55", "Label56"};
        QTest::newRow("Pole") << 2 << "Pole - Pomoc" << QStringList{"Label57"};
        QTest::newRow("Objętosc") << 3 << "Objętosc - Pomoc" << QStringList{"Label58", "Label59"};
    }

    void helpTabsSwitchWithoutChangingTheMainPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, caption);
        QFETCH(QStringList, labels);
        ShownForm form;
        QVERIFY(form.get());
        QCOMPARE(form->PageControl2->count(), 4);
        QCOMPARE(form->PageControl2->currentWidget(), form->TabSheet6);
        QTabBar* tabs = form->PageControl2->tabBar();
        QCOMPARE(tabs->tabText(tab), caption);
        QVERIFY(tabs->tabIcon(tab).isNull());
        // Away first, so that every row sees a real switch.
        const int other = (tab + 1) % 4;
        // The other tab is the next one, wrapping at the end: tab 0 goes by way of 1, and tab 3 by
        // way of (3 + 1) % 4 = 0. Row 0 needs the detour most, since its page is already in front
        // at the start.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(other).center());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        QCOMPARE(form->PageControl2->currentIndex(), tab);
        // isVisible is true only if the parents are shown too, so this proves that the label's
        // page is the one in front.
        for (const QString& name : labels)
            QVERIFY2(form->findChild<QLabel*>(name)->isVisible(), qPrintable(name));
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet5);

        // The arrow keys on the focused help tab row switch help pages too.
        tabs->setFocus(Qt::TabFocusReason);
        // The last tab has no neighbour on its right, so tab 3 steps left to 2, while 0, 1 and 2
        // step right to 1, 2 and 3.
        QTest::keyClick(tabs, tab == 3 ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(form->PageControl2->currentIndex(), tab == 3 ? 2 : tab + 1);
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet5);
    }

    // The start state does not depend on today; today is only marked.
    void calendarAtStart_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("todayLine");
        QTest::newRow("today years later") << QDate(2026, 12, 20) << "Dzisiaj: 20.12.2026";
        QTest::newRow("today in the shown month") << QDate(2009, 1, 20) << "Dzisiaj: 20.01.2009";
        QTest::newRow("today the stored day") << QDate(2009, 1, 11) << "Dzisiaj: 11.01.2009";
        // The day has no leading zero but the month has one, so 3 May is written 3.05, as in the
        // Polish short date format.
        QTest::newRow("today before it") << QDate(2001, 5, 3) << "Dzisiaj: 3.05.2001";
    }

    void calendarAtStart()
    {
        QFETCH(QDate, today);
        QFETCH(QString, todayLine);
        DefaultLocale user(QStringLiteral("pl_PL"));  // the today line's date format
        FakedToday faked(today);
        ShownForm form;
        QVERIFY(form.get());
        QCalendarWidget* calendar = form->MonthCalendar1->calendar();
        // The same selected day and month are expected in every row, which shows that the faked
        // today does not move the calendar.
        QCOMPARE(calendar->selectedDate(), QDate(2009, 1, 11));
        QCOMPARE(calendar->monthShown(), 1);
        QCOMPARE(calendar->yearShown(), 2009);
        QCOMPARE(form->MonthCalendar1->today(), today);
        QCOMPARE(form->MonthCalendar1->todayText(), todayLine);
    }

    void todayCircled_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("inView");
        QTest::newRow("a day of the shown month") << QDate(2009, 1, 20) << true;
        QTest::newRow("the selected day") << QDate(2009, 1, 11) << true;
        QTest::newRow("out of view") << QDate(2026, 12, 20) << false;
    }

    void todayCircled()
    {
        QFETCH(QDate, today);
        QFETCH(bool, inView);
        FakedToday faked(today);
        ShownForm form;
        QVERIFY(form.get());
        QCalendarWidget* calendar = form->MonthCalendar1->calendar();
        // The picture takes in the navigation bar and the day names as well as the grid. Its
        // pixels are compared directly with widget coordinates, which fit one to one at a device
        // pixel ratio of 1.
        const QImage picture = calendar->grab().toImage();
        // The cell is not looked up when today is out of view: cellOfDay knows only day numbers,
        // so for 20 December 2026 it would return the cell of 20 January 2009.
        const QRect cell = inView ? cellOfDay(calendar, today.day()) : QRect();
        QVERIFY(!inView || !cell.isEmpty());
        int redInCell = 0, redElsewhere = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (isRed(picture.pixel(x, y)))
                    ++(cell.contains(x, y) ? redInCell : redElsewhere);
        // Red anywhere outside today's cell fails, weekend days included. When today is out of
        // view the cell is empty, so a single red pixel in the picture counts as elsewhere.
        QCOMPARE(redElsewhere, 0);
        QCOMPARE(redInCell > 0, inView);
    }

    void firstDayAndTodayLineFromTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Qt::DayOfWeek>("firstDay");
        QTest::addColumn<QString>("todayLine");
        QTest::newRow("pl_PL: Monday") << "pl_PL" << Qt::Monday << "Dzisiaj: 20.12.2026";
        QTest::newRow("en_US: Sunday") << "en_US" << Qt::Sunday << "Dzisiaj: 12/20/26";
    }

    void firstDayAndTodayLineFromTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(Qt::DayOfWeek, firstDay);
        QFETCH(QString, todayLine);
        // Both fakes come before the form, because the calendar is expected to take its first
        // weekday and date format from the default locale in force when it is built.
        DefaultLocale user(locale);
        FakedToday faked(QDate(2026, 12, 20));
        ShownForm form;
        QVERIFY(form.get());
        QCOMPARE(form->MonthCalendar1->calendar()->firstDayOfWeek(), firstDay);
        QCOMPARE(form->MonthCalendar1->todayText(), todayLine);
    }

    void calendarSettings()
    {
        ShownForm form;
        QVERIFY(form.get());
        QCalendarWidget* calendar = form->MonthCalendar1->calendar();
        // cellOfDay depends on this: a column of week numbers would put further numbers into the
        // grid, and a week number could be taken for a day.
        QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        QCOMPARE(calendar->selectionMode(), QCalendarWidget::SingleSelection);
        // Wednesday stands for an ordinary weekday. Qt draws Saturday and Sunday in red by
        // default, which would also upset the red pixel count in todayCircled.
        const QTextCharFormat weekday = calendar->weekdayTextFormat(Qt::Wednesday);
        QCOMPARE(calendar->weekdayTextFormat(Qt::Saturday).foreground(), weekday.foreground());
        QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).foreground(), weekday.foreground());
        // Called without a date, this returns the formats of all specially formatted dates. An
        // empty map means that today is not marked through a text format.
        QVERIFY(calendar->dateTextFormat().isEmpty());
    }

    // The navigation bar, the day names, six weeks and the today line all
    // fit the calendar's 697 x 154 pixels.
    void calendarFitsItsPlace()
    {
        ShownForm form;
        QVERIFY(form.get());
        MonthCalendar* place = form->MonthCalendar1;
        QCalendarWidget* calendar = place->calendar();
        QTableView* view = calendarView(calendar);
        QVERIFY(view);
        QCOMPARE(view->model()->rowCount(), 7);
        const int lastRow = view->model()->rowCount() - 1;
        // The top of the last row plus its height is its lower edge, which must not pass the
        // viewport. The next check keeps the rows from fitting merely by being squeezed below the
        // height of their text.
        QVERIFY(view->rowViewportPosition(lastRow) + view->rowHeight(lastRow) <= view->viewport()->height());
        QVERIFY(view->rowHeight(lastRow) >= view->fontMetrics().height());
        auto* line = place->findChild<QWidget*>(QStringLiteral("TodayLine"));
        QVERIFY(line && line->isVisible());
        QVERIFY(line->height() >= line->fontMetrics().height());
        QVERIFY(place->rect().contains(calendar->geometry()));
        QVERIFY(place->rect().contains(line->geometry()));
        QVERIFY(!calendar->geometry().intersects(line->geometry()));
    }

    // A today line grown by a larger font stays at the foot of the calendar's
    // place and the calendar above gives way, whether the page is in front
    // when the font changes or comes to the front afterwards.
    void calendarMakesRoomForATallerTodayLine_data()
    {
        QTest::addColumn<bool>("inFront");
        QTest::newRow("page in front") << true;
        QTest::newRow("page behind, then in front") << false;
    }

    void calendarMakesRoomForATallerTodayLine()
    {
        QFETCH(bool, inFront);
        ShownForm form;
        QVERIFY(form.get());
        MonthCalendar* place = form->MonthCalendar1;
        auto* line = place->findChild<QWidget*>(QStringLiteral("TodayLine"));
        QVERIFY(line);
        const int heightBefore = line->height();
        // Puts another page in front, so the font changes while the calendar is hidden and the new
        // layout has to be right once the page returns.
        if (!inFront)
            form->PageControl1->setCurrentIndex(0);
        // A scalable face: the window's bitmap one keeps its size.
        QFont larger = line->font();
        larger.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        // The height in pixels of the present font is doubled, so a text 13 pixels high becomes a
        // font of 26 pixels, enough to force a taller line.
        larger.setPixelSize(2 * line->fontMetrics().height());
        line->setFont(larger);
        form->PageControl1->setCurrentWidget(form->TabSheet5);
        // Layout changes are posted rather than done at once. Delivering them here keeps the
        // geometry below from being read before the calendar has made room.
        QCoreApplication::sendPostedEvents();

        QVERIFY(line->height() > heightBefore);
        // The two parts must fill the place without gap or overlap. In a place 154 high, a line of
        // 30 sits at y 124 and the calendar takes the 124 pixels above it.
        QCOMPARE(line->geometry(), QRect(0, place->height() - line->height(), place->width(), line->height()));
        QCOMPARE(place->calendar()->geometry(), QRect(0, 0, place->width(), place->height() - line->height()));
    }

    void todayLineClickSelectsToday()
    {
        FakedToday faked(QDate(2026, 12, 20));
        ShownForm form;
        QVERIFY(form.get());
        auto* line = form->MonthCalendar1->findChild<QWidget*>(QStringLiteral("TodayLine"));
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(20, line->height() / 2));
        QCalendarWidget* calendar = form->MonthCalendar1->calendar();
        // The form starts on 11 January 2009, so the click has to change the selection and also
        // turn the page to today's month and year.
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 20));
        QCOMPARE(calendar->monthShown(), 12);
        QCOMPARE(calendar->yearShown(), 2026);
    }

    void calendarIsNoTabStop()
    {
        ShownForm form;
        QVERIFY(form.get());
        // findChildren does not include the widget it is called on, so the calendar's place is
        // added by hand. Focus by click is still allowed; just the Tab part of the policy is
        // refused.
        QList<QWidget*> parts = form->MonthCalendar1->findChildren<QWidget*>();
        parts << form->MonthCalendar1;
        for (QWidget* part : parts)
            QVERIFY2(!(part->focusPolicy() & Qt::TabFocus), part->metaObject()->className());
    }

    // The farewell text and the website note show the same address, the
    // setting's, once each and with exactly one space on either side.
    void siteAddressInBothMessages()
    {
        // Checked first because an empty text is found at any position, and the counts below would
        // then say nothing about the address.
        QVERIFY(!infoTexts::siteAddress.isEmpty());
        ShownForm form;
        QVERIFY(form.get());
        // Button12 comes last because it also ends the program. Its click works although the
        // button is nearly hidden, since click() needs an enabled button and not a visible one.
        const ShownBoxes shown = runAndCloseBoxes([&] {
            form->Button15->click();
            form->Button12->click();
        });
        QVERIFY2(shown.ok(), shown.fault);
        const QList<SeenBox>& boxes = shown.boxes;
        QCOMPARE(boxes.size(), 2);
        for (const SeenBox& box : boxes) {
            QCOMPARE(box.text.count(infoTexts::siteAddress), 1);
            const qsizetype at = box.text.indexOf(infoTexts::siteAddress);
            // Makes sure that two characters stand before the address, as the next check reads
            // both.
            QVERIFY2(at >= 2, qPrintable(box.text));
            // One space among the two nearest characters, together with the later check that the
            // nearest one is a space, rules out a doubled space. The same pair of checks is made
            // behind the address.
            QCOMPARE(box.text.mid(at - 2, 2).count(u' '), 1);
            // If the text ended with the address, mid would return nothing and the count would be
            // 0. The test stops here then, so reading the character behind the address below stays
            // within the text.
            QCOMPARE(box.text.mid(at + infoTexts::siteAddress.size(), 2).count(u' '), 1);
            QCOMPARE(box.text.at(at - 1), u' ');
            QCOMPARE(box.text.at(at + infoTexts::siteAddress.size()), u' ');
        }
    }

    // From the main tab row on "Inne", Tab visits the hidden row first, then
    // the visible row, then the help tab row, and never the calendar.
    void tabOrder()
    {
        ShownForm form;
        QVERIFY(form.get());
        form->PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
        const QList<QWidget*> stops{form->Button10, form->Button11, form->Button12, form->Button13,
                                    form->Button14, form->Button15, form->PageControl2->tabBar()};
        for (QWidget* stop : stops) {
            pressTab();
            QCOMPARE(QApplication::focusWidget(), stop);
        }
        // Goes on round the window until the focus is back at the first button. The limit of 40
        // presses keeps a broken Tab chain from looping for ever; the comparison after the loop
        // then reports it.
        for (int i = 0; i < 40 && QApplication::focusWidget() != form->Button10; ++i) {
            pressTab();
            QVERIFY(!form->MonthCalendar1->isAncestorOf(QApplication::focusWidget()));
        }
        QCOMPARE(QApplication::focusWidget(), form->Button10);
    }

    // Every button of the box, focused by Tab from the main tab row and
    // pressed by Space, as a keyboard user reaches the hidden row.
    void buttonsByTabAndSpace_data()
    {
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("ends");
        // The stop is the number of Tab presses from the main tab row, so this table also depends
        // on the order checked in tabOrder.
        QTest::newRow("1st stop, hidden Odwiedź naszą strone: nothing") << 1 << "Button10" << QStringList{} << false;
        QTest::newRow("2nd stop, hidden O programie: about") << 2 << "Button11" << QStringList{infoTexts::about} << false;
        QTest::newRow("3rd stop, hidden Zakończ: farewell, then the end")
            << 3 << "Button12" << QStringList{infoTexts::farewell} << true;
        QTest::newRow("4th stop, O programie: about") << 4 << "Button13" << QStringList{infoTexts::about} << false;
        // Same caption as Button12 but no farewell: the empty list demands that no box appears
        // before the window closes.
        QTest::newRow("5th stop, Zakończ: the end at once") << 5 << "Button14" << QStringList{} << true;
        QTest::newRow("6th stop, Odwiedź naszą stronę: website note")
            << 6 << "Button15" << QStringList{infoTexts::websiteNote} << false;
    }

    void buttonsByTabAndSpace()
    {
        QFETCH(int, stop);
        QFETCH(QString, button);
        QFETCH(QStringList, messages);
        QFETCH(bool, ends);
        ShownForm form;
        QVERIFY(form.get());
        form->PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
        pressTab(stop);
        // Confirms the target before Space is pressed, so a changed Tab order fails here instead
        // of pressing some other button.
        QCOMPARE(QApplication::focusWidget()->objectName(), button);

        bool shownWhileBoxUp = true;
        const ShownBoxes shown = runAndCloseBoxes(
            [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); },
            [&](QWidget* box) {
                // Gives a close request that was queued too early the chance to take effect while
                // the box is still up. The window has to outlast the box, so the farewell is
                // answered before the program ends.
                QCoreApplication::processEvents();
                // Once false, the flag stays false over later boxes. For a button without a box it
                // keeps its starting value of true and the check below passes.
                shownWhileBoxUp = shownWhileBoxUp && form->isVisible();
                QTest::keyClick(box, Qt::Key_Escape);
            });
        QVERIFY2(shown.ok(), shown.fault);
        const QList<SeenBox>& boxes = shown.boxes;
        QStringList texts;
        for (const SeenBox& box : boxes)
            texts << box.text;
        QCOMPARE(texts, messages);
        QVERIFY(shownWhileBoxUp);
        QCOMPARE(closedAfterEvents(form.get()), ends);
        if (!ends)
            QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet5);
    }

    void visibleButtonsByMouse_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("ends");
        QTest::newRow("O programie: about") << "Button13" << QStringList{infoTexts::about} << false;
        QTest::newRow("Zakończ: the end at once, no box") << "Button14" << QStringList{} << true;
        QTest::newRow("Odwiedź naszą stronę: website note") << "Button15" << QStringList{infoTexts::websiteNote} << false;
    }

    void visibleButtonsByMouse()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, messages);
        QFETCH(bool, ends);
        ShownForm form;
        QVERIFY(form.get());
        auto* target = form->GroupBox9->findChild<QPushButton*>(button);
        // The click lands in the middle of the button, which for this row is inside the group box,
        // unlike the middle of the hidden row.
        const ShownBoxes shown = runAndCloseBoxes([target] { QTest::mouseClick(target, Qt::LeftButton); });
        QVERIFY2(shown.ok(), shown.fault);
        const QList<SeenBox>& boxes = shown.boxes;
        QStringList texts;
        for (const SeenBox& box : boxes)
            texts << box.text;
        QCOMPARE(texts, messages);
        QCOMPARE(closedAfterEvents(form.get()), ends);
    }

    // Ctrl+Tab belongs to the main pages even from the help tab row, and
    // the focus coming back into "Inne" lands on the first hidden button.
    void ctrlTabFromTheHelpTabsSwitchesMainPages()
    {
        ShownForm form;
        QVERIFY(form.get());
        QTabBar* helpTabs = form->PageControl2->tabBar();
        helpTabs->setFocus(Qt::TabFocusReason);
        // A Qt tab widget handles Ctrl+Tab itself, so the inner one could take the key and turn
        // its own page. The main pages wrap round from "Inne" to the first, while the help page
        // stays at 0.
        QTest::keyClick(helpTabs, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
        QCOMPARE(form->PageControl2->currentIndex(), 0);
        // Ctrl+Shift+Tab arrives as Backtab with both modifiers. It is sent to whatever has the
        // focus now, because the help tab row went out of sight with its page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet5);
        QCOMPARE(form->PageControl2->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), form->Button10);
    }
};

ZETRIX_UI_TEST_MAIN(tst_InfoPage)
#include "tst_info_page.moc"
