# Sourced by the test runners that need an X server of their own: starts Xvfb
# at 96 dpi on the first free display it finds itself (no guessed number can
# meet another run's), logs into $session/xvfb.log, leaves its process in
# $server for the caller's clean-up and exports DISPLAY.
start_x_server() {
  exec 3>"$session/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 -dpi 96 >"$session/xvfb.log" 2>&1 &
  server=$!
  exec 3>&-
  local _
  for _ in $(seq 100); do
    [ -s "$session/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$session/display" ]; then
    cat "$session/xvfb.log" >&2
    echo "$(basename "$0"): Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n 1 "$session/display")"
}
