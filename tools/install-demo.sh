#!/usr/bin/env bash
# Installs the demonstration data into a folder that plays drive C: (QUORL_DRIVE_C), so that a
# first start shows a chart: the demo chart goes where the chart catalogue looks for charts,
# "MyCharts/Charts/<chart set>/<chart number>.GTX", and the IGRF coefficients, from which
# magnetic headings are computed, into "MyData/Magnetic Variation". Files already there are
# left alone, so a user's own charts and settings in that folder are never overwritten.
#
#   bash tools/install-demo.sh DRIVE_FOLDER [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
drive="${1:?usage: install-demo.sh DRIVE_FOLDER [BUILD_DIR]}"

install_once() {  # source, destination
  if [ ! -e "$2" ]; then
    mkdir -p "$(dirname "$2")"
    cp "$1" "$2.part" && mv "$2.part" "$2"
  fi
}

install_once "$here/demo-chart/SOLENT-0.GTX" "$drive/MyCharts/Charts/SOLENT/SOLENT-0.GTX"
install_once "$here/igrf/IGRF13.COF" "$drive/MyData/Magnetic Variation/IGRF13.COF"
