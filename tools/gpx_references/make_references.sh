#!/usr/bin/env bash
# Regenerates the GPX reference files of the GPX reader and writer tests:
#  - gpsbabel_11.gpx and gpsbabel_10.gpx: GPSBabel's GPX 1.1 and 1.0 of points.csv, whose rows
#    become waypoints, a route (rows with Route) and a timed track (rows with Track);
#  - export_by_gpsbabel.csv: what GPSBabel reads back from export.gpx, the export the writer
#    test expects byte for byte (waypoints, then route points with their route's name).
# Needs gpsbabel and python3.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$tmp" <<'PY'
import csv, sys
tmp = sys.argv[1]
rows = list(csv.DictReader(open("points.csv")))
def out(name, keep, cols):
    with open(f"{tmp}/{name}.csv", "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(cols)
        for r in rows:
            if keep(r):
                w.writerow([r[c] for c in cols])
out("wpt", lambda r: r["Kind"] == "W", ["Name", "Latitude", "Longitude", "Altitude", "Description", "Symbol"])
out("rte", lambda r: r["Kind"] == "R", ["Name", "Latitude", "Longitude"])
out("trk", lambda r: r["Kind"] == "T", ["Name", "Latitude", "Longitude", "Date", "Time"])
PY

for ver in 1.1 1.0; do
    gpsbabel -i unicsv -f "$tmp/wpt.csv" -o gpx,gpxver=$ver -F "$tmp/w.gpx"
    gpsbabel -i unicsv -f "$tmp/rte.csv" -x transform,rte=wpt,del -x nuketypes,waypoints \
        -o gpx,gpxver=$ver -F "$tmp/r.gpx"
    gpsbabel -t -i unicsv,utc=0 -f "$tmp/trk.csv" -x transform,trk=wpt,del -x nuketypes,waypoints \
        -o gpx,gpxver=$ver -F "$tmp/t.gpx"
    gpsbabel -w -r -t -i gpx -f "$tmp/w.gpx" -f "$tmp/r.gpx" -f "$tmp/t.gpx" -o gpx,gpxver=$ver \
        -F "gpsbabel_${ver/./}.gpx"
done

{
    echo "# made by make_references.sh with $(gpsbabel -V 2>&1 | grep -m1 -i version)"
    echo "# kind|route|name|lat|lon|symbol|description"
    gpsbabel -w -i gpx -f export.gpx -o unicsv -F - | python3 -c '
import csv, sys
for r in csv.DictReader(sys.stdin):
    print("|".join(["W", "", r["Name"], r["Latitude"], r["Longitude"], r.get("Symbol", ""), r.get("Description", "")]))'
    gpsbabel -r -i gpx -f export.gpx -o gpx,gpxver=1.1 -F "$tmp/routes.gpx"
    python3 - "$tmp/routes.gpx" <<'PY'
import sys, xml.etree.ElementTree as ET
ns = {"g": "http://www.topografix.com/GPX/1/1"}
for rte in ET.parse(sys.argv[1]).getroot().findall("g:rte", ns):
    rname = rte.findtext("g:name", "", ns)
    for p in rte.findall("g:rtept", ns):
        print("|".join(["R", rname, p.findtext("g:name", "", ns), p.get("lat"), p.get("lon"),
                        p.findtext("g:sym", "", ns), ""]))
PY
} > export_by_gpsbabel.csv
