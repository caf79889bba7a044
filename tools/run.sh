#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Quorl and starts it on its demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DQUORL_BUILD_TESTS=OFF -DQUORL_BUILD_BENCH=OFF
cmake --build build --target quorl
# Unless the user has chosen a drive of their own, the demo data folder plays drive C:.
if [ -z "${QUORL_DRIVE_C:-}" ]; then
  export QUORL_DRIVE_C="$PWD/build/demo-drive"
  mkdir -p "$QUORL_DRIVE_C"
  if [ -x tools/install-demo.sh ]; then bash tools/install-demo.sh "$QUORL_DRIVE_C" build; fi
fi
exec build/app/quorl "$@"
