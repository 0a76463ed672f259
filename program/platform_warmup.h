// The X11 platform plugin, the Xcursor library it loads and the compose
// input context, which Qt would load while the QApplication is made, read in on a second thread from the start
// of the program, so that the dynamic loader maps and relocates their
// libraries meanwhile; when Qt then loads them, it finds them loaded.
//
// It is a guess from the display variables alone, made before Qt chooses its
// platform: Qt still makes the choice. Where the guess is wrong (Qt starts
// another platform, or reads its plugins from elsewhere), the thread's time
// and the loaded libraries' pages are all it cost; nothing of them is run.
#pragma once

#include <thread>

class PlatformWarmup {
public:
    PlatformWarmup();
    ~PlatformWarmup();
    PlatformWarmup(const PlatformWarmup&) = delete;
    PlatformWarmup& operator=(const PlatformWarmup&) = delete;

private:
    std::thread thread_;
};
