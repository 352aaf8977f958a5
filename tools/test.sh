#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, the same tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/marbelin-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARBELIN_TESTS=ON
cmake --build build
# The checks that nothing is written mostly wait (for the window, the dialog, the typed keys), so
# they run apart, three to a core.
waiting='^startup[.]writes_nothing[.]'
ctest --test-dir build --output-on-failure -j "$jobs" -E "$waiting"
ctest --test-dir build --output-on-failure -j "$((jobs * 3))" -R "$waiting"

echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARBELIN_SANITIZE=ON -DMARBELIN_TESTS=ON
cmake --build build-sanitize
# Without the package, the installation and the runs that look for files written: they check
# how the normal build is packed and installed and what it writes to disk, which the sanitizers
# do not change (the file checks, 26 runs of 15 s each, are mostly waiting).
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE 'package|install' \
  -E "$waiting"

echo "== fuzz targets"
bash tools/fuzz.sh
