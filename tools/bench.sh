#!/usr/bin/env bash
# Sets up, builds the benchmarks in build-bench (Release) and runs all of them: the engine on
# generated quizzes of 1,000 to 1,000,000 lines beside the I/O and scan floors, List Wrong into
# the window's list, start-up against a bare Qt window, and peak memory. Prints one table.
# Arguments go to the bench, e.g. --benchmark_repetitions=9 or --startup_runs=31.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh >&2

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/marbelin-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

mkdir -p build-bench
echo "Building the benchmarks (log: build-bench/build.log)..." >&2
if ! { cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release &&
       cmake --build build-bench --target marbelin_bench -j "$(nproc)"; } >build-bench/build.log 2>&1; then
  cat build-bench/build.log >&2
  echo "Building the benchmarks failed." >&2
  exit 1
fi

echo "Load now: $(cut -d' ' -f1-3 /proc/loadavg) (figures are steadier on an idle machine)" >&2
exec build-bench/bin/marbelin_bench --log=build-bench/report.txt "$@"
