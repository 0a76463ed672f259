#include "font_start.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontStart::FontStart()
{
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt starts fontconfig itself, as it would.
    }
}

FontStart::~FontStart() { wait(); }

void FontStart::wait()
{
    if (thread_.joinable())
        thread_.join();
}
