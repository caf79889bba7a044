#!/usr/bin/env bash
# Makes the reference table of the chart transform tests with PROJ's cs2cs:
#   tools/chartwriter/make_transform_refs.sh > charts/testdata/transform_refs.txt
#
# Each case is a chart projection and a raster: the model point of the top-left corner
# (X0, Y0, from a longitude and latitude projected by cs2cs) and the pixel size (SX, SY).
# For every sample pixel (px, py) the model point is X0 + px SX, Y0 - py SY, and cs2cs gives
# its longitude and latitude. (bng_ostn_zero_shift is the British National Grid through OSTN15
# grids whose shifts are all zero: the National Grid projection on the Airy ellipsoid.)
# The tests write a chart with the same keys and raster, and hold
# the chart's conversions to a tenth of a pixel of these numbers in both directions.
#
# Output lines:  case NAME X0 Y0 SX SY | PROJ definition
#                NAME px py longitude latitude
set -euo pipefail
command -v cs2cs >/dev/null || { echo "cs2cs (proj-bin) is needed" >&2; exit 1; }

# name | proj definition | origin longitude latitude | pixel size | px values | py values
CASES=(
  "merc_north_sea|+proj=merc +ellps=WGS84|1 56|20|0 1000 2500 4000|0 1000 2500 4000"
  "merc_arctic|+proj=merc +ellps=WGS84 +lon_0=15|5 84|100|0 2000 5000 8000|0 5000 10000 20000 30000 40000 50000 60000 64000"
  "merc_scale_factor|+proj=merc +ellps=WGS84 +k_0=0.9 +lon_0=-3 +x_0=100000 +y_0=-200000|-5 52|25|0 1000 4000 8000|0 1000 4000 8000"
  "merc_standard_parallel|+proj=merc +lat_ts=60 +ellps=WGS84|4 62|10|0 3000 10000|0 3000 10000 20000"
  "pseudo_mercator|+proj=merc +a=6378137 +b=6378137|-5 58|30|0 2000 6000|0 2000 6000"
  "tm_zone32|+proj=tmerc +lat_0=0 +lon_0=9 +k=0.9996 +x_0=500000 +y_0=0 +ellps=WGS84|6.2 57.5|20|0 5000 10000 15000 19000|0 5000 10000 20000"
  "utm_31_south|+proj=utm +zone=31 +south +ellps=WGS84|1 -20|20|0 5000 10000 15000|0 5000 15000"
  "bng_ostn_zero_shift|+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy|-6 58|25|0 4000 10000 16000|0 4000 10000 16000"
  "bng_series|+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +a=6378137 +b=6356752|-6 58|25|0 4000 10000 16000|0 4000 10000 16000"
)

for c in "${CASES[@]}"; do
  IFS='|' read -r name proj origin size pxs pys <<<"$c"
  # Geographic coordinates on the projection's own ellipsoid: no datum change comes in.
  geographic="+proj=longlat $(echo "$proj" | grep -oE '\+(ellps|a|b)=[^ ]+' | tr '\n' ' ')"
  read -r x0 y0 _ < <(echo "$origin" | cs2cs -f %.6f $geographic +to $proj)
  echo "case $name $x0 $y0 $size $size | $proj"
  for py in $pys; do
    for px in $pxs; do
      x=$(awk -v a="$x0" -v p="$px" -v s="$size" 'BEGIN{printf "%.6f", a + p * s}')
      y=$(awk -v a="$y0" -v p="$py" -v s="$size" 'BEGIN{printf "%.6f", a - p * s}')
      read -r lon lat _ < <(echo "$x $y" | cs2cs -f %.12f $proj +to $geographic)
      echo "$name $px $py $lon $lat"
    done
  done
done
