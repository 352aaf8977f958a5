#!/usr/bin/env bash
# Runs a command with a private accessibility stack: its own D-Bus session bus, the AT-SPI bus
# launcher (which starts the accessibility bus) and the AT-SPI registry. Needs DISPLAY (run it
# inside tests/support/x_session.sh). The command sees DBUS_SESSION_BUS_ADDRESS and
# AT_SPI_BUS_ADDRESS; its exit status is this script's. Everything started here is ended by its
# process id, and only that.
#
# Usage: at_session.sh COMMAND [ARG...]
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi
libexec=
for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/x86_64-linux-gnu/at-spi2-core; do
  [ -x "$dir/at-spi-bus-launcher" ] && { libexec=$dir; break; }
done
[ -n "$libexec" ] || { echo "$0: at-spi-bus-launcher not found (at-spi2-core)" >&2; exit 2; }
for tool in dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

scratch=$(mktemp -d /tmp/marbelin-at.XXXXXX)
bus_pid=
launcher_pid=
registry_pid=
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  stop "$registry_pid"
  stop "$launcher_pid"
  stop "$bus_pid"
  rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to five seconds for a name to be owned on a bus.
await_name() {
  local bus=$1 name=$2
  for _ in $(seq 100); do
    dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner "string:$name" 2>/dev/null | grep -q "boolean true" &&
      return 0
    sleep 0.05
  done
  echo "$0: $name did not appear" >&2
  return 1
}

export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The session bus, in the foreground so that its pid is ours.
mkfifo "$scratch/address"
dbus-daemon --session --nofork --print-address=3 3>"$scratch/address" >"$scratch/bus.log" 2>&1 &
bus_pid=$!
if ! read -r -t 10 address <"$scratch/address"; then
  echo "$0: the session bus did not start" >&2
  exit 2
fi
export DBUS_SESSION_BUS_ADDRESS=$address

# The launcher claims org.a11y.Bus and starts the accessibility bus at once.
"$libexec/at-spi-bus-launcher" --launch-immediately --a11y=1 >"$scratch/launcher.log" 2>&1 &
launcher_pid=$!
await_name "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus
a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | tr -d ' ')
# Not exported: Qt 6.4 connects to an accessibility bus named in AT_SPI_BUS_ADDRESS but never
# registers its application there. Clients ask org.a11y.Bus, as Qt does without it.

# The registry, started here rather than on demand so that it is ours to stop.
AT_SPI_BUS_ADDRESS=$a11y "$libexec/at-spi2-registryd" >"$scratch/registry.log" 2>&1 &
registry_pid=$!
await_name "$a11y" org.a11y.atspi.Registry

status=0
"$@" || status=$?
exit $status
