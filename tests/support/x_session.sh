#!/usr/bin/env bash
# Runs a command inside a private X session: a fresh Xvfb on a free display, and openbox as its
# window manager (without one, Qt's windows are never activated and keyboard focus goes
# nowhere). The command sees DISPLAY; its exit status is this script's. Everything started here
# is ended by its process id, and only that.
#
# Usage: x_session.sh [--size WxH] COMMAND [ARG...]
set -euo pipefail

size=1024x768
if [ "${1:-}" = "--size" ]; then
  size=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [--size WxH] COMMAND [ARG...]" >&2
  exit 2
fi
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

scratch=$(mktemp -d /tmp/marbelin-x.XXXXXX)
xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the fd given: no race with other
# sessions running at the same time (ctest -j).
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$scratch/display" \
  >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! read -r -t 10 number <"$scratch/display"; then
  echo "$0: Xvfb did not start" >&2
  cat "$scratch/xvfb.log" >&2
  exit 2
fi
export DISPLAY=":$number"

# The window manager is up once it has claimed the root window. On a loaded machine its first
# connection can fail; try it three times before giving up.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for attempt in 1 2 3; do
  openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 150); do
    wm_up && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  wm_up && break
  kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  wm_pid=
done
if ! wm_up; then
  echo "$0: openbox did not start" >&2
  cat "$scratch/openbox.log" >&2
  exit 2
fi

status=0
"$@" || status=$?
exit $status
