// The one place where a failure leaving a handler is caught: every handler is
// connected through guarded(), so no exception ever reaches Qt's event loop.
#pragma once

#include <exception>
#include <new>
#include <utility>

#include "error_box.h"
#include "numeric.h"

template <class Handler>
auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&...) {
        try {
            handler();
        } catch (const std::exception& failure) {
            ShowErrorBox(failure);
        } catch (...) {
            ShowErrorBox(zetrix::Exception("Exception", u""));
        }
    };
}
