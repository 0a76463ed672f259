#include "guard.h"

namespace {

QPointer<QWidget>& clicked()
{
    static QPointer<QWidget> control;
    return control;
}

}  // namespace

QWidget* clickedControl() { return clicked(); }

// Nested: a handler that runs while another waits in its box.
Clicked::Clicked(QWidget* control) : before_(clicked()) { clicked() = control; }

Clicked::~Clicked() { clicked() = before_; }
