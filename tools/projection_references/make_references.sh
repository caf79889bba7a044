#!/usr/bin/env bash
# Regenerates the projection-file references of the shape-file tests:
#  - overlays/testdata/prj/EPSG<code>.prj: the ".prj" GDAL writes beside a shape file in that
#    system (ESRI well-known text, one line);
#  - cs2cs_points.txt: positions put through the same WKT by PROJ's cs2cs, one per line as
#    code|x|y|longitude|latitude (degrees east of Greenwich on the file's own ellipsoid, no
#    datum shift), which the projection-file test expects the parsed grid to give back.
# Needs ogr2ogr (gdal-bin), cs2cs (proj-bin) and python3.
set -euo pipefail
cd "$(dirname "$0")"
out=../../overlays/testdata/prj
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'id,WKT\n1,"POINT (0 0)"\n' > "$tmp/p.csv"

# code and longitude,latitude pairs inside the system's area
points=(
    "27700 -1.5,50.7 -4.0,56.0 1.7,52.5 -6.3,49.9"
    "32631 3.0,50.0 5.5,43.0 0.5,60.0 2.0,-10.0"
    "2154 2.35,48.85 -4.5,48.4 7.5,43.7 9.3,41.4"
    "27572 2.35,48.85 -1.5,47.0 6.0,45.0"
    "3857 -1.5,50.7 10.0,-33.0 179.0,70.0 -179.5,-60.0"
    "3395 -1.5,50.7 10.0,-33.0 179.0,70.0"
    "2263 -73.9,40.7 -72.5,41.0"
    "4326 -1.5,50.7 179.9,-89.0"
)

echo "# made by make_references.sh with $(cs2cs 2>&1 | head -1)" > cs2cs_points.txt
for row in "${points[@]}"; do
    set -- $row
    code=$1; shift
    ogr2ogr -q -f "ESRI Shapefile" -a_srs "EPSG:$code" "$tmp/s$code" "$tmp/p.csv"
    cp "$tmp/s$code/p.prj" "$out/EPSG$code.prj"
    wkt=$(cat "$out/EPSG$code.prj")
    geog=$(python3 - "$wkt" <<'PY'
import re, sys
w = sys.argv[1]
a, rf = re.search(r'SPHEROID\["[^"]*",([-0-9.e+]+),([-0-9.e+]+)\]', w).groups()
rf = float(rf)
print(f"+proj=longlat +a={a} " + (f"+rf={rf!r}" if rf else f"+b={a}") + " +no_defs")
PY
)
    for p in "$@"; do
        lon=${p%,*}; lat=${p#*,}
        xy=$(echo "$lon $lat" | cs2cs -f %.6f $geog +to "$wkt" | awk '{print $1 "|" $2}')
        echo "$code|$xy|$lon|$lat"
    done >> cs2cs_points.txt
done
# Not a projection the program's grids hold: refused.
ogr2ogr -q -f "ESRI Shapefile" -a_srs EPSG:3035 "$tmp/s3035" "$tmp/p.csv"
cp "$tmp/s3035/p.prj" "$out/EPSG3035.prj"
