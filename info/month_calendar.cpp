#include "month_calendar.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QTimer>

#include <algorithm>

#include "calendar_accessible.h"
#include "look.h"

namespace {

// The day the calendar is stored with; it opens on it whatever today is.
QDate storedDate() { return QDate(2009, 1, 11); }

MonthCalendar::Clock& calendarClock()
{
    static MonthCalendar::Clock now = [] { return QDateTime::currentDateTime(); };
    return now;
}

// After midnight by this much, so that a timer that fires a little early
// still finds the new day.
constexpr int pastMidnightMsecs = 50;
constexpr int longestWaitMsecs = 60 * 60 * 1000;

void drawTodayCircle(QPainter* painter, const QRectF& box)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::red, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(box);
    painter->restore();
}

// Qt's calendar with today's cell circled: the page's calendar marks today
// with a circle, which Qt's does not.
class TodayMarkingCalendar : public QCalendarWidget {
public:
    TodayMarkingCalendar(QDate today, QWidget* parent) : QCalendarWidget(parent), today_(today) {}

    void setToday(QDate today)
    {
        today_ = today;
        updateCells();
    }

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override
    {
        QCalendarWidget::paintCell(painter, rect, date);
        if (date != today_)
            return;
        const qreal height = qMax(rect.height() - 3, 4);
        const qreal width = qMin<qreal>(rect.width() - 3, 2.5 * height);
        drawTodayCircle(painter, QRectF(rect.center().x() + 0.5 - width / 2, rect.top() + 1.5, width, height));
    }

private:
    QDate today_;
};

// The line at the calendar's foot: a small circle and today's date. A click
// on it brings today into view and selects it.
class TodayLine : public QWidget {
public:
    TodayLine(QCalendarWidget* calendar, QDate today, QString text, QWidget* parent)
        : QWidget(parent), calendar_(calendar), today_(today), text_(std::move(text))
    {
        setObjectName(QStringLiteral("TodayLine"));
        setAccessibleName(text_);
        fitHeight();
    }

    QSize sizeHint() const override { return {circleWidth() + fontMetrics().horizontalAdvance(text_) + 8, height()}; }

    void setToday(QDate today, QString text)
    {
        today_ = today;
        text_ = std::move(text);
        setAccessibleName(text_);
        update();
    }

protected:
    // The window's font is set after the page is built.
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            fitHeight();
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        drawTodayCircle(&painter, QRectF(4.5, 1.5, circleWidth() - 3, height() - 3));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(rect().adjusted(circleWidth() + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            calendar_->setSelectedDate(today_);
    }

private:
    void fitHeight() { setFixedHeight(fontMetrics().height() + 2); }
    int circleWidth() const { return 2 * height(); }

    QCalendarWidget* calendar_;
    QDate today_;
    QString text_;
};

// Qt's calendar leaves its arrows nameless and its month and year buttons
// named by what they show; a screen reader then says "button" alone.
void nameCalendarParts(QCalendarWidget* calendar)
{
    const std::pair<const char*, const char16_t*> names[] = {
        {"qt_calendar_prevmonth", u"Poprzedni miesiąc"},
        {"qt_calendar_nextmonth", u"Następny miesiąc"},
        {"qt_calendar_yearedit", u"Rok"},
    };
    for (const auto& [part, name] : names)
        if (auto* widget = calendar->findChild<QWidget*>(QLatin1String(part)))
            widget->setAccessibleName(QString::fromUtf16(name));
    if (auto* month = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_monthbutton")))
        month->setAccessibleDescription(QStringLiteral("Miesiąc"));
    if (auto* year = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_yearbutton")))
        year->setAccessibleDescription(QStringLiteral("Rok"));
    calendar->setAccessibleName(QStringLiteral("Kalendarz"));
}

// The calendar is used with the mouse: none of its parts is a Tab stop.
void keepOutOfTabChain(QWidget* widget)
{
    QList<QWidget*> parts = widget->findChildren<QWidget*>();
    parts.prepend(widget);
    for (QWidget* part : parts)
        if (part->focusPolicy() & Qt::TabFocus)
            part->setFocusPolicy(part->focusPolicy() & Qt::ClickFocus ? Qt::ClickFocus : Qt::NoFocus);
}

}  // namespace

void MonthCalendar::setClock(Clock now) { calendarClock() = std::move(now); }

void MonthCalendar::setTodaySource(TodaySource source)
{
    calendarClock() = [source = std::move(source)] { return QDateTime(source(), QTime(12, 0)); };
}

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent), today_(calendarClock()().date())
{
    // What screen readers hear of the calendar and how it looks, once, before
    // the first calendar is built.
    static const bool registered = [] {
        QAccessible::installFactory(calendarAccessible);
        look::keepSystemTextColours(QCalendarWidget::staticMetaObject);
        look::keepSystemTextColours(MonthCalendar::staticMetaObject);
        return true;
    }();
    Q_UNUSED(registered);
    calendar_ = new TodayMarkingCalendar(today_, this);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setSelectionMode(QCalendarWidget::SingleSelection);
    calendar_->setDateEditEnabled(false);
    // Saturdays and Sundays look like every other day.
    calendar_->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    calendar_->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    // Qt keeps a row at least 20 pixels high, so six weeks and the today line
    // would not fit the stored height.
    if (auto* view = calendar_->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
        view->verticalHeader()->setMinimumSectionSize(14);
    calendar_->setSelectedDate(storedDate());
    nameCalendarParts(calendar_);

    line_ = new TodayLine(calendar_, today_, todayText(), this);
    placeParts();

    keepOutOfTabChain(this);

    midnight_ = new QTimer(this);
    midnight_->setSingleShot(true);
    connect(midnight_, &QTimer::timeout, this, &MonthCalendar::lookAtClock);
    midnight_->start(msecsToNextLook());
}

int MonthCalendar::msecsToNextLook() const
{
    const QDateTime now = calendarClock()();
    const qint64 toMidnight = now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
    return int(std::clamp<qint64>(toMidnight + pastMidnightMsecs, 0, longestWaitMsecs));
}

void MonthCalendar::lookAtClock()
{
    const QDate now = calendarClock()().date();
    if (now != today_) {
        today_ = now;
        static_cast<TodayMarkingCalendar*>(calendar_)->setToday(today_);
        static_cast<TodayLine*>(line_)->setToday(today_, todayText());
    }
    midnight_->start(msecsToNextLook());
}

bool MonthCalendar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    // The today line's height follows its font.
    case QEvent::LayoutRequest:
        placeParts();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The parts are placed by hand, as a column would place them: a layout would
// ask Qt's calendar for its size, which measures every cell, before the first
// frame; the stored size is what the calendar gets.
void MonthCalendar::placeParts()
{
    const int lineHeight = line_->height();
    calendar_->setGeometry(0, 0, width(), height() - lineHeight);
    line_->setGeometry(0, height() - lineHeight, width(), lineHeight);
}

QCalendarWidget* MonthCalendar::calendar() const { return calendar_; }

QDate MonthCalendar::today() const { return today_; }

QString MonthCalendar::todayText() const
{
    return QStringLiteral("Dzisiaj: ") + locale().toString(today_, QLocale::ShortFormat);
}
