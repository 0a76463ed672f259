// The one place where a failure leaving a handler is caught: every handler is
// connected through guarded(), so no exception ever reaches Qt's event loop.
// While a handler runs, its control is the clicked control: the boxes open
// over its window and CloseMainWindow closes that window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <exception>
#include <new>
#include <utility>

#include "error_box.h"
#include "numeric.h"

// The control whose handler is running, else null.
QWidget* clickedControl();

// Makes a control the clicked one for as long as it lives.
class Clicked {
public:
    explicit Clicked(QWidget* control);
    ~Clicked();
    Clicked(const Clicked&) = delete;
    Clicked& operator=(const Clicked&) = delete;

private:
    QPointer<QWidget> before_;
};

template <class Handler>
auto guarded(QWidget* control, Handler handler)
{
    return [control = QPointer<QWidget>(control), handler = std::move(handler)](auto&&...) {
        const Clicked clicked(control);
        try {
            handler();
        } catch (const std::exception& failure) {
            ShowErrorBox(failure);
        } catch (...) {
            ShowErrorBox(zetrix::Exception("Exception", u""));
        }
    };
}
