#!/usr/bin/env bash
# End-to-end check of the chartwriter tool: a transverse Mercator chart placed by a position
# is read back by GDAL with that position at its top-left corner.
#   chartwriter_test.sh CHARTWRITER WORK_FOLDER
set -euo pipefail
tool=$1
out=$2/chartwriter-test.GTX
mkdir -p "$2"
"$tool" "$out" --size 200x100 --projection tmerc --lon0 -3 --k0 0.9996 --fe 500000 \
  --origin-lonlat -4,50.5 --pixel 5 --number 0012-3 --title "Tool test" \
  --refpoint 0,0,-4,50.5 --refpoint 200,0,-3.986,50.5 --refpoint 200,100,-3.986,50.4955
test -s "$out"
if command -v gdalinfo >/dev/null; then
  gdalinfo "$out" > "$2/gdalinfo.txt"
  grep -q 'Size is 200, 100' "$2/gdalinfo.txt"
  grep -q "Upper Left .*(  4d 0' 0.00\"W, 50d30' 0.00\"N)" "$2/gdalinfo.txt"
fi
if command -v listgeo >/dev/null; then
  listgeo "$out" > "$2/listgeo.txt"
  grep -q 'Unknown-40960 (Ascii,329): "0012-3 *Tool test' "$2/listgeo.txt"
fi
"$tool" --help > "$2/help.txt"
grep -q 'chartwriter OUTPUT' "$2/help.txt"
echo "chartwriter test passed"
