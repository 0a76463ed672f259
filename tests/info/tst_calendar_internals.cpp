// What the month calendar assumes of Qt's QCalendarWidget beyond its
// documented interface, each assumption a test of its own, so that a Qt
// release that changes one fails here by its name. Qt offers no way to give
// the day grid a view or model of the program's own, and a calendar drawn by
// the program would not draw Qt's pixels; so what screen readers hear of the
// days (calendar_accessible.cpp) and the grid's row height
// (month_calendar.cpp) read Qt's private layout.
#include <QAbstractItemModel>
#include <QAccessible>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "calendar_accessible.h"
#include "month_calendar.h"
#include "ui_test_support.h"

namespace {

QTableView* dayGrid(QCalendarWidget* calendar)
{
    return calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

}  // namespace

class tst_CalendarInternals : public UiTest {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // The grid of days is the calendar's one table view, under this name.
    void theDayGridIsAChildViewNamedByQt()
    {
        QCalendarWidget calendar;
        QTableView* grid = dayGrid(&calendar);
        QVERIFY(grid);
        QCOMPARE(calendar.findChildren<QTableView*>().size(), 1);
        QVERIFY(grid->model());
    }

    // The model has a row of day names before six weeks when the calendar
    // shows day names, and a column of week numbers before the seven days
    // when it shows week numbers.
    void theModelHasAHeaderRowAndColumnWhenShown_data()
    {
        QTest::addColumn<QCalendarWidget::HorizontalHeaderFormat>("dayNames");
        QTest::addColumn<QCalendarWidget::VerticalHeaderFormat>("weekNumbers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("day names, no week numbers (the page's)")
            << QCalendarWidget::ShortDayNames << QCalendarWidget::NoVerticalHeader << 7 << 7;
        QTest::newRow("both") << QCalendarWidget::ShortDayNames << QCalendarWidget::ISOWeekNumbers << 7 << 8;
        QTest::newRow("neither") << QCalendarWidget::NoHorizontalHeader << QCalendarWidget::NoVerticalHeader << 6
                                 << 7;
    }

    void theModelHasAHeaderRowAndColumnWhenShown()
    {
        QFETCH(QCalendarWidget::HorizontalHeaderFormat, dayNames);
        QFETCH(QCalendarWidget::VerticalHeaderFormat, weekNumbers);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QCalendarWidget calendar;
        calendar.setHorizontalHeaderFormat(dayNames);
        calendar.setVerticalHeaderFormat(weekNumbers);
        QCOMPARE(dayGrid(&calendar)->model()->rowCount(), rows);
        QCOMPARE(dayGrid(&calendar)->model()->columnCount(), columns);
    }

    // The first week row holds the 1st of the month, unless the 1st falls on
    // the first day of the week: then the row before is a week of the month
    // before. Checked against the day numbers Qt's model shows, over two
    // years, for weeks from Monday and from Sunday.
    void theFirstRowIsTheWeekBeforeTheFirst_data()
    {
        QTest::addColumn<Qt::DayOfWeek>("firstDay");
        QTest::newRow("weeks from Monday") << Qt::Monday;
        QTest::newRow("weeks from Sunday") << Qt::Sunday;
    }

    void theFirstRowIsTheWeekBeforeTheFirst()
    {
        QFETCH(Qt::DayOfWeek, firstDay);
        QCalendarWidget calendar;
        calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar.setFirstDayOfWeek(firstDay);
        const QAbstractItemModel* model = dayGrid(&calendar)->model();
        int firstsOnTheFirstDay = 0;
        for (QDate month(2009, 1, 1); month < QDate(2011, 1, 1); month = month.addMonths(1)) {
            calendar.setCurrentPage(month.year(), month.month());
            firstsOnTheFirstDay += month.dayOfWeek() == firstDay;
            for (int week = 0; week < 6; ++week)
                for (int day = 0; day < 7; ++day) {
                    const QDate shown = dateInCalendarCell(&calendar, week, day);
                    QCOMPARE(model->index(week + 1, day).data(Qt::DisplayRole).toInt(), shown.day());
                }
            QVERIFY(dateInCalendarCell(&calendar, 0, 0) < month);
        }
        QVERIFY(firstsOnTheFirstDay > 0);  // the rule's second half was met
    }

    // Qt tells which cell of a table view has the focus by its place among
    // the view's accessible children, which it counts with a header row and
    // a header column in front, shown or not: (row + 1) * (columns + 1) +
    // column + 1. Qt's own table interface counts the same way; the
    // calendar's grid follows it.
    void tablesNumberCellsWithHeadersInFront()
    {
        QStandardItemModel model(7, 7);
        QTableView view;
        view.setModel(&model);
        view.horizontalHeader()->hide();
        view.verticalHeader()->hide();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(table && table->tableInterface());
        for (const auto& [row, column] : {std::pair{0, 0}, {3, 4}, {6, 6}}) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
            QVERIFY(cell);
            QCOMPARE(table->indexOfChild(cell), (row + 1) * (7 + 1) + column + 1);
        }
    }

    // Qt keeps a row at least as high as its vertical header's minimum
    // section size; lowered on the grid's hidden header, six weeks and the
    // day names fit the page's calendar.
    void rowsFitOnceTheHiddenHeaderAllowsIt()
    {
        QWidget window;
        auto* month = new MonthCalendar(&window);
        month->resize(697, 154);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView* grid = dayGrid(month->calendar());
        QCOMPARE(grid->verticalHeader()->minimumSectionSize(), 14);
        const QAbstractItemModel* model = grid->model();
        const QRect last = grid->visualRect(model->index(model->rowCount() - 1, 6));
        QVERIFY2(!last.isEmpty() && last.bottom() < grid->viewport()->height(),
                 qPrintable(QStringLiteral("last row %1..%2 in %3").arg(last.top()).arg(last.bottom())
                                .arg(grid->viewport()->height())));
    }

    // The navigation bar's parts go by these names, which the calendar uses
    // to name them for screen readers.
    void theNavigationPartsAreNamedByQt()
    {
        QCalendarWidget calendar;
        for (const char* part : {"qt_calendar_prevmonth", "qt_calendar_nextmonth", "qt_calendar_monthbutton",
                                 "qt_calendar_yearbutton", "qt_calendar_yearedit"})
            QVERIFY2(calendar.findChild<QWidget*>(QLatin1String(part)), part);
    }
};

ZETRIX_UI_TEST_MAIN(tst_CalendarInternals)
#include "tst_calendar_internals.moc"
