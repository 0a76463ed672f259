/*
 * Works out which display platforms would be tried, asks the probes about them in order and stops
 * at the first that can start; only when none can are the collected reasons joined into one line.
 * The decision sees the system solely through the DisplayProbes it is given. The real probes look
 * up the client libraries at run time, connect once and disconnect again.
 */
#include "display_check.h"

#include <dlfcn.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Loads a library's function without linking the library: where it is not
// installed, the platform that needs it cannot start either.
template <class Function>
Function* libraryFunction(const char* library, const char* name)
{
    // The handle is not closed, so the function returned stays valid. A missing library and a
    // missing symbol both give null.
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
}

bool canConnectX11(const std::string& display)
{
    using Connect = void*(const char*, int*);
    using HasError = int(void*);
    using Disconnect = void(void*);
    auto* connect = libraryFunction<Connect>("libxcb.so.1", "xcb_connect");
    auto* hasError = libraryFunction<HasError>("libxcb.so.1", "xcb_connection_has_error");
    auto* disconnect = libraryFunction<Disconnect>("libxcb.so.1", "xcb_disconnect");
    if (!connect || !hasError || !disconnect)
        return false;
    // With null, xcb_connect takes the display from DISPLAY. It returns a connection object even
    // when it fails, so a non-null result proves nothing until the error check has passed.
    void* connection = connect(display.empty() ? nullptr : display.c_str(), nullptr);
    const bool reached = connection && hasError(connection) == 0;
    if (connection)
        disconnect(connection);  // also frees a connection that failed
    return reached;
}

bool canConnectWayland(const std::string& socket)
{
    using Connect = void*(const char*);
    using Disconnect = void(void*);
    auto* connect = libraryFunction<Connect>("libwayland-client.so.0", "wl_display_connect");
    auto* disconnect = libraryFunction<Disconnect>("libwayland-client.so.0", "wl_display_disconnect");
    if (!connect || !disconnect)
        return false;
    // Unlike the X call, this one returns null on failure, so the pointer itself is the answer.
    void* display = connect(socket.empty() ? nullptr : socket.c_str());
    if (!display)
        return false;
    disconnect(display);
    return true;
}

// Drops empty entries and cuts each at its first colon: "xcb;;wayland:x" gives "xcb" and
// "wayland". Without a colon find returns npos and the whole entry is kept.
std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> parts;
    std::istringstream in(list);
    for (std::string part; std::getline(in, part, ';');)
        if (!part.empty())
            parts.push_back(part.substr(0, part.find(':')));  // "xcb:arguments"
    return parts;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

DisplayProbes systemDisplayProbes()
{
    return {[](const char* name) {
                // A std::string must not be built from null, so an unset variable becomes empty
                // and looks the same as one set to nothing.
                const char* value = std::getenv(name);
                return std::string(value ? value : "");
            },
            canConnectX11, canConnectWayland};
}

std::optional<std::string> displayProblem(const DisplayProbes& probes)
{
    const std::string platforms = probes.environment("QT_QPA_PLATFORM");
    const std::string x11 = probes.environment("DISPLAY");
    const std::string wayland = probes.environment("WAYLAND_DISPLAY");

    std::vector<std::string> tried;
    if (!platforms.empty()) {
        tried = split(platforms);
    } else {
        // The session type counts too, as a compositor may listen on the default socket with
        // WAYLAND_DISPLAY unset. X stays in the list as the last choice.
        if (!wayland.empty() || probes.environment("XDG_SESSION_TYPE") == "wayland")
            tried.push_back("wayland");
        tried.push_back("xcb");
    }

    std::vector<std::string> unreached;
    for (const std::string& platform : tried) {
        if (platform == "xcb") {
            // An empty DISPLAY fails here without a probe, which would take the empty name as the
            // default display.
            if (!x11.empty() && probes.x11Reachable(x11))
                return std::nullopt;
            // A prefix match, so variants such as "wayland-egl" are probed the same way.
            unreached.push_back(x11.empty() ? "DISPLAY is not set" : "the X display " + quoted(x11) + " cannot be reached");
        } else if (platform.rfind("wayland", 0) == 0) {
            if (probes.waylandReachable(wayland))
                return std::nullopt;
            unreached.push_back("the Wayland display " + quoted(wayland.empty() ? "wayland-0" : wayland)
                                + " cannot be reached");
        } else {
            // Ends the search with success even after earlier failures: "xcb;offscreen" without
            // DISPLAY reports no problem.
            return std::nullopt;
        }
    }
    std::string problem = "cannot open a display: ";
    if (platforms.empty() && x11.empty() && wayland.empty())
        return problem + "neither DISPLAY nor WAYLAND_DISPLAY is set";
    // Reasons keep the order of the attempts: with both displays unreachable and no platform list,
    // the Wayland reason comes first, then ", and " and the X one.
    for (std::size_t i = 0; i < unreached.size(); ++i)
        problem += (i ? ", and " : "") + unreached[i];
    if (!platforms.empty())
        problem += " (QT_QPA_PLATFORM=" + platforms + ")";
    return problem;
}
