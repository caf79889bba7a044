#!/usr/bin/env bash
# Regenerates the shape-file references of the shape reader tests: GDAL's shape files of the
# GeoJSON sources in shapes/ (lines across the date line, polygons with a hole and at the
# pole), and GDAL's own listing of their coordinates (ogrinfo), which the tests compare
# vertex for vertex with what the program reads. Needs gdal-bin (ogr2ogr, ogrinfo).
set -euo pipefail
cd "$(dirname "$0")/shapes"
for name in lines polygons; do
    rm -f "gdal_$name".*
    ogr2ogr -f "ESRI Shapefile" "gdal_$name.shp" "$name.geojson"
    ogrinfo -ro -al "gdal_$name.shp" | grep -E '^  (POINT|MULTIPOINT|LINESTRING|MULTILINESTRING|POLYGON|MULTIPOLYGON)' \
        > "gdal_$name.txt"
done
