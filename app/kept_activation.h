// What a modal box puts back when it closes: the window that was active and
// the control that had the focus. Qt does not re-activate a window after a
// box on every platform (offscreen does not), so the boxes do it themselves.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "guard.h"

class KeptActivation {
public:
    KeptActivation()
        : window_(QApplication::activeWindow()),
          focus_(QApplication::focusWidget() ? QApplication::focusWidget()
                                             : window_ ? window_->focusWidget() : nullptr)
    {
    }

    QWidget* window() const { return window_; }

    // The window a box opens over: the active one, or the clicked control's
    // where none is active (a Wayland compositor need not have activated it
    // yet). A box without one would open at the screen's corner on Wayland,
    // where only a parent places it.
    QWidget* owner() const
    {
        if (window_)
            return window_.data();
        QWidget* clicked = clickedControl();
        return clicked && clicked->window()->isVisible() ? clicked->window() : nullptr;
    }

    void restore() const
    {
        if (window_)
            window_->activateWindow();
        if (focus_)
            focus_->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};
