#!/usr/bin/env bash
# Regenerates the reference tables of the GPS and sentence decoder tests from public tools:
#   gpsdecode_<log>.txt   positions, times, speeds and courses gpsd's gpsdecode reads from the
#                         receiver logs (time of day s|lat deg|lon deg|speed m/s|track deg)
#   gpsbabel_<log>.txt    positions and times GPSBabel's NMEA reader takes from the same logs
#                         (time of day s|lat deg|lon deg)
#   straight_track.txt    fixes one second apart along a geodesic at a known speed, from
#                         GeographicLib's GeodSolve (t s|lat deg|lon deg|azimuth deg)
#   grid_utm.txt          UTM easting, northing, convergence and scale factor from PROJ
#                         (zone|lat|lon|easting|northing|convergence deg|scale)
# Needs gpsd-clients, gpsbabel, geographiclib-tools, proj-bin and python3.
set -euo pipefail
cd "$(dirname "$0")"
data="$(cd ../../.. && pwd)/shared/data/nmea"
logs="furuno_gl_ga.log garmin-geko201.log hemi.log quectel-l76k-nmea.log skytraq-dgps.log sounder.log"

for log in $logs; do
    name="${log%.log}"
    {
        echo "# made by make_references.sh with $(gpsdecode -V 2>&1 | head -1)"
        grep -v '^#' "$data/$log" | gpsdecode 2>/dev/null | python3 -c '
import json, sys
for line in sys.stdin:
    m = json.loads(line)
    if m.get("class") != "TPV" or "lat" not in m or "time" not in m:
        continue
    hh, mm, ss = m["time"][11:-1].split(":")
    t = int(hh) * 3600 + int(mm) * 60 + float(ss)
    f = lambda k: "" if k not in m else repr(m[k])
    print("|".join([repr(round(t, 3)), repr(m["lat"]), repr(m["lon"]), f("speed"), f("track")]))
'
    } > "gpsdecode_$name.txt"
    {
        echo "# made by make_references.sh with $(gpsbabel -V 2>&1 | grep -m1 -i gpsbabel)"
        gpsbabel -t -i nmea,date=20200101 -f "$data/$log" -o gpx -F - 2>/dev/null | python3 -c '
import re, sys
text = sys.stdin.read()
for m in re.finditer(r"<trkpt lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\">(.*?)</trkpt>", text, re.S):
    t = re.search(r"<time>[0-9-]+T([0-9:.]+)Z</time>", m.group(3))
    if not t:
        continue
    hh, mm, ss = t.group(1).split(":")
    print("|".join([repr(round(int(hh) * 3600 + int(mm) * 60 + float(ss), 3)), m.group(1), m.group(2)]))
'
    } > "gpsbabel_$name.txt"
done

# Two straight tracks: 5 m/s on 57.3 degrees at 50 N, and 20 knots on 300 degrees at 60 N,
# one fix a second for twelve seconds.
{
    echo "# made by make_references.sh with $(GeodSolve --version 2>&1 | head -1)"
    echo "# track|speed m/s|t s|lat deg|lon deg|azimuth deg"
    for recipe in "1 5.0 50.0 -1.5 57.3" "2 10.288888888888889 60.0 5.0 300.0"; do
        set -- $recipe
        for t in $(seq 0 11); do
            d=$(python3 -c "print(repr($2 * $t))")
            echo "$3 $4 $5 $d" | GeodSolve -p 12 | awk -v n="$1" -v v="$2" -v t="$t" '{print n "|" v "|" t "|" $1 "|" $2 "|" $3}'
        done
    done
} > straight_track.txt

{
    echo "# made by make_references.sh with $(proj 2>&1 | head -1)"
    echo "# zone|lat deg|lon deg|easting m|northing m|convergence deg|scale"
    for point in "31 50.5 2.5" "31 48.2 5.9" "31 0.5 0.1" "32 60.1 12.3" "30 -33.9 -1.2"; do
        set -- $point
        south=""
        if python3 -c "import sys; sys.exit(0 if $2 < 0 else 1)"; then south="+south"; fi
        echo "$3 $2" | proj -V +proj=utm +zone="$1" $south +ellps=WGS84 | python3 -c '
import re, sys
text = sys.stdin.read()
e = re.search(r"Easting \(x\):\s+([-0-9.]+)", text).group(1)
n = re.search(r"Northing \(y\):\s+([-0-9.]+)", text).group(1)
k = re.search(r"Parallel scale \(k\) :\s+([-0-9.]+)", text).group(1)
c = re.search(r"Convergence :.*\[\s*([-0-9.]+)\s*\]", text).group(1)
print("|".join(sys.argv[1:] + [e, n, c, k]))
' "$1" "$2" "$3"
    done
} > grid_utm.txt
