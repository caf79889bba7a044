#!/usr/bin/env bash
# Writes the leg reference table the route tests compare with, from GeographicLib's GeodSolve
# (great-circle legs) and RhumbSolve (rhumb-line legs) of geographiclib-tools. The table is
# committed, so the tests never need the tools. Run again after changing the legs:
#   bash tools/route-reference/make_route_reference.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
out=routes/testdata/route_legs.txt
# lat1 lon1 lat2 lon2 (degrees): short coastal legs, ocean legs, legs across the 180 degree
# meridian and the equator, legs along a meridian and a parallel, and legs near the poles.
legs() {
  cat <<'LEGS'
50.7 -1.3 50.8 -1.1
50.76 -1.28 49.65 -1.62
36.1 -5.35 35.9 -5.3
40.5 -73.9 51.4 -9.8
-33.8 151.3 -36.8 174.8
10 179.5 12 -179.2
-5 -179.9 3 179.8
0.5 -30 -0.5 -29
60 5 60 10
45 -10 55 -10
78.2 15.6 79.9 11.9
-77.8 166.7 -72 170
89 0 88.5 120
LEGS
}
{
  printf '# Route legs: lat1 lon1 lat2 lon2 | geodesic s12 azi1 azi2 | rhumb s12 azi12 (degrees, metres)\n'
  printf '# Made by tools/route-reference/make_route_reference.sh with %s.\n' "$(GeodSolve --version 2>&1 | head -1)"
  legs | while read -r lat1 lon1 lat2 lon2; do
    g=$(echo "$lat1 $lon1 $lat2 $lon2" | GeodSolve -i -p 9 | awk '{print $3, $1, $2}')
    r=$(echo "$lat1 $lon1 $lat2 $lon2" | RhumbSolve -i -p 9 | awk '{print $2, $1}')
    echo "$lat1 $lon1 $lat2 $lon2 $g $r"
  done
} >"$out"
echo "wrote $out"
