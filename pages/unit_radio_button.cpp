#include "unit_radio_button.h"

UnitRadioButton::UnitRadioButton(QWidget* parent) : QRadioButton(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this, &UnitRadioButton::syncTabStops);
}

bool UnitRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void UnitRadioButton::focusInEvent(QFocusEvent* event)
{
    // Qt makes a radio button that gets the focus its group's Tab stop even
    // when it is not chosen (a press released elsewhere, an arrow key over
    // unchosen buttons); the chosen one stays the only stop.
    QRadioButton::focusInEvent(event);
    syncTabStops();
}

void UnitRadioButton::syncTabStops()
{
    if (!parentWidget())
        return;
    for (auto* sibling : parentWidget()->findChildren<UnitRadioButton*>(Qt::FindDirectChildrenOnly))
        sibling->setFocusPolicy(sibling->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
