// The information page's month calendar: a month view opening on 11 January
// 2009 with today's date circled, and a line at its foot naming today; both
// move on to the new day at midnight. The program never reads it; it is
// there for the user's mouse.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QTimer;

class MonthCalendar : public QWidget {
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    // Where every calendar takes the time from: the system clock unless a
    // test fakes it. A source of days alone stands for noon of each day.
    using Clock = std::function<QDateTime()>;
    using TodaySource = std::function<QDate()>;
    static void setClock(Clock clock);
    static void setTodaySource(TodaySource source);

    QCalendarWidget* calendar() const;
    QDate today() const;
    QString todayText() const;

    // Milliseconds until the calendar next looks at the clock: just after
    // the coming midnight, or within an hour, should the clock be set or
    // the machine sleep meanwhile.
    int msecsToNextLook() const;

protected:
    bool event(QEvent* event) override;

private:
    // The calendar above, the today line at the foot, both the full width.
    void placeParts();
    // Reads the clock: a new day moves the circle and the today line.
    void lookAtClock();

    QCalendarWidget* calendar_;
    QWidget* line_;
    QTimer* midnight_;
    QDate today_;
};
