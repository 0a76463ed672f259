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

exec 3>"$session/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 -dpi 96 >"$session/xvfb.log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$session/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$session/display" ]; then
  cat "$session/xvfb.log" >&2
  echo "on_a11y_bus.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$session/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Not exec: the servers are stopped when the test ends.
"$@"
