// The calendar's circle and its today line move to the new day when the
// program runs past midnight; the clock is faked, the timer is real.
#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

#include "calendar_accessible.h"
#include "month_calendar.h"
#include "ui_test_support.h"

namespace {

QDateTime& fakeNow()
{
    static QDateTime now;
    return now;
}

// Where the grid shows the date, in the calendar's pixels.
QRect cellOfDay(QCalendarWidget* calendar, QDate date)
{
    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    const QAbstractItemModel* model = view->model();
    for (int week = 0; week < 6; ++week)
        for (int day = 0; day < 7; ++day)
            if (dateInCalendarCell(calendar, week, day) == date) {
                const QModelIndex index = model->index(model->rowCount() - 6 + week, day);
                return view->visualRect(index).translated(view->viewport()->mapTo(calendar, QPoint(0, 0)));
            }
    return {};
}

// The red pixels of the circle, by the cell they lie in.
QRect circledCell(QCalendarWidget* calendar, const QList<QDate>& days)
{
    const QImage picture = calendar->grab().toImage();
    for (QDate day : days) {
        const QRect cell = cellOfDay(calendar, day);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb p = picture.pixel(x, y);
                if (qRed(p) > 180 && qGreen(p) < 100 && qBlue(p) < 100)
                    return cell;
            }
    }
    return {};
}

}  // namespace

class tst_TodayFollowsClock : public UiTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));  // the today line's date
        MonthCalendar::setClock([] { return fakeNow(); });
    }

    void cleanupTestCase() { MonthCalendar::setClock([] { return QDateTime::currentDateTime(); }); }

    // Just before midnight the calendar waits for it; once the clock has
    // passed it, the circle and the line name the new day, and the wait for
    // the next midnight begins.
    void pastMidnight_data()
    {
        QTest::addColumn<QDateTime>("before");
        QTest::addColumn<QDateTime>("after");
        QTest::addColumn<QString>("line");
        QTest::newRow("a day of the month") << QDateTime(QDate(2009, 1, 19), QTime(23, 59, 59, 800))
                                            << QDateTime(QDate(2009, 1, 20), QTime(0, 0, 0, 100))
                                            << "Dzisiaj: 20.01.2009";
        QTest::newRow("into a new year") << QDateTime(QDate(2008, 12, 31), QTime(23, 59, 59, 900))
                                         << QDateTime(QDate(2009, 1, 1), QTime(0, 0, 0, 10)) << "Dzisiaj: 1.01.2009";
    }

    void pastMidnight()
    {
        QFETCH(QDateTime, before);
        QFETCH(QDateTime, after);
        QFETCH(QString, line);
        fakeNow() = before;
        MonthCalendar calendar;
        calendar.resize(697, 154);
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        calendar.calendar()->setCurrentPage(2009, 1);
        QCOMPARE(calendar.today(), before.date());
        QVERIFY(calendar.msecsToNextLook() <= 300);

        fakeNow() = after;
        QTRY_COMPARE_WITH_TIMEOUT(calendar.today(), after.date(), 3000);
        QCOMPARE(calendar.todayText(), line);
        auto* todayLine = calendar.findChild<QWidget*>(QStringLiteral("TodayLine"));
        QCOMPARE(todayLine->accessibleName(), line);
        QVERIFY(!cellOfDay(calendar.calendar(), before.date()).isEmpty());
        QCOMPARE(circledCell(calendar.calendar(), {after.date()}), cellOfDay(calendar.calendar(), after.date()));
        QCOMPARE(circledCell(calendar.calendar(), {before.date()}), QRect());
        // The next look is at the next midnight, or within an hour.
        QVERIFY(calendar.msecsToNextLook() > 59 * 60 * 1000);
    }

    // A timer that fires before midnight changes nothing and waits again.
    void earlyLookWaitsAgain()
    {
        fakeNow() = QDateTime(QDate(2026, 12, 21), QTime(23, 59, 59, 900));
        MonthCalendar calendar;
        fakeNow() = QDateTime(QDate(2026, 12, 21), QTime(23, 59, 59, 990));
        QTest::qWait(300);
        QCOMPARE(calendar.today(), QDate(2026, 12, 21));
        QVERIFY(calendar.msecsToNextLook() <= 60);
    }
};

ZETRIX_UI_TEST_MAIN(tst_TodayFollowsClock)
#include "tst_today_follows_clock.moc"
