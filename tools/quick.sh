#!/usr/bin/env bash
# The quick loop while working on the code: builds the normal build and runs ctest on it, with
# no set-up, no sanitizer build and no fuzzing (tools/test.sh does all of those). Arguments go
# to ctest; without any, every test runs except the slow ones and the packaging ones.
#
#   bash tools/quick.sh                 # everything but -L 'slow|package|install'
#   bash tools/quick.sh -L window       # one label: window, x11, drive, accessibility, artwork, ...
#   bash tools/quick.sh -R '^checker\.' # by name
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/marbelin-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARBELIN_TESTS=ON
cmake --build build
if [ $# -eq 0 ]; then
  set -- -LE 'slow|package|install'
fi
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
