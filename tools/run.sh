#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Built build/bin/marbelin, but there is no graphical session here (neither DISPLAY nor"
  echo "WAYLAND_DISPLAY is set). Run it from a desktop session, or under Xvfb: xvfb-run build/bin/marbelin"
  exit 1
fi
exec build/bin/marbelin
