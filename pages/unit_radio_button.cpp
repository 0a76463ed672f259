#include "unit_radio_button.h"

#include <QKeyEvent>

UnitRadioButton::UnitRadioButton(QWidget* parent) : QRadioButton(parent)
{
    // The buttons are built in layout order, so the first one built is the
    // group's stop until a later sibling changes it.
    syncTabStops();
    connect(this, &QAbstractButton::toggled, this, &UnitRadioButton::syncTabStops);
}

QList<UnitRadioButton*> UnitRadioButton::group() const
{
    if (!parentWidget())
        return {const_cast<UnitRadioButton*>(this)};
    return parentWidget()->findChildren<UnitRadioButton*>(Qt::FindDirectChildrenOnly);
}

QList<QAbstractButton*> UnitRadioButton::unitGroup() const
{
    const QList<UnitRadioButton*> buttons = group();
    return {buttons.begin(), buttons.end()};
}

bool UnitRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void UnitRadioButton::focusInEvent(QFocusEvent* event)
{
    // Qt makes a radio button that gets the focus its group's Tab stop even
    // when it is not chosen (a press released elsewhere); the group keeps
    // its one stop.
    QRadioButton::focusInEvent(event);
    syncTabStops();
}

namespace {

// GNOME's platform themes count Enter among the keys that press a button;
// a unit is chosen by Space, a click or an arrow alone, on every desktop.
bool isEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

}  // namespace

void UnitRadioButton::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up:
    case Qt::Key_Left: step = -1; break;
    default: break;
    }
    const QList<UnitRadioButton*> buttons = group();
    if (step == 0 || buttons.size() < 2 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Layout order, not the buttons' places on the screen: the area page
    // lays its group out in two columns.
    const qsizetype here = buttons.indexOf(this);
    UnitRadioButton* next = buttons[(here + step + buttons.size()) % buttons.size()];
    next->setFocus(Qt::TabFocusReason);
    if (!next->isChecked())
        next->click();
    event->accept();
}

void UnitRadioButton::keyReleaseEvent(QKeyEvent* event)
{
    if (isEnter(event))
        QWidget::keyReleaseEvent(event);
    else
        QRadioButton::keyReleaseEvent(event);
}

void UnitRadioButton::syncTabStops()
{
    const QList<UnitRadioButton*> buttons = group();
    UnitRadioButton* stop = buttons.isEmpty() ? nullptr : buttons.front();
    for (auto* button : buttons)
        if (button->isChecked())
            stop = button;
    for (auto* button : buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}
