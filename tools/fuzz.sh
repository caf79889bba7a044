#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each for a while from its committed corpus. New inputs go to a scratch corpus
# (build-fuzz/corpus/<target>), never into the committed one; a crash leaves its input in
# build-fuzz/findings/<target>/. Minimise a finding with
#   build-fuzz/fuzz/fuzz_<target> -minimize_crash=1 -runs=100000 <crash file>
# then commit the small input to fuzz/corpus/<target>/ and fix the reader with a test.
# A target with a dictionary of its format's keywords (fuzz/<target>.dict) runs with it.
#
# Usage: tools/fuzz.sh [-t seconds per target] [-j parallel targets] [target ...]
# Defaults: 60 seconds, 2 targets at a time, every target.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
parallel=2
while getopts "t:j:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) echo "usage: $0 [-t seconds] [-j parallel] [target ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

bash tools/setup.sh --fuzz
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORL_FUZZ=ON -DQUORL_SANITIZE=address,undefined \
  -DQUORL_BUILD_TESTS=OFF -DQUORL_BUILD_BENCH=OFF >/dev/null

if [ $# -eq 0 ]; then
  set -- $(ls fuzz/*_fuzz.cpp | sed 's|fuzz/||; s|_fuzz.cpp||')
fi
cmake --build "$build" -j "$parallel" --target $(printf 'fuzz_%s ' "$@")

export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
log="$build/fuzz-summary.txt"
: >"$log"

run_one() {
  local name=$1 scratch="$build/corpus/$1" findings="$build/findings/$1/"
  mkdir -p "$scratch" "$findings"
  local status=0 dict=()
  if [ -f "fuzz/$name.dict" ]; then dict=(-dict="fuzz/$name.dict"); fi
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -max_len=65536 -artifact_prefix="$findings" -print_final_stats=1 "${dict[@]}" \
    "$scratch" "fuzz/corpus/$name" >"$build/fuzz-$name.log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$name.log" | grep -o '[0-9]*$' | tail -1)
  local found cov
  found=$(ls "$findings" | wc -l)
  cov=$(grep -o 'cov: [0-9]*' "$build/fuzz-$name.log" | grep -o '[0-9]*$' | tail -1 || true)
  printf '%-14s runs %10s  findings %s  exit %s  cov %s\n' "$name" "${runs:-?}" "$found" "$status" "${cov:-?}" >>"$log"
}
export -f run_one
export build seconds log
printf '%s\n' "$@" | xargs -P "$parallel" -I{} bash -c 'run_one {}'

echo "--- summary ($seconds s per target)"
sort "$log"
awk '{r+=$3; f+=$5} END {printf "total runs %d, findings %d\n", r, f}' "$log"
