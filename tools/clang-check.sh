#!/usr/bin/env bash
# Builds every library, the frame included, with clang (no sanitizers, tests off) by building
# the fuzz targets' corpus-replay programs, which link them all. The program and the test
# build use clang where it is installed and gcc where it is not (and for the sanitizer runs);
# this checks the libraries build with clang whichever compiler a build folder was set up with
# (clang 14 of Debian 12 builds the fuzz targets).
# ccache keeps a second run cheap.
#
# Usage: tools/clang-check.sh [-j jobs] [build folder]   (defaults: 2 jobs, build-clang)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=2
while getopts "j:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-j jobs] [build folder]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=${1:-build-clang}

command -v clang++ >/dev/null || { echo "clang++ is not installed (tools/setup.sh --fuzz)" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Test \
  -DQUORL_BUILD_TESTS=OFF -DQUORL_BUILD_BENCH=OFF >/dev/null
targets=$(ls fuzz/*_fuzz.cpp | sed 's|fuzz/||; s|_fuzz.cpp||; s|^|fuzz_|')
cmake --build "$build" -j "$jobs" --target $targets
