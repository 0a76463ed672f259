/*
 * Builds accessibility objects for the calendar's table view in two layers: a grid object for the
 * view and small cell objects it creates when a client first asks for them. Requests arrive at the
 * factory function at the end, which picks the grid, a plain text object or null. The grid turns
 * positions, screen points and focus into child numbers and keeps the cells it has made. Cells
 * store only their view and place, so names, dates and states are worked out from the live
 * calendar on each call. Grid and cells share one date calculation, which also serves callers
 * outside.
 */
#include "calendar_accessible.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QDate>
#include <QHash>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPointer>
#include <QTableView>

namespace {

constexpr int weekRows = 6;
constexpr int daysPerWeek = 7;

QCalendarWidget* calendarOf(const QTableView* view)
{
    // Only the direct parent is tried, so a table nested deeper, or one in another kind of widget,
    // gives null.
    return view ? qobject_cast<QCalendarWidget*>(view->parentWidget()) : nullptr;
}

Qt::DayOfWeek dayInColumn(const QCalendarWidget* calendar, int column)
{
    // Qt numbers days from Monday = 1 to Sunday = 7, so the sum is made zero-based before
    // wrapping. With Sunday first, column 0 gives (7 - 1 + 0) % 7 + 1 = 7, Sunday, and column 1
    // gives 7 % 7 + 1 = 1, Monday.
    return Qt::DayOfWeek((int(calendar->firstDayOfWeek()) - 1 + column) % daysPerWeek + 1);
}

// One place of the grid. Qt counts a table's children with a header row and
// a header column in front (both hidden here), and its focus and selection
// events name the children that way, so the cells are counted the same way:
// (row + 1) * (columns + 1) + column + 1.
class DayCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    DayCell(QTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    // The guarded pointer turns null when the view is destroyed, so a cell that outlives its view
    // reports itself invalid instead of reading freed memory.
    bool isValid() const override { return view_ && view_->model() && calendarOf(view_); }
    // A cell has no QObject behind it, so Qt cannot tie its lifetime to one; the grid's destructor
    // has to release it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    // Reads the model, so state and isSelected check isValid before calling it. With one day-name
    // row shown, rows -1 and 0 are column headers and row 1 is the first week.
    QAccessible::Role role() const override
    {
        if (row_ - headerRows() < 0)
            return QAccessible::ColumnHeader;
        return column_ - headerColumns() < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        const QCalendarWidget* calendar = calendarOf(view_);
        const QLocale locale = calendar->locale();
        const int week = row_ - headerRows(), day = column_ - headerColumns();
        // Neither the week-number column nor the hidden header row has a name to give. This comes
        // before the day-name case because row -1 also makes week negative.
        if (day < 0 || row_ < 0)
            return QString();
        if (week < 0)
            return locale.dayName(dayInColumn(calendar, day), QLocale::LongFormat);
        return locale.toString(dateInCalendarCell(calendar, week, day), QLocale::LongFormat);
    }

    QRect rect() const override
    {
        if (!isValid() || row_ < 0 || column_ < 0)
            return {};
        QRect r = view_->visualRect(view_->model()->index(row_, column_));
        if (r.isNull())
            return r;
        // visualRect answers in viewport coordinates, so the viewport's offset inside the view is
        // added first and the view's screen position after it; accessibility clients expect screen
        // coordinates.
        r.translate(view_->viewport()->mapTo(view_, QPoint(0, 0)));
        return r.translated(view_->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // The hidden header places still count as children, so they must answer, but as invisible.
        if (!isValid() || row_ < 0 || column_ < 0) {
            state.invisible = true;
            return state;
        }
        state.invisible = !view_->isVisible();
        if (role() == QAccessible::Cell) {
            state.selectable = true;
            state.focusable = true;
            state.selected = isSelected();
            state.focused = view_->hasFocus() && view_->currentIndex() == index();
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters because the class has two bases: the address of the second differs from
        // that of the object, and a void pointer cannot be adjusted later.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // Compares dates instead of asking the view's selection model, so the answer follows the
    // calendar's selected date even when another month is shown.
    bool isSelected() const override
    {
        return isValid() && role() == QAccessible::Cell
               && calendarOf(view_)->selectedDate()
                      == dateInCalendarCell(calendarOf(view_), row_ - headerRows(), column_ - headerColumns());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex index() const { return view_->model()->index(row_, column_); }
    // The day-name row and the week-number column, when shown, come first.
    int headerRows() const { return view_->model()->rowCount() - weekRows; }
    int headerColumns() const { return view_->model()->columnCount() - daysPerWeek; }

    QPointer<QTableView> view_;
    int row_;     // -1: the hidden header row
    int column_;  // -1: the hidden header column
};

class DayGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DayGrid(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    // Cells are registered with Qt under ids, and deleting by id both frees the cell and drops its
    // registration.
    ~DayGrid() override
    {
        for (QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // A name set on the view itself wins; otherwise the grid borrows the calendar's name.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && view()->accessibleName().isEmpty())
            return calendarOf(view()) ? calendarOf(view())->accessibleName() : QString();
        return QAccessibleWidget::text(t);
    }

    // With seven rows and seven columns this is 8 * 8 = 64, hidden headers included.
    int childCount() const override { return (rows() + 1) * (columns() + 1); }

    // Returns the same object for a number on each call, since clients hold on to cells and
    // compare them. With seven columns, number 17 becomes row 17 / 8 - 1 = 1 and column 17 % 8 - 1
    // = 0.
    QAccessibleInterface* child(int logical) const override
    {
        if (logical < 0 || logical >= childCount())
            return nullptr;
        if (auto found = cells_.constFind(logical); found != cells_.constEnd())
            return QAccessible::accessibleInterface(*found);
        const int row = logical / (columns() + 1) - 1, column = logical % (columns() + 1) - 1;
        auto* cell = new DayCell(view(), row, column);
        cells_.insert(logical, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    // Searches only the cells made so far; an interface that did not come from child gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Takes model rows and columns, so the hidden headers cannot be reached here, only through
    // child.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rows() || column < 0 || column >= columns())
            return nullptr;
        return child((row + 1) * (columns() + 1) + column + 1);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    // Visits the whole grid, creating cells not yet made. The 42 dates shown are all different, so
    // the list holds one cell at most, and none when the selected date is out of view.
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> found;
        for (int row = 0; row < rows(); ++row)
            for (int column = 0; column < columns(); ++column)
                if (auto* cell = cellAt(row, column); cell && cell->tableCellInterface()->isSelected())
                    found << cell;
        return found;
    }
    QString columnDescription(int column) const override
    {
        const QCalendarWidget* calendar = calendarOf(view());
        // With week numbers shown there are eight columns, so column 0 gives -1 and an empty
        // description.
        const int day = column - (columns() - daysPerWeek);
        return calendar && day >= 0 ? calendar->locale().dayName(dayInColumn(calendar, day), QLocale::LongFormat)
                                    : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QTableView* view() const { return static_cast<QTableView*>(object()); }
    int rows() const { return view()->model() ? view()->model()->rowCount() : 0; }
    int columns() const { return view()->model() ? view()->model()->columnCount() : 0; }

    // Maps child number to Qt's id for the cell. It is mutable because the const lookups fill it
    // on demand.
    mutable QHash<int, QAccessible::Id> cells_;
};

}  // namespace

QDate dateInCalendarCell(const QCalendarWidget* calendar, int week, int day)
{
    if (!calendar || week < 0 || week >= weekRows || day < 0 || day >= daysPerWeek)
        return {};
    // The grid opens with the week of the 1st, or the week before when the
    // 1st falls on the first day of the week: Qt always shows a day of the
    // month before.
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    // Counts the days shown before the 1st; adding seven keeps the remainder from going negative.
    // January 2009 began on a Thursday, so with Monday first lead is (4 - 1 + 7) % 7 = 3 and the
    // grid opens on 29 December.
    int lead = (first.dayOfWeek() - int(calendar->firstDayOfWeek()) + daysPerWeek) % daysPerWeek;
    if (lead == 0)
        lead = daysPerWeek;
    // Continuing that example, week 1, day 6 adds 7 + 6 - 3 = 10 days and gives 11 January.
    return first.addDays(qint64(week) * daysPerWeek + day - lead);
}

QAccessibleInterface* calendarAccessible(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->objectName() == QLatin1String("TodayLine"))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    auto* view = qobject_cast<QTableView*>(object);
    // The name alone is not enough: the parent must be a calendar too, since the cells take their
    // dates from it. Null lets Qt go on to its other factories.
    if (!view || view->objectName() != QLatin1String("qt_calendar_calendarview") || !calendarOf(view))
        return nullptr;
    return new DayGrid(view);
}
