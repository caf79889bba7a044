#!/usr/bin/env bash
# Writes the reference tables the vessel and range-ring tests compare with, from GeographicLib's
# GeodSolve and RhumbSolve (geographiclib-tools). The tables are committed, so the tests never
# need the tools. Run again after changing the cases:
#   bash tools/vessel-reference/make_vessel_reference.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
nav=instruments/testdata/vessel_navigation.txt
rings=instruments/testdata/range_ring_positions.txt
version=$(GeodSolve --version 2>&1 | head -1)

# Each navigation case builds a leg with a known cross-track error: from the leg start S the
# geodesic at azimuth azi carries the foot F at `along` metres and the waypoint E at `leg`
# metres; the vessel P lies `cross` metres from F at right angles to the leg (positive to the
# right). The distance and bearing to go from P to E come from GeodSolve (great circle) and
# RhumbSolve (rhumb line).
# latS lonS azi leg along cross (degrees, metres): coastal legs, an ocean leg, legs across the
# 180 degree meridian and the equator, a southern leg and a leg in the Arctic.
cases() {
  cat <<'CASES'
50.7 -1.3 135 20000 5000 250
50.7 -1.3 135 20000 12000 -800
36.1 -5.35 200 30000 100 40
40.5 -73.9 60 400000 150000 3000
10 179.9 80 50000 20000 -1500
0.2 -30 170 60000 30000 600
-33.8 151.3 110 120000 60000 -2500
78.2 15.6 330 80000 40000 1200
CASES
}
{
  printf '# Vessel legs: latS lonS azi leg along cross | latP lonP | latE lonE | geodesic s azi P->E | rhumb s azi P->E\n'
  printf '# (degrees, metres). Made by tools/vessel-reference/make_vessel_reference.sh with %s.\n' "$version"
  cases | while read -r latS lonS azi leg along cross; do
    read -r latF lonF aziF < <(echo "$latS $lonS $azi $along" | GeodSolve -p 9)
    read -r latE lonE _ < <(echo "$latS $lonS $azi $leg" | GeodSolve -p 9)
    read -r latP lonP _ < <(echo "$latF $lonF $(echo "$aziF + 90" | bc -l) $cross" | GeodSolve -p 9)
    g=$(echo "$latP $lonP $latE $lonE" | GeodSolve -i -p 9 | awk '{print $3, $1}')
    r=$(echo "$latP $lonP $latE $lonE" | RhumbSolve -i -p 9 | awk '{print $2, $1}')
    echo "$latS $lonS $azi $leg $along $cross $latP $lonP $latE $lonE $g $r"
  done
} >"$nav"

# Ring positions: from a centre, the position at a distance and bearing by great circle
# (GeodSolve direct) and by rhumb line (RhumbSolve direct).
# lat lon distance bearing: a harbour, the 180 degree meridian, high latitudes both sides.
ring_cases() {
  cat <<'CASES'
50.8 -1.1 1852 0
50.8 -1.1 9260 0
50.8 -1.1 9260 45
50.8 -1.1 9260 300
-41.3 174.8 5000 0
-41.3 174.8 25000 135
65.2 179.95 10000 90
65.2 179.95 10000 0
80.5 20 18520 180
0 0 1000 270
CASES
}
{
  printf '# Ring positions: lat lon distance bearing | geodesic lat2 lon2 | rhumb lat2 lon2 (degrees, metres)\n'
  printf '# Made by tools/vessel-reference/make_vessel_reference.sh with %s.\n' "$version"
  ring_cases | while read -r lat lon s azi; do
    g=$(echo "$lat $lon $azi $s" | GeodSolve -p 9 | awk '{print $1, $2}')
    r=$(echo "$lat $lon $azi $s" | RhumbSolve -p 9 | awk '{print $1, $2}')
    echo "$lat $lon $s $azi $g $r"
  done
} >"$rings"
echo "wrote $nav and $rings"
