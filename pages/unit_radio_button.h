// A radio button of a unit group. Clicking anywhere on its rectangle chooses
// it. The group (its siblings of this class, in layout order) has one Tab
// stop: the chosen button, or the first one while none is chosen. The arrow
// keys choose the next (Down, Right) or previous (Up, Left) button of the
// group, wrapping round at its ends; Enter chooses nothing, whatever the
// desktop counts among the keys that press a button.
#pragma once

#include <QList>
#include <QRadioButton>

#include "accessibility.h"

class UnitRadioButton : public QRadioButton, public UnitGroupMember {
    Q_OBJECT

public:
    explicit UnitRadioButton(QWidget* parent = nullptr);

    // This button's group in layout order, itself included.
    QList<UnitRadioButton*> group() const;
    // The same group, as the screen reader reads it.
    QList<QAbstractButton*> unitGroup() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void syncTabStops();
};
