#!/usr/bin/env bash
# Renders the window in the drill stage, offscreen, to docs/screenshot.png: the sample quiz in
# tools/screenshot/ opened, two questions answered, the wrong one listed. The same window with
# its areas outlined and numbered, as the README lists them, goes to docs/screenshot-areas.png.
# Usage: tools/screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target marbelin-screenshot
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/marbelin-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p docs
"$build/bin/marbelin-screenshot" tools/screenshot/quiz.txt docs/screenshot.png
echo "Wrote docs/screenshot.png"
"$build/bin/marbelin-screenshot" --annotate tools/screenshot/quiz.txt docs/screenshot-areas.png
echo "Wrote docs/screenshot-areas.png"
