// fontconfig's start, the longest single step before the window can be
// built (it parses its configuration and maps its caches), run on a second
// thread while the QApplication is made; the fonts it finds are the same.
#pragma once

#include <thread>

class FontStart {
public:
    FontStart();
    // Waits for the thread: where the program ends before the window, it
    // waits no longer than fontconfig's start takes.
    ~FontStart();
    FontStart(const FontStart&) = delete;
    FontStart& operator=(const FontStart&) = delete;

    // Returns once fontconfig has started; call before Qt first asks it for
    // a font.
    void wait();

private:
    std::thread thread_;
};
