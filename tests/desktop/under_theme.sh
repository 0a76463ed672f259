#!/usr/bin/env bash
# Runs a window test under a desktop's platform theme, as a user's session
# would hand it to the program, and under nothing else of the caller's
# desktop: a home, configuration and runtime folder of its own, and for the
# GTK theme a private X server, since GTK will not start without a display.
#
#   tests/desktop/under_theme.sh THEME PLUGIN_DIR COMMAND...
#
# THEME: gnome (Qt's own GNOME theme), gtk3 and gtk3-dark (the GTK theme with
# Adwaita and Adwaita dark), kde-dark (the KDE theme, Plasma's own where it
# is installed, with Breeze Dark). PLUGIN_DIR: Qt's plugin folder, where a
# theme that is a plugin must be, or the run would quietly fall back to
# Qt's generic theme.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
theme=$1 plugins=$2
shift 2

needs_plugin() {
  if ! ls "$plugins/platformthemes/$1" >/dev/null 2>&1; then
    echo "under_theme.sh: no $1 in $plugins/platformthemes: the $theme theme is not installed" >&2
    exit 1
  fi
}

session=$(mktemp -d "${TMPDIR:-/tmp}/zetrix-theme.XXXXXX")
server= bus=
clean_up() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  [ -z "$bus" ] || kill "$bus" 2>/dev/null || true
  rm -rf "$session"
}
trap clean_up EXIT
chmod 700 "$session"
mkdir -p "$session/config" "$session/cache" "$session/data" "$session/runtime" "$session/config-dirs"
chmod 700 "$session/runtime"
export HOME=$session XDG_CONFIG_HOME=$session/config XDG_CACHE_HOME=$session/cache \
  XDG_DATA_HOME=$session/data XDG_RUNTIME_DIR=$session/runtime XDG_CONFIG_DIRS=$session/config-dirs
unset GTK_THEME GDK_BACKEND KDE_FULL_SESSION KDE_SESSION_VERSION QT_STYLE_OVERRIDE \
  XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION DISPLAY WAYLAND_DISPLAY
export GSETTINGS_BACKEND=memory

# A session bus of its own: the KDE theme listens on one for the desktop's
# changes, and the caller's may have a screen reader's bus switched on.
bus_line=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 \
  --address="unix:path=$session/runtime/bus")
bus=$(sed -n 2p <<<"$bus_line")
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus_line")

# shellcheck source=../support/private_x.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/private_x.sh"

case $theme in
  gnome)
    start_x_server
    export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gnome ;;
  gtk3 | gtk3-dark)
    needs_plugin libqgtk3.so
    start_x_server
    export QT_QPA_PLATFORMTHEME=gtk3 GDK_BACKEND=x11
    if [ "$theme" = gtk3-dark ]; then export GTK_THEME=Adwaita:dark; else export GTK_THEME=Adwaita; fi ;;
  kde-dark)
    cp "$here/kdeglobals" "$XDG_CONFIG_HOME/kdeglobals"
    start_x_server
    export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true XDG_CURRENT_DESKTOP=KDE ;;
  *)
    echo "under_theme.sh: no theme $theme" >&2
    exit 2 ;;
esac

# Not exec: the X server goes when the test has ended.
"$@"
