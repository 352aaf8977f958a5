#!/usr/bin/env bash
# Runs a command as a client of a private Wayland compositor: Weston with its X11 backend, whose
# output is a window on the X server this script is given (run it inside
# tests/support/x_session.sh). Weston turns the X server's key events, from xdotool for example,
# into Wayland key events for its focused client. The command runs with WAYLAND_DISPLAY and its
# own XDG_RUNTIME_DIR, without DISPLAY; the X display stays reachable as MARBELIN_X_DISPLAY, for
# the tools that send the keys. Its exit status is this script's. Everything started here is
# ended by its process id, and only that.
#
# Usage: wayland_session.sh COMMAND [ARG...]
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi
[ -n "${DISPLAY:-}" ] || { echo "$0: needs an X server (run it inside x_session.sh)" >&2; exit 2; }
command -v weston >/dev/null || { echo "$0: weston is not installed" >&2; exit 2; }

scratch=$(mktemp -d /tmp/marbelin-wl.XXXXXX)
chmod 700 "$scratch"
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# The kiosk shell shows one client at a time, full size and with the keyboard focus, and starts
# no panel or on-screen keyboard of its own. Num Lock starts on, as on most desktops.
cat >"$scratch/weston.ini" <<INI
[core]
idle-time=0
[keyboard]
numlock-on=true
INI
export XDG_RUNTIME_DIR=$scratch
socket=wayland-marbelin
weston --backend=x11-backend.so --shell=kiosk-shell.so --config="$scratch/weston.ini" \
  --socket="$socket" --width=1024 --height=768 >"$scratch/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
  [ -S "$scratch/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$scratch/$socket" ]; then
  echo "$0: weston did not start" >&2
  cat "$scratch/weston.log" >&2
  exit 2
fi

status=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" MARBELIN_X_DISPLAY="$DISPLAY" "$@" || status=$?
if [ $status -ne 0 ]; then
  echo "--- weston's log:" >&2
  cat "$scratch/weston.log" >&2
fi
exit $status
