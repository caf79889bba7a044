#!/usr/bin/env bash
# Builds Quorl when something changed and starts it on its demo data, with the demo voyage
# replayed to the program's simulation input so that the own vessel moves on start.
#
#   bash tools/run.sh [program arguments]
#
# QUORL_DEMO_FEED=off starts the program on its own inputs (serial ports, UDP, TCP) without
# the demo voyage. The feed stops when the program stops.
set -euo pipefail
cd "$(dirname "$0")/.."

# When the build folder is set up, building is all it takes (and nothing when it is current);
# the package check and the configure step run only on a fresh checkout or when that fails.
if ! { [ -f build/build.ninja ] && cmake --build build --target quorl demo_voyage >/dev/null; }; then
  bash tools/setup.sh
  # After an update that added classes with signals, Qt's generated moc lists of an existing
  # build can miss them and the link fails; they are generated again from scratch.
  find build -maxdepth 4 -type d -name '*_autogen' -prune -exec rm -rf {} + 2>/dev/null || true
  cmake -S . -B build -G Ninja -DQUORL_BUILD_TESTS=OFF -DQUORL_BUILD_BENCH=OFF
  cmake --build build --target quorl demo_voyage
fi

# The demo data goes into the program's data folder (the folder that plays drive C:,
# $QUORL_DRIVE_C, by default ~/Quorl) only while that folder holds no charts.
drive="${QUORL_DRIVE_C:-$HOME/Quorl}"
mkdir -p "$drive"
if [ -z "$(find "$drive/MyCharts/Charts" -type f -iname '*.gtx' -print -quit 2>/dev/null)" ]; then
  bash tools/install-demo.sh "$drive" build
fi

if [ "${QUORL_DEMO_FEED:-on}" = "off" ]; then
  exec build/app/quorl "$@"
fi

build/app/quorl --simulation "$@" &
program=$!
bash tools/demo-feed/play.sh build/demo/demo-voyage.nmea 1954 "$program" &
feed=$!
trap 'kill "$feed" 2>/dev/null || true' EXIT
trap 'kill "$program" 2>/dev/null || true' INT TERM
status=0
wait "$program" || status=$?
exit "$status"
