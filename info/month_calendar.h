// The information page's month calendar: a month view opening on 11 January
// 2009 with today's date circled, and a line at its foot naming today. The
// program never reads it; it is there for the user's mouse.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

class QCalendarWidget;

class MonthCalendar : public QWidget {
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    // Where every calendar built afterwards takes today's date from; the
    // system clock unless a test fakes the day.
    using TodaySource = std::function<QDate()>;
    static void setTodaySource(TodaySource source);

    QCalendarWidget* calendar() const;
    QDate today() const;
    QString todayText() const;

private:
    QCalendarWidget* calendar_;
    QDate today_;
};
