// Whether Qt will find a display to open, asked before the QApplication is
// made: Qt aborts the process (a core dump) when no platform it tries can
// start, so the program looks first and ends with a clear line instead.
#pragma once

#include <functional>
#include <optional>
#include <string>

struct DisplayProbes {
    // The value of an environment variable; empty when it is not set.
    std::function<std::string(const char* name)> environment;
    // Whether an X server accepts a connection to the display named so
    // (empty: the default, as the X library takes it).
    std::function<bool(const std::string& display)> x11Reachable;
    // Whether a Wayland compositor accepts a connection on the socket named
    // so (empty: the default).
    std::function<bool(const std::string& socket)> waylandReachable;
};

// The real environment, X library and Wayland client library; a library that
// is not installed reaches nothing.
DisplayProbes systemDisplayProbes();

// Null when one of the platforms Qt will try can start: those QT_QPA_PLATFORM
// lists (";" between them) or, when it is unset, Wayland where the session
// names it and X. A platform without a display of its own (offscreen, vnc,
// ...) is taken to start. Otherwise the problem, in one line without the
// program's name.
std::optional<std::string> displayProblem(const DisplayProbes& probes);
