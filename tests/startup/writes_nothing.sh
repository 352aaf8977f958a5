#!/usr/bin/env bash
# A whole drill through the real program and its real open dialog, as a user does it, with a
# fresh home and fresh XDG folders: the dialog opened twice (cancelled after going to another
# folder, then to choose the quiz), questions answered, the window closed. Every file
# that appears anywhere under those folders, or beside the quiz, is listed, and any one fails the
# test. Run it inside tests/support/x_session.sh; with --wayland, inside wayland_session.sh
# there too, the keys then going to the compositor's window on the X server.
#
# Usage: writes_nothing.sh [--wayland] MARBELIN LANGUAGE
set -euo pipefail

wayland=
if [ "${1:-}" = "--wayland" ]; then
  wayland=1
  shift
fi
program=$1
language=$2
# The keys go to the X server: the compositor's window under Wayland.
keys_display=${MARBELIN_X_DISPLAY:-${DISPLAY:-}}

scratch=$(mktemp -d /tmp/marbelin-writes.XXXXXX)
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

home=$scratch/home
mkdir -p "$home/config" "$home/cache" "$home/data" "$home/state" "$scratch/quizzes" "$scratch/other"
printf 'Paris:Capital of France?\nRome:Capital of Italy?\nBerlin:Capital of Germany?\n' \
  >"$scratch/quizzes/capitals.txt"
touch "$scratch/started"
sleep 1 # file times in whole seconds on some file systems: later files are strictly newer

keys() { DISPLAY=$keys_display xdotool "$@"; }
type_text() { keys type --delay 20 "$1"; }
pause() { sleep "${1:-1}"; }

runtime=${XDG_RUNTIME_DIR:-$scratch/runtime}
mkdir -p "$runtime" && chmod 700 "$runtime"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data \
  XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$runtime LANGUAGE=$language LANG=C.UTF-8 \
  LC_ALL= QT_QPA_PLATFORMTHEME= "$program" >"$scratch/out.log" 2>&1 &
program_pid=$!

if [ -z "$wayland" ]; then
  window=
  for _ in $(seq 100); do
    window=$(keys search --pid "$program_pid" --onlyvisible 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window"; cat "$scratch/out.log"; exit 1; }
  keys windowactivate --sync "$window" 2>/dev/null || true
fi
pause 2

# Open Quiz File: to another folder, then cancelled; then again, the quiz typed as a path into
# the dialog's name field.
keys key ctrl+o
pause 2
type_text "$scratch/other/"
keys key Return
pause 1
keys key Escape
pause 1
keys key ctrl+o
pause 2
type_text "$scratch/quizzes/capitals.txt"
keys key Return
pause 2
# Start, then two answers, one right and one wrong, and the next question.
keys key ctrl+o
pause 1
type_text "Paris"
keys key Return
pause 0.5
keys key ctrl+n
type_text "Lyon"
keys key Return
pause 0.5
keys key ctrl+l
pause 0.5
kill -0 "$program_pid" 2>/dev/null || { echo "the program ended early"; cat "$scratch/out.log"; exit 1; }

# The window, closed as the window manager or compositor closes it.
if [ -z "$wayland" ]; then
  keys key alt+F4
else
  kill -TERM "$program_pid"
fi
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "the window did not close"
  exit 1
fi
wait "$program_pid" || true
program_pid=

appeared=$(find "$scratch" -newer "$scratch/started" ! -type d ! -name out.log | sort)
if [ -n "$appeared" ]; then
  echo "written during the drill:"
  echo "$appeared"
  exit 1
fi
echo "nothing written under $home or beside the quiz"
