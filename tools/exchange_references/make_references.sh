#!/usr/bin/env bash
# Regenerates the exchange-file references of the CSV and GPX reader tests from points.csv
# (decimal degrees; names with non-ASCII letters; points on +-180 and +-90 degrees):
#  - gpsbabel_edges.gpx: GPSBabel's GPX 1.1 of the points;
#  - unicsv_ddd.csv, unicsv_dmm.csv, unicsv_dms.csv: GPSBabel's unicsv with grid=ddd, dmm and
#    dms, whose hemisphere letters stand before the numbers ("W1.58830", "S33 49.998") and
#    whose minutes and seconds may read 60 ("E179 60.000", "N56 08'60.0\"").
# Needs gpsbabel.
set -euo pipefail
cd "$(dirname "$0")"
gpsbabel -i unicsv -f points.csv -o gpx,gpxver=1.1 -F gpsbabel_edges.gpx
for grid in ddd dmm dms; do
    gpsbabel -i unicsv -f points.csv -o unicsv,grid=$grid -F unicsv_$grid.csv
done
