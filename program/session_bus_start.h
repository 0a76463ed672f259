// The session bus connected on a second thread. On the X11 and Wayland
// platforms Qt's bridge to screen readers connects to the session bus when
// the window's first control is made, and the main thread waits for the
// bus's answers; made as soon as Qt has chosen its platform, the connection
// is ready by then, while the main thread reads the font database. Qt keeps
// the one connection it would have made.
#pragma once

#include <thread>

class SessionBusStart {
public:
    // After the QApplication: connects only where Qt's bridge will, and only
    // to a bus named in the environment (starting a bus is Qt's to decide).
    SessionBusStart();
    ~SessionBusStart();
    SessionBusStart(const SessionBusStart&) = delete;
    SessionBusStart& operator=(const SessionBusStart&) = delete;

private:
    std::thread thread_;
};
