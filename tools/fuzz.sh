#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer)
# and runs each from its committed corpus for FUZZ_SECONDS (60 by default), as many side by side
# as there are processors (FUZZ_JOBS), each for its full time. New inputs go to a
# scratch folder, never into the repository. Fails when a target finds a fault; the input that
# made it fail is kept in $build/findings/ and printed in base64, so that a run on a CI machine
# leaves its reproducer in the log (replay it with: base64 -d >input; $build/bin/fuzz_TARGET input).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMARBELIN_FUZZ=ON -DMARBELIN_GUI=OFF >/dev/null
cmake --build "$build" --target fuzz_loader fuzz_str_to_int fuzz_drill fuzz_delimited fuzz_kvtml \
  fuzz_deck_import fuzz_direction fuzz_zip fuzz_odf_sheet fuzz_xlsx fuzz_cards fuzz_anki

# The accessible text interfaces need the window's code and Qt: a second build with the window.
gui_build=${FUZZ_GUI_BUILD_DIR:-build-fuzz-gui}
CC=clang CXX=clang++ cmake -S . -B "$gui_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMARBELIN_FUZZ=ON -DMARBELIN_GUI=ON >/dev/null
cmake --build "$gui_build" --target fuzz_accessible_text

scratch=$(mktemp -d /tmp/marbelin-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
# One target: runs it, then writes what it found to $scratch/$target.report and its verdict to
# $scratch/$target.status, so that targets can run side by side and report in order.
run_target() {
  local target=$1
  mkdir -p "$scratch/$target"
  local log="$scratch/$target.log" report="$scratch/$target.report"
  local bin=$build/bin result
  local extra=()
  local envs=(QT_QPA_PLATFORM=offscreen)
  # A target with a dictionary (the words of its file format) is guided by it.
  [ -f "fuzz/$target.dict" ] && extra=(-dict="fuzz/$target.dict")
  # Qt keeps what it allocates for the application until exit; every input has a time limit, so
  # a text call that does not return is a finding.
  [ "$target" = accessible_text ] && {
    bin=$gui_build/bin
    extra=(-detect_leaks=0 -timeout=10)
    envs+=(ASAN_OPTIONS=detect_leaks=0)
  }
  : >"$report"
  if env "${envs[@]}" "$bin/fuzz_$target" "${extra[@]}" -max_total_time="$seconds" \
      -print_final_stats=1 \
      -artifact_prefix="$scratch/$target-" "$scratch/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    result=passed
  else
    result=FAILED
    tail -n 40 "$log" >>"$report"
    local findings input kept
    findings="$(cd "$build" && pwd)/findings"
    mkdir -p "$findings"
    for input in "$scratch/$target-"*; do
      [ -f "$input" ] || continue
      kept="$findings/$(basename "$input")"
      cp "$input" "$kept"
      echo "fuzz_$target: failing input kept in $kept; its bytes in base64:" >>"$report"
      base64 "$input" >>"$report"
    done
  fi
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$target: $result, ${runs:-?} executions in ${seconds} s" >>"$report"
  echo "$result" >"$scratch/$target.status"
}

# As many targets at a time as there are processors: each still runs its full time.
targets=(loader str_to_int drill delimited kvtml deck_import direction zip odf_sheet xlsx cards anki
  accessible_text)
parallel=${FUZZ_JOBS:-$(nproc)}
running=0
for target in "${targets[@]}"; do
  if ((running >= parallel)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
wait || true

status=0
for target in "${targets[@]}"; do
  cat "$scratch/$target.report"
  [ "$(cat "$scratch/$target.status" 2>/dev/null)" = passed ] || status=1
done
exit $status
