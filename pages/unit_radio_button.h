// A radio button of a unit group. Clicking anywhere on its rectangle chooses
// it, and only the chosen button of its group (its siblings of this class) is
// a Tab stop; with none chosen, Tab passes over the group.
#pragma once

#include <QRadioButton>

class UnitRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit UnitRadioButton(QWidget* parent = nullptr);

protected:
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void syncTabStops();
};
