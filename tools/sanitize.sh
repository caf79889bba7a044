#!/usr/bin/env bash
# Builds Quorl with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test
# suite (the fuzz corpora included). Any sanitizer report fails the test that caused it.
#
# With -t it builds with ThreadSanitizer instead (build-tsan) and runs the test programs whose
# code starts and stops threads (the inputs, the tidal-stream and active-waypoint threads, the
# catalogue, wreck and Olex threads, the frame's start-up and shut-down). Any report, any
# failed test, fails the run; the reports are kept in the log folder (-o, default
# build-tsan/tsan-logs), one file per process (the program started by the start-up tests
# writes its own).
#
# Debian's Qt is not built for ThreadSanitizer: the hand-offs ordered by Qt's own locks and
# event queue (a message posted by an input thread and read on the main thread) are reported
# as races when the tests run against it. Build a ThreadSanitizer QtCore once with
# tools/tsan-qt.sh and name its library folder with -q; the run checks that it is the QtCore
# loaded. tools/tsan-suppressions.txt holds the few reports left that lie wholly inside glibc
# or Qt, each with its reason.
#
# Usage: tools/sanitize.sh [-j jobs] [ctest arguments...]   (default jobs: 2; others may share
#        the machine), e.g. tools/sanitize.sh -j 3 -R Buzzer
#        tools/sanitize.sh -t [-q qt-library-folder] [-o log-folder] [-j jobs] [test programs...]
#        e.g. tools/sanitize.sh -t -q /tmp/qt-tsan/build/lib/x86_64-linux-gnu -j 3
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=2
thread=0
qtlib=""
logs=""
# Its own options first; the first other argument and all after it are ctest's (-R Buzzer)
# or, with -t, the test programs.
while [ $# -gt 0 ]; do
  case $1 in
    -j|-q|-o)
      [ $# -ge 2 ] || { echo "$0: $1 needs a value" >&2; exit 2; }
      case $1 in -j) jobs=$2 ;; -q) qtlib=$2 ;; -o) logs=$2 ;; esac
      shift 2 ;;
    -t) thread=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done

if [ "$thread" = 1 ]; then
  bash tools/setup.sh --tests
  build=build-tsan
  programs=("$@")
  if [ ${#programs[@]} -eq 0 ]; then
    programs=(platform_tests platform_qt_tests foundation_tests foundation_qt_tests geodesy_tests
              instruments_tests instruments_qt_tests tides_tests tides_qt_tests routes_tests
              routes_qt_tests charts_tests charts_qt_tests duzoduzoz_tests overlays_tests
              overlays_qt_tests gridlane_tests notifex_tests zadov_tests app_tests)
  fi
  export QT_QPA_PLATFORM=offscreen
  # The build itself runs tools built with the tool (app's general information pictures are
  # drawn by one on Qt's thread pool): they load the same QtCore as the tests, or every hand-off
  # of Debian's pool is a report and the build stops.
  if [ -n "$qtlib" ]; then
    qtlib=$(cd "$qtlib" && pwd)
    export LD_LIBRARY_PATH="$qtlib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  else
    echo "warning: no ThreadSanitizer QtCore (-q): Qt's own hand-offs will be reported as races" >&2
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORL_SANITIZE=thread \
    -DQUORL_BUILD_TESTS=ON -DQUORL_BUILD_BENCH=OFF >/dev/null
  # The start-up tests start the program itself: build it too.
  cmake --build "$build" -j "$jobs" --target "${programs[@]}" quorl

  logs=${logs:-$build/tsan-logs}
  mkdir -p "$logs"
  logs=$(cd "$logs" && pwd)
  rm -f "$logs"/*.tsan.* "$logs"/*.out
  # die_after_fork=0: the start-up tests start the program through QProcess, whose vfork-style
  # start the tool takes for a fork of the multi-threaded test process. They also run in a
  # process of their own, so the rest of app_tests never shares a process with such a start.
  base="die_after_fork=0 second_deadlock_stack=1 history_size=4"
  base="$base suppressions=$PWD/tools/tsan-suppressions.txt"

  failed=0
  run() {  # name, executable, gtest filter
    local name=$1 exe=$2 filter=$3 rc=0 libs
    libs=$(ldd "$exe")
    if [ -n "$qtlib" ] && [[ $libs == *libQt6Core* ]] && [[ $libs != *"$qtlib/libQt6Core"* ]]; then
      echo "error: $exe does not load the QtCore of $qtlib" >&2
      exit 1
    fi
    # GCC links the tool's runtime as libtsan.so.2, clang into the program itself: a clang
    # build against a GCC-built QtCore carries two runtimes, and the run crashes or misses
    # reports. Build both with the same compiler (tools/tsan-qt.sh uses GCC).
    if [[ $libs == *libQt6Core* ]] && [[ $libs == *libtsan.so* ]] && nm -D --defined-only "$exe" | grep -q " __tsan_init$"; then
      echo "error: $exe has its own ThreadSanitizer runtime and its QtCore loads libtsan.so: two runtimes" >&2
      exit 1
    fi
    (cd "$(dirname "$exe")" && TSAN_OPTIONS="$base log_path=$logs/$name.tsan" \
      "$exe" --gtest_filter="$filter" >"$logs/$name.out" 2>&1) || rc=$?
    local reports
    reports=$(cat "$logs/$name".tsan.* 2>/dev/null | grep -c "^WARNING: ThreadSanitizer" || true)
    echo "$name: exit $rc, $reports reports, $(grep -E '^\[  (PASSED|FAILED)  \] [0-9]' "$logs/$name.out" | tr '\n' ' ')"
    if [ "$rc" != 0 ] || [ "$reports" != 0 ]; then failed=1; fi
  }
  for p in "${programs[@]}"; do
    exe=$(find "$PWD/$build" -name "$p" -type f -perm -u+x | head -n 1)
    if [ -z "$exe" ]; then echo "error: no test program $p" >&2; exit 1; fi
    if [ "$p" = app_tests ]; then
      run app_tests "$exe" "-Startup.*"
      run app_tests-startup "$exe" "Startup.*"
    else
      run "$p" "$exe" "*"
    fi
  done
  [ "$failed" = 0 ] && echo "ThreadSanitizer: no report" || echo "ThreadSanitizer: see $logs"
  exit "$failed"
fi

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
