#!/usr/bin/env bash
# Installs the demonstration data into a folder that plays drive C: (QUORL_DRIVE_C), so that a
# first start shows a chart: the demo chart goes where the chart catalogue looks for charts,
# "MyCharts/Charts/<chart set>/<chart number>.GTX", and the IGRF coefficients, from which
# magnetic headings are computed, into "MyData/Magnetic Variation". With the program's build
# folder, the demo's waypoint, route and boundary databases are made current too (only where
# the data folder holds none of their kind). Files already there are left alone, so a user's
# own charts, databases and settings in that folder are never overwritten. The folders it fills
# are confirmed as the program's folder choosers confirm them (tools/confirm-folders.sh), so
# that the program's start asks for neither.
#
#   bash tools/install-demo.sh DRIVE_FOLDER [BUILD_DIR] [solent|milford]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
drive="${1:?usage: install-demo.sh DRIVE_FOLDER [BUILD_DIR] [solent|milford]}"
build="${2:-}"
demo="${3:-solent}"

install_once() {  # source, destination
  if [ ! -e "$2" ]; then
    mkdir -p "$(dirname "$2")"
    cp "$1" "$2.part" && mv "$2.part" "$2"
  fi
}

case "$demo" in
  solent) install_once "$here/demo-chart/SOLENT-0.GTX" "$drive/MyCharts/Charts/SOLENT/SOLENT-0.GTX" ;;
  milford) install_once "$here/demo-chart/MILFORD-0.GTX" "$drive/MyCharts/Charts/MILFORD/MILFORD-0.GTX" ;;
  *) echo "install-demo.sh: no demo $demo (solent or milford)" >&2; exit 2 ;;
esac
install_once "$here/igrf/IGRF13.COF" "$drive/MyData/Magnetic Variation/IGRF13.COF"
bash "$here/confirm-folders.sh" "$drive"

if [ -n "$build" ] && [ -x "$build/tools/demo-databases/demodatabases" ]; then
  QUORL_DRIVE_C="$drive" "$build/tools/demo-databases/demodatabases" "$build/app/quorl" "$demo"
fi
