#include "page_keys.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace pageKeys {
namespace {

// A page's widgets that can take the focus, in the order of the focus chain
// (which runs once round the whole window, starting after the page).
QList<QWidget*> focusableIn(QWidget* page)
{
    QList<QWidget*> found;
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            found.append(w);
    return found;
}

void step(QTabWidget* pages, int by)
{
    const int count = pages->count();
    if (count > 0)
        pages->setCurrentIndex((pages->currentIndex() + by + count) % count);
}

}  // namespace

void orderTabStops(QTabWidget* pages)
{
    QList<QWidget*> order;
    if (auto* row = pages->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
        order.append(row);
    for (int i = 0; i < pages->count(); ++i)
        order += focusableIn(pages->widget(i));
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void addPageShortcuts(QWidget* window, QTabWidget* pages)
{
    // X delivers Ctrl+Shift+Tab as Backtab; Qt's shortcut map also matches it
    // against Shift+Tab, so one sequence of each direction is enough.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), window);
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), window);
    QObject::connect(next, &QShortcut::activated, pages, [pages] { step(pages, +1); });
    QObject::connect(previous, &QShortcut::activated, pages, [pages] { step(pages, -1); });
}

QWidget* firstTabStop(QWidget* page)
{
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled()
            && w->isVisibleTo(page) && !w->focusProxy())
            return w;
    return nullptr;
}

void focusFirstControlOnPageChange(QTabWidget* pages)
{
    // Inside currentChanged the focus is in the new page exactly when it was
    // in the page left: Qt has just moved it to the page's remembered child.
    QObject::connect(pages, &QTabWidget::currentChanged, pages, [pages](int index) {
        QWidget* page = pages->widget(index);
        QWidget* focus = QApplication::focusWidget();
        if (!page || !focus || !page->isAncestorOf(focus))
            return;
        if (QWidget* first = firstTabStop(page))
            first->setFocus(Qt::TabFocusReason);
    });
}

}  // namespace pageKeys
