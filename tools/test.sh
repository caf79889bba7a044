#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Quorl with its tests and benchmarks, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --tests
jobs=${QUORL_JOBS:-$(nproc)}
# The tests are built with clang when it is installed (the set-up installs it): at the same
# level it compiles this tree in well under half the CPU time of GCC, whose precompiled headers
# are read whole by every compile. tools/run.sh builds the program with it too.
if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CC=clang CXX=clang++
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Test -DQUORL_PCH=ON -DQUORL_BUILD_TESTS=ON -DQUORL_BUILD_BENCH=ON
cmake --build build-test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
cd build-test
ctest --output-on-failure -j "$jobs" --timeout 300
