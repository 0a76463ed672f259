#include "session_bus_start.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <system_error>

namespace {

// The platforms whose integration builds Qt's AT-SPI bridge.
bool bridgeConnectsToTheBus()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

SessionBusStart::SessionBusStart()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !bridgeConnectsToTheBus())
        return;
    try {
        thread_ = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt connects when it needs the bus, as it would.
    }
}

SessionBusStart::~SessionBusStart()
{
    if (thread_.joinable())
        thread_.join();
}
