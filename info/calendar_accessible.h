// What a screen reader is told about the month calendar's grid of days: each
// day by its full date in the calendar's language ("niedziela, 11 stycznia
// 2009"), each day-name cell by the day's full name, instead of Qt's bare
// day numbers under column numbers; and the today line is a text.
//
// Qt gives the grid no view or model of the program's own, so this reads
// Qt's private layout of QCalendarWidget: the view's object name, the model's
// header row and column, the week the first row shows, and Qt's numbering of
// a table's children. tests/info/tst_calendar_internals.cpp names each.
#pragma once

class QAccessibleInterface;
class QCalendarWidget;
class QObject;
class QString;

// The interface for the day grid of a QCalendarWidget (its child view named
// "qt_calendar_calendarview") and, as a text, for the month calendar's today
// line; null for any other object. The month calendar installs it with
// QAccessible::installFactory.
QAccessibleInterface* calendarAccessible(const QString& className, QObject* object);

// The date the calendar shows in its week (0 to 5, top to bottom) and day
// (0 to 6, from the calendar's first day of the week); invalid outside.
class QDate;
QDate dateInCalendarCell(const QCalendarWidget* calendar, int week, int day);
