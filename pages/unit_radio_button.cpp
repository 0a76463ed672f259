#include "unit_radio_button.h"

UnitRadioButton::UnitRadioButton(QWidget* parent) : QRadioButton(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this, &UnitRadioButton::syncTabStops);
}

bool UnitRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void UnitRadioButton::syncTabStops()
{
    if (!parentWidget())
        return;
    for (auto* sibling : parentWidget()->findChildren<UnitRadioButton*>(Qt::FindDirectChildrenOnly))
        sibling->setFocusPolicy(sibling->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
