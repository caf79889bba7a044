#!/usr/bin/env bash
# Builds Quorl with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test
# suite (the fuzz corpora included). Any sanitizer report fails the test that caused it.
#
# Usage: tools/sanitize.sh [-j jobs] [ctest arguments...]   (default jobs: 2; others may share
# the machine), e.g. tools/sanitize.sh -j 3 -R Buzzer
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=2
while getopts "j:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-j jobs] [ctest arguments...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

bash tools/setup.sh --tests
build=build-sanitize
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORL_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fno-sanitize-recover=undefined \
  -DQUORL_BUILD_TESTS=ON -DQUORL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Leaks fail the test too: the suite runs without any leak suppressed, Qt's included.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 900 "$@"
