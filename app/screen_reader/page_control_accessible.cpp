/*
 * Stands in for Qt's own accessible objects of a QTabWidget's tab row and page stack. The factory
 * at the end picks the class; the row then makes an object for a tab when first asked for it and
 * keeps its id, while the stack answers with its current page alone. Tabs keep no copy of their
 * text or state but read the tab bar on each call. Beside this, a handler of page changes reports
 * the new child and drops the accessible objects of the page that left the front.
 */
#include "page_control_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <vector>

namespace {

// One tab of the row: a page tab, chosen by pressing it.
class PageTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTab(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The pointer travels as void*, so it must be cast to the action base first: with two
        // bases, that part lies at another address than the object itself.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // The object may outlive its tab. With five tabs index 4 is valid; once one is removed, 4 < 4
    // fails. A destroyed bar leaves the QPointer null.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    // A tab is no QObject, which is why the row has to register and delete these objects by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name: {
            const QString name = bar_->accessibleTabName(index_);
            // A name set for accessibility wins; otherwise the shortcut mark is dropped, so
            // "&Pole" is read as "Pole".
            return name.isEmpty() ? QString(bar_->tabText(index_)).remove(u'&') : name;
        }
        case QAccessible::Description: return bar_->tabToolTip(index_);
        default: return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = bar_->tabRect(index_);
        // Only the corner needs mapping to the screen: a tab at (60, 0) in a bar at (100, 200) is
        // reported at (160, 200) with its size unchanged.
        return QRect(bar_->mapToGlobal(tab.topLeft()), tab.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = index_ == bar_->currentIndex();
        // The keyboard focus belongs to the whole bar, so the tab in front is reported as having
        // it.
        state.focused = state.selected && bar_->hasFocus();
        state.disabled = !bar_->isTabEnabled(index_);
        state.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && isValid())
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

// The tab row. Its children are its tabs by index, as Qt's own events number
// them.
class PageTabRow : public QAccessibleWidget {
public:
    explicit PageTabRow(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~PageTabRow() override
    {
        // Qt can't tie these objects to the life of a QObject, so they are deleted here. A zero
        // marks a tab nobody asked for.
        for (QAccessible::Id id : tabs_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    // Read as the tab in front, as Qt's own tab row is.
    QString text(QAccessible::Text kind) const override
    {
        // With no tabs the current index is -1 and this is null, hence the empty name below.
        QAccessibleInterface* front = child(bar()->currentIndex());
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return front ? front->text(QAccessible::Name) : QString();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return bar()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        // Slots are filled on demand: a first request for index 3 makes four slots, of which three
        // stay 0. Later requests return the same object, which the pointer comparison in
        // indexOfChild() relies on.
        if (tabs_.size() <= std::size_t(index))
            tabs_.resize(index + 1, 0);
        if (!tabs_[index])
            tabs_[index] = QAccessible::registerAccessibleInterface(new PageTab(bar(), index));
        return QAccessible::accessibleInterface(tabs_[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; child && i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Off the tabs tabAt() gives -1, which child() turns into null.
        return child(bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y))));
    }

    QAccessibleInterface* focusChild() const override
    {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }

private:
    // The cast holds because the factory makes this class only for the class name QTabBar.
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }
    // Ids by position, not by tab: after tabs move, a slot describes whichever tab now has its
    // index. Mutable because the const child() fills it.
    mutable std::vector<QAccessible::Id> tabs_;
};

// The pages' stack, holding the page in front alone.
class FrontPage : public QAccessibleWidget {
public:
    explicit FrontPage(QStackedWidget* stack) : QAccessibleWidget(stack, QAccessible::LayeredPane) {}

    int childCount() const override { return stack()->currentWidget() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QWidget* page = stack()->currentWidget();
        // Qt keeps the page's interface itself, so nothing is stored here, and a page whose
        // interface was dropped gets a new one on the next request.
        return index == 0 && page ? QAccessible::queryAccessibleInterface(page) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the widget behind the interface, so no interface has to be made for the answer.
        return child && stack()->currentWidget() && child->object() == stack()->currentWidget() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* page = child(0);
        return page && page->rect().contains(x, y) ? page : nullptr;
    }

private:
    QStackedWidget* stack() const { return static_cast<QStackedWidget*>(widget()); }
};

}  // namespace

void meetPagesAfresh(QTabWidget* pages)
{
    // The lambda keeps the page last in front between calls, starting with the one current now, so
    // the pages should be in place before this is called. It is a QPointer because that page may
    // be deleted meanwhile. Call this once for each page control, as each call adds another
    // connection.
    QObject::connect(pages, &QTabWidget::currentChanged, pages,
                     [pages, front = QPointer<QWidget>(pages->currentWidget())](int) mutable {
                         // Without a screen reader nothing was read, and
                         // making interfaces only to drop them would leave
                         // Qt's cache a little larger every time.
                         if (!QAccessible::isActive()) {
                             // Still kept up to date, so that if a screen reader starts later, the
                             // next change drops the right page.
                             front = pages->currentWidget();
                             return;
                         }
                         // The stack's one child is another page.
                         if (auto* stack = pages->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                             QAccessibleEvent reordered(stack, QAccessible::ObjectReorder);
                             QAccessible::updateAccessibility(&reordered);
                         }
                         // Telling Orca that each control of the page in
                         // front is shown instead is not enough: its review
                         // of the page still finds nothing.
                         if (front && front != pages->currentWidget()) {
                             // The search goes through all levels but leaves out the page itself,
                             // which is therefore added.
                             QList<QWidget*> left = front->findChildren<QWidget*>();
                             left.prepend(front);
                             for (QWidget* widget : left)
                                 if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
                                     QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
                         }
                         // Must come last, since the steps above need the page that was left.
                         front = pages->currentWidget();
                     });
}

QAccessibleInterface* pageControlAccessible(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // A tab bar or stack outside a QTabWidget gets null here, which leaves it to Qt's other
    // factories and its own classes.
    if (!widget || !qobject_cast<QTabWidget*>(widget->parentWidget()))
        return nullptr;
    if (className == QLatin1String("QTabBar"))
        return new PageTabRow(static_cast<QTabBar*>(widget));
    if (className == QLatin1String("QStackedWidget"))
        return new FrontPage(static_cast<QStackedWidget*>(widget));
    return nullptr;
}
