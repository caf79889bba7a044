#!/usr/bin/env bash
# Writes the reference tables the divider and bearing-line tests compare with, from
# GeographicLib's GeodSolve (great-circle lines) and RhumbSolve (rhumb lines and the positions
# on range rings) of geographiclib-tools. The tables are committed, so the tests never need
# the tools. Run again after changing the lines:
#   bash tools/measure-reference/make_measure_reference.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
lines_out=chartview/testdata/measure_lines.txt
rings_out=chartview/testdata/ring_positions.txt
# lat1 lon1 lat2 lon2 (degrees): harbour-sized lines, a coastal passage, an ocean crossing,
# lines across the 180 degree meridian and the equator, along a meridian and a parallel, and
# near both poles.
lines() {
  cat <<'LINES'
50.80 -1.10 50.81 -1.09
50.7 -1.3 49.65 -1.62
40.5 -73.9 51.4 -9.8
10 179.5 12 -179.2
-5 -179.9 3 179.8
0.5 -30 -0.5 -29
45 -10 55 -10
60 5 60 10
89 0 88.5 120
-88 10 -89.5 -170
LINES
}
# lat lon azimuth distance (degrees, metres): ring positions about a first end.
rings() {
  cat <<'RINGS'
50.80 -1.10 0 1852
50.80 -1.10 90 9260
50.80 -1.10 5 18520
-33.9 151.2 225 185.2
10 179.9 90 5000
RINGS
}
{
  printf '# Divider and bearing lines: lat1 lon1 lat2 lon2 | geodesic s12 azi1 azi2 | rhumb s12 azi12 (degrees, metres)\n'
  printf '# Made by tools/measure-reference/make_measure_reference.sh with %s.\n' "$(GeodSolve --version 2>&1 | head -1)"
  lines | while read -r lat1 lon1 lat2 lon2; do
    g=$(echo "$lat1 $lon1 $lat2 $lon2" | GeodSolve -i -p 9 | awk '{print $3, $1, $2}')
    r=$(echo "$lat1 $lon1 $lat2 $lon2" | RhumbSolve -i -p 9 | awk '{print $2, $1}')
    echo "$lat1 $lon1 $lat2 $lon2 $g $r"
  done
} >"$lines_out"
{
  printf '# Range ring positions: lat lon azimuth distance | rhumb lat2 lon2 (degrees, metres)\n'
  printf '# Made by tools/measure-reference/make_measure_reference.sh with %s.\n' "$(RhumbSolve --version 2>&1 | head -1)"
  rings | while read -r lat lon azi s; do
    p=$(echo "$lat $lon $azi $s" | RhumbSolve -p 9 | awk '{print $1, $2}')
    echo "$lat $lon $azi $s $p"
  done
} >"$rings_out"
echo "wrote $lines_out and $rings_out"
