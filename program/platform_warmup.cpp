#include "platform_warmup.h"

#include <dlfcn.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

bool unset(const char* name)
{
    const char* value = std::getenv(name);
    return !value || !*value;
}

// Only what the environment says at a glance: an X display, no Wayland
// compositor, and nothing telling Qt to take another platform, input
// context or plugin folder.
bool looksLikeX11()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return !unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_PLUGIN_PATH")
           && (!platform || !*platform || std::strcmp(platform, "xcb") == 0)
           && (!session || std::strcmp(session, "wayland") != 0);
}

bool composeInputContext()
{
    const char* module = std::getenv("QT_IM_MODULE");
    return !module || !*module || std::strcmp(module, "compose") == 0;
}

void load(const char* file)
{
    // Kept open, as Qt keeps its plugins: Qt's own dlopen of the same file
    // then takes this handle.
    dlopen(file, RTLD_LAZY);
}

}  // namespace

PlatformWarmup::PlatformWarmup()
{
    if (!looksLikeX11())
        return;
    // One heap for every thread, set before the thread's first allocation.
    mallopt(M_ARENA_MAX, 1);
    const bool compose = composeInputContext();
    try {
        thread_ = std::thread([compose] {
            load(ZETRIX_QT_PLUGINS "/platforms/libqxcb.so");
            // The X11 platform's cursors load Xcursor by its name.
            load("libXcursor.so.1");
            if (compose)
                load(ZETRIX_QT_PLUGINS "/platforminputcontexts/libcomposeplatforminputcontextplugin.so");
        });
    } catch (const std::system_error&) {
        // No thread to be had: Qt loads them itself, as it would.
    }
}

PlatformWarmup::~PlatformWarmup()
{
    if (thread_.joinable())
        thread_.join();
}
