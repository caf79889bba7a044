#!/usr/bin/env bash
# Writes the reference table the scale-bar test compares with: the geodesic distance across a
# chart window's middle line from GeographicLib's GeodSolve (geographiclib-tools). The table is
# committed, so the test never needs the tool. Run again after changing the cases:
#   bash tools/scalebar-reference/make_scalebar_reference.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
out=chartview/testdata/scale_bar_widths.txt
version=$(GeodSolve --version 2>&1 | head -1)
# lat1 lon1 lat2 lon2 (degrees) and the window width in pixels: a harbour, the Solent, the
# Channel, an ocean passage, a window across the 180 degree meridian, the Arctic, the south.
cases() {
  cat <<'CASES'
50.80 -1.12 50.80 -1.08 1200
50.75 -1.60 50.75 -1.10 1920
50.20 -3.00 50.20 1.00 1920
40.00 -60.00 40.00 -20.00 1000
-17.00 179.50 -17.00 -179.50 800
78.20 10.00 78.20 20.00 1500
-45.00 160.00 -45.00 170.00 640
CASES
}
{
  printf '# Scale-bar windows: lat1 lon1 lat2 lon2 width | geodesic metres across (GeodSolve -i).\n'
  printf '# Made by tools/scalebar-reference/make_scalebar_reference.sh with %s.\n' "$version"
  cases | while read -r lat1 lon1 lat2 lon2 width; do
    s=$(echo "$lat1 $lon1 $lat2 $lon2" | GeodSolve -i -p 6 | awk '{print $3}')
    echo "$lat1 $lon1 $lat2 $lon2 $width $s"
  done
} > "$out"
echo "wrote $out"
