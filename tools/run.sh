#!/usr/bin/env bash
# Sets up what building and running need, builds the program and starts it. Without a display
# the program itself says what is missing and how to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh run
# The program alone: the tests need tools this command does not install.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARBELIN_TESTS=OFF
cmake --build build
exec build/bin/marbelin "$@"
