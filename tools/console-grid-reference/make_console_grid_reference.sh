#!/usr/bin/env bash
# Writes the reference table of the navigation console's grid rows (Easting, Northing), made by
# PROJ's cs2cs from WGS 84 latitudes and longitudes:
#   - British National Grid through the seven-parameter WGS 84 to OSGB36 shift of the datum
#     catalogue (position vector, the parameters as the catalogue holds them), onto Airy 1830
#     with the axes the catalogue holds (a 6377563.39635 m, b 6356256.91 m);
#   - UTM zone 30 north on WGS 84, no shift.
# Rows: system (1 British National Grid, 2 UTM 30N), latitude, longitude (degrees), easting,
# northing (metres). The table is committed, so the tests never need the tool. Run again after
# changing the points:  bash tools/console-grid-reference/make_console_grid_reference.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v cs2cs >/dev/null || { echo "cs2cs (proj-bin) is needed" >&2; exit 1; }
out=app/testdata/console_grid.txt
version=$(cs2cs 2>&1 | head -1)

wgs84='+proj=longlat +ellps=WGS84 +no_defs'
osgb_shift='+towgs84=-446.448,125.157,-542.06,-0.1502,-0.247,-0.8421,20.4894'
bng='+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +a=6377563.39635 +b=6356256.91 +towgs84=0,0,0 +no_defs'
utm30='+proj=utm +zone=30 +ellps=WGS84 +no_defs'

# latitude longitude
bng_points='49.9 -6.4
50.0 -5.5
50.6 -1.3
51.5 -0.1
52.9 1.7
53.0 -1.5
55.95 -3.2
58.5 -6.3
60.8 -0.8'
utm_points='0 -3
0.5 -5.9
50 -6
50.6 -1.3
60 0
72.5 -3
83.5 -2
-10 -3
-45.5 -0.5'

project() {  # system, source definition, target definition, points
  echo "$4" | while read -r lat lon; do
    en=$(echo "$lon $lat" | cs2cs -f %.4f $2 +to $3 | awk '{print $1, $2}')
    echo "$1 $lat $lon $en"
  done
}

{
  printf '# Navigation console grid rows: system latitude longitude easting northing\n'
  printf '# Made by tools/console-grid-reference/make_console_grid_reference.sh with cs2cs %s.\n' "$version"
  printf '# 1: British National Grid through the catalogue shift; 2: UTM zone 30 north, WGS 84.\n'
  project 1 "$wgs84 $osgb_shift" "$bng" "$bng_points"
  project 2 "$wgs84" "$utm30" "$utm_points"
} > "$out"
echo "wrote $out"
