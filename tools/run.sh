#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh run
# The program alone: the tests need tools this command does not install.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARBELIN_TESTS=OFF
cmake --build build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Built build/bin/marbelin, but there is no graphical session here (neither DISPLAY nor"
  echo "WAYLAND_DISPLAY is set). Run it from a desktop session, or under Xvfb: xvfb-run build/bin/marbelin"
  exit 1
fi
# In a Wayland session without an X server Qt needs its Wayland platform, or it aborts with
# "Reinstalling the application may fix this problem" (tools/setup.sh installs it).
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] &&
  ! dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q "install ok installed"; then
  echo "Built build/bin/marbelin, but this Wayland session has no X server (DISPLAY is not set)"
  echo "and Qt's Wayland platform is missing. Install it: sudo apt install qt6-wayland"
  exit 1
fi
exec build/bin/marbelin "$@"
