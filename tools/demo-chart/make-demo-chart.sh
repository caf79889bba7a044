#!/usr/bin/env bash
# Makes a demonstration chart once, from the GSHHG 2.3.7 full-resolution shorelines through
# GMT's land mask; the chart files are kept in the repository so that neither GMT nor the
# shoreline data are needed to build or run Quorl.
#
#   apt-get install gmt gmt-gshhg-full
#   bash tools/demo-chart/make-demo-chart.sh BUILD_DIR [solent|milford]
#
# solent (the default) writes tools/demo-chart/SOLENT-0.GTX, milford MILFORD-0.GTX (the
# approaches to Milford Haven and the coast north to Fishguard). demochart is built in BUILD_DIR.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
which="${2:-solent}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Land 1, sea and lakes 0, every arc-second of a frame a little larger than the chart.
case "$which" in
  solent) west=-1.80 east=-0.95 south=50.54 north=50.90 number=SOLENT-0 ;;
  milford) west=-5.52 east=-4.86 south=51.58 north=52.12 number=MILFORD-0 ;;
  *) echo "make-demo-chart.sh: no demonstration chart $which" >&2; exit 2 ;;
esac
gmt grdlandmask -R$west/$east/$south/$north -I1s -Df -N0/1/0/1/0 -G"$work/mask.nc"
read -r columns rows < <(gmt grdinfo -C "$work/mask.nc" | awk '{print $10, $11}')
gmt grd2xyz "$work/mask.nc" -ZTLc > "$work/mask.u8"

"$build/tools/demo-chart/demochart" "$work/mask.u8" "$columns" "$rows" $west $east $south $north \
  "$here/$number.GTX" "$number"
ls -l "$here/$number.GTX"
