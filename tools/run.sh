#!/usr/bin/env bash
# Builds Quorl when something changed and starts it on its demo data, with the demo voyage
# replayed to the program's simulation input so that the own vessel moves on start.
#
#   bash tools/run.sh [--demo solent|milford] [program arguments]
#
# Two demos: "solent" (the default), the western Solent with the Isle of Wight, and "milford",
# the coast from Fishguard Bay round St Davids Head to Milford Haven, where the built-in tide
# data have their standard port and tidal diamond, so that the tide curve and the tidal streams
# show. QUORL_DEMO=milford chooses it as well as --demo milford. QUORL_DEMO_FEED=off starts the
# program on its own inputs (serial ports, UDP, TCP) without the demo voyage. The feed stops
# when the program stops.
set -euo pipefail
cd "$(dirname "$0")/.."

demo="${QUORL_DEMO:-solent}"
chosen="${QUORL_DEMO:+yes}"
if [ "${1:-}" = "--demo" ]; then
  demo="${2:?--demo needs solent or milford}"
  chosen=yes
  shift 2
fi
case "$demo" in
  solent) voyage=build/demo/demo-voyage.nmea chart=SOLENT/SOLENT-0.GTX ;;
  milford) voyage=build/demo/milford-voyage.nmea chart=MILFORD/MILFORD-0.GTX ;;
  *) echo "run.sh: no demo $demo (solent or milford)" >&2; exit 2 ;;
esac

# When the build folder is set up, building is all it takes (and nothing when it is current);
# the package check and the configure step run only on a fresh checkout or when that fails.
if ! { [ -f build/build.ninja ] && cmake --build build --target quorl demo_voyage demodatabases >/dev/null; }; then
  bash tools/setup.sh
  # After an update that added classes with signals, Qt's generated moc lists of an existing
  # build can miss them and the link fails; they are generated again from scratch.
  find build -maxdepth 4 -type d -name '*_autogen' -prune -exec rm -rf {} + 2>/dev/null || true
  # The program alone, optimised, with line tables instead of full debug information (see the
  # Run build type in CMakeLists.txt); mold links when installed.
  # A new build folder is compiled by clang (the set-up installs it): GCC needs well over twice
  # its CPU time for this tree. A compiler named in CC/CXX is kept, and a folder already set up
  # keeps the compiler it was set up with.
  if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
    export CC=clang CXX=clang++
  fi
  # The precompiled headers halve clang's time; GCC, which reads them whole in every compile,
  # is a fifth faster without them.
  pch=OFF
  case "${CXX:-}" in *clang*) pch=ON ;; esac
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Run -DQUORL_PCH=$pch -DQUORL_BUILD_TESTS=OFF -DQUORL_BUILD_BENCH=OFF
  cmake --build build --target quorl demo_voyage demodatabases
fi

# The demo data goes into the program's data folder (the folder that plays drive C:,
# $QUORL_DRIVE_C, by default ~/Quorl) while that folder holds no charts, or when a demo chosen
# by name has its chart missing there (the second demo tried after the first).
drive="${QUORL_DRIVE_C:-$HOME/Quorl}"
mkdir -p "$drive"
if [ -z "$(find "$drive/MyCharts/Charts" -type f -iname '*.gtx' -print -quit 2>/dev/null)" ] ||
   { [ -n "$chosen" ] && [ ! -e "$drive/MyCharts/Charts/$chart" ]; }; then
  bash tools/install-demo.sh "$drive" build "$demo"
fi
# A data folder set up before its folders were confirmed is confirmed too: the demo starts
# without asking for its folders.
bash tools/confirm-folders.sh "$drive"

if [ "${QUORL_DEMO_FEED:-on}" = "off" ]; then
  exec build/app/quorl "$@"
fi

build/app/quorl --simulation "$@" &
program=$!
bash tools/demo-feed/play.sh "$voyage" 1954 "$program" &
feed=$!
trap 'kill "$feed" 2>/dev/null || true' EXIT
trap 'kill "$program" 2>/dev/null || true' INT TERM
status=0
wait "$program" || status=$?
exit "$status"
