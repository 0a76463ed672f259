# shellcheck shell=bash
# Sourced by the start-up benchmarks. start_session_bus FOLDER starts a
# private session bus, as a desktop has one (without it GTK and Qt look for
# one and give up), writes its address in FOLDER, exports
# DBUS_SESSION_BUS_ADDRESS and sets bus_pid for the caller to stop it.
start_session_bus() {
  : >"$1/bus.addr"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$1/bus.addr" >/dev/null 2>&1 &
  bus_pid=$!
  for _ in $(seq 100); do [ -s "$1/bus.addr" ] && break; sleep 0.05; done
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$1/bus.addr")
  export DBUS_SESSION_BUS_ADDRESS
}
