#!/usr/bin/env bash
# Runs a window test as a program runs while a screen reader listens: a
# private X server, a session bus and the AT-SPI bus of its own, Qt's X11
# platform with its bridge to that bus switched on, and nothing of the
# caller's desktop. No screen reader itself: the test hears what Qt would
# tell one.
#
#   tests/screen_reader/on_a11y_bus.sh COMMAND...
set -euo pipefail

session=$(mktemp -d "${TMPDIR:-/tmp}/zetrix-a11y.XXXXXX")
server= bus= launcher=
clean_up() {
  [ -z "$launcher" ] || kill "$launcher" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  [ -z "$bus" ] || kill "$bus" 2>/dev/null || true
  rm -rf "$session"
}
trap clean_up EXIT
chmod 700 "$session"
mkdir -p "$session/config" "$session/cache" "$session/data" "$session/runtime"
chmod 700 "$session/runtime"
export HOME=$session XDG_CONFIG_HOME=$session/config XDG_CACHE_HOME=$session/cache \
  XDG_DATA_HOME=$session/data XDG_RUNTIME_DIR=$session/runtime
unset QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION \
  DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
export GSETTINGS_BACKEND=memory

bus_line=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 \
  --address="unix:path=$session/runtime/bus")
bus=$(sed -n 2p <<<"$bus_line")
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus_line")

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$session/at-spi.log" 2>&1 &
launcher=$!
for _ in $(seq 200); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
    string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
  kill -0 "$launcher" 2>/dev/null || break
  sleep 0.05
done

# shellcheck source=../support/private_x.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/private_x.sh"
start_x_server
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Not exec: the servers are stopped when the test ends.
"$@"
