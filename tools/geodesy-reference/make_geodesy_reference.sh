#!/usr/bin/env bash
# Writes the reference tables the geodesy tests compare with, from the public tools:
#   GeographicLib's GeodSolve, RhumbSolve and CartConvert (geographiclib-tools),
#   PROJ's EPSG database proj.db (proj-data, read with sqlite3) and cct with the NTv2 grids
#   that proj-data ships.
# The tables are committed, so the tests never need the tools. Run again after changing the
# sample points:  bash tools/geodesy-reference/make_geodesy_reference.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
out=geodesy/testdata
mkdir -p "$out"
proj_data=${PROJ_DATA:-/usr/share/proj}
header() { printf '# %s\n# Made by tools/geodesy-reference/make_geodesy_reference.sh with %s.\n' "$1" "$2"; }

# ---- EPSG ellipsoids: code, semi-major and semi-minor axis in metres -------------------------
{
  header "EPSG ellipsoids: code a b (metres)" "$(sqlite3 --version | cut -d' ' -f1-2) on proj.db"
  sqlite3 -separator ' ' "$proj_data/proj.db" "
    SELECT e.code,
           printf('%.6f', e.semi_major_axis * u.conv_factor),
           printf('%.6f', CASE WHEN e.semi_minor_axis IS NOT NULL THEN e.semi_minor_axis * u.conv_factor
                               WHEN e.inv_flattening = 0 THEN e.semi_major_axis * u.conv_factor
                               ELSE e.semi_major_axis * u.conv_factor * (1 - 1 / e.inv_flattening) END)
    FROM ellipsoid e JOIN unit_of_measure u ON u.auth_name = e.uom_auth_name AND u.code = e.uom_code
    WHERE e.auth_name = 'EPSG' AND (e.code BETWEEN 7001 AND 7059 OR e.code = 1024)
    ORDER BY e.code;"
} >"$out/epsg_ellipsoids.txt"

# ---- Geodesics on WGS 84 -------------------------------------------------------------------
# Start points in both hemispheres and on the equator, bearings in every quadrant and along
# the meridians and the equator, distances from 1 km to 10,000 km; longitudes that cross 180°.
geodesic_starts() {
  local lats=(-71.3 -33.7 0 12.5 49.8 68.2)
  local lons=(-179.7 -60.2 0 3.1 125.4 179.6)
  local azis=(0 20 75 90 110 160 180 200 250 270 290 340)
  local dists=(1000 10000 50000 130000 500000 1000000 2500000 5500000 10000000)
  local i=0
  for lat in "${lats[@]}"; do for azi in "${azis[@]}"; do for s in "${dists[@]}"; do
    echo "$lat ${lons[$((i % 6))]} $azi $s"; i=$((i + 1))
  done; done; done
}
geodesic_table() {  # $1 = extra GeodSolve options (ellipsoid)
  # Direct problem for the end point, then the inverse between the printed points, so that
  # every row is one exact geodesic between the two positions as written.
  geodesic_starts | GeodSolve $1 -p 10 | paste -d' ' <(geodesic_starts) - |
    awk '{print $1, $2, $5, $6}' >/tmp/geodesic_pairs.$$
  GeodSolve $1 -i -p 9 </tmp/geodesic_pairs.$$ | paste -d' ' /tmp/geodesic_pairs.$$ -
  rm -f /tmp/geodesic_pairs.$$
}
{
  header "Geodesics on WGS 84: lat1 lon1 lat2 lon2 (degrees) azi1 azi2 (degrees, forward azimuths) s12 (m)" "$(GeodSolve --version | head -1)"
  geodesic_table ""
} >"$out/geodesics_wgs84.txt"
{
  header "Great circles on the sphere of radius 6371000 m: lat1 lon1 lat2 lon2 azi1 azi2 s12" "$(GeodSolve --version | head -1)"
  geodesic_table "-e 6371000 0" | awk 'NR % 9 == 4'
} >"$out/geodesics_sphere.txt"

# Lines the normal-section series cannot carry: starts on and beside a pole, every bearing,
# and nearly antipodal pairs (the ends 0.1° to 1° short of the antipode).
hard_starts() {
  for lat in 90 -90 89.99999 -89.9999; do for azi in 0 45 135 200 300; do for s in 48000 1000000; do
    echo "$lat 30 $azi $s"
  done; done; done
}
hard_pairs() {
  for lat in -40 -5 0 20 60; do for dlon in 179.1 179.5 179.9 180; do for dlat in -0.5 0 0.7; do
    echo "$lat 10 $(awk -v a="$lat" -v d="$dlat" 'BEGIN {print -a + d}') $(awk -v d="$dlon" 'BEGIN {print 10 + d}')"
  done; done; done
}
{
  header "Geodesics on WGS 84 from a pole and between nearly antipodal points: lat1 lon1 lat2 lon2 azi1 azi2 s12" "$(GeodSolve --version | head -1)"
  hard_starts | GeodSolve -p 10 | paste -d' ' <(hard_starts) - | awk '{print $1, $2, $5, $6}' >/tmp/hard_pairs.$$
  hard_pairs >>/tmp/hard_pairs.$$
  GeodSolve -i -p 9 </tmp/hard_pairs.$$ | paste -d' ' /tmp/hard_pairs.$$ -
  rm -f /tmp/hard_pairs.$$
} >"$out/geodesics_hard_wgs84.txt"

# ---- Rhumb lines on WGS 84 -----------------------------------------------------------------
rhumb_starts() {
  local lats=(-60 -20 0 35 50.5 72)
  local lons=(-179.5 -3 0 7.25 150 179.9)
  local azis=(0 10 45 89 89.9 89.999 90 91 135 180 200 269.99 270 315 355)
  local dists=(1000 10000 100000 1000000 5000000)
  local i=0
  for lat in "${lats[@]}"; do for azi in "${azis[@]}"; do for s in "${dists[@]}"; do
    echo "$lat ${lons[$((i % 6))]} $azi $s"; i=$((i + 1))
  done; done; done
}
{
  header "Rhumb lines on WGS 84: lat1 lon1 azi12 s12 lat2 lon2 (degrees, metres); lines that reach a pole left out" "$(RhumbSolve --version | head -1)"
  rhumb_starts | RhumbSolve -p 10 | paste -d' ' <(rhumb_starts) - | awk '$5 != "nan" && $6 != "nan" {print $1, $2, $3, $4, $5, $6}'
} >"$out/rhumbs_wgs84.txt"

# Inverse rhumb lines with an end on or beside a pole: lat1 lon1 lat2 lon2 -> azi12 s12.
rhumb_pole_pairs() {
  for lat1 in 90 -90 89.99 -89.995 89.9999 89.999999; do
    for lat2 in -60 0 45 89 89.99; do for dlon in 0 1 60 179; do
      awk -v a="$lat1" -v b="$lat2" -v d="$dlon" 'BEGIN {sgn = a < 0 ? -1 : 1; print a, 5, sgn * b, 5 + d}'
    done; done
  done
}
{
  header "Rhumb lines on WGS 84 with an end on or beside a pole: lat1 lon1 lat2 lon2 azi12 s12 (degrees, metres)" "$(RhumbSolve --version | head -1)"
  rhumb_pole_pairs | RhumbSolve -i -p 9 | paste -d' ' <(rhumb_pole_pairs) -
} >"$out/rhumbs_poles_wgs84.txt"

# ---- Geocentric coordinates on WGS 84 ------------------------------------------------------
geocentric_points() {
  for lat in -89.99999 -60 -0.0000001 0 30 45 60 89.999 89.99999; do
    for lon in -180 -179.9999 -90 0 45 179.99999 180; do
      for h in -100 0 1000 100000; do echo "$lat $lon $h"; done
    done
  done
}
{
  header "Geocentric coordinates on WGS 84: lat lon h (degrees, m) X Y Z (m)" "$(CartConvert --version | head -1)"
  geocentric_points | CartConvert -p 9 | paste -d' ' <(geocentric_points) -
} >"$out/geocentric_wgs84.txt"

# ---- NTv2 grid shifts --------------------------------------------------------------------
# Points spread over each grid (a fixed pseudo-random set), shifted by PROJ's hgridshift.
ntv2_points() {  # $1 west lon, $2 east lon, $3 south lat, $4 north lat (degrees)
  awk -v w="$1" -v e="$2" -v s="$3" -v n="$4" 'BEGIN {
    seed = 12345
    for (i = 0; i < 60; i++) {
      seed = (seed * 1103515245 + 12345) % 2147483648; fx = seed / 2147483648
      seed = (seed * 1103515245 + 12345) % 2147483648; fy = seed / 2147483648
      printf "%.10f %.10f\n", w + 0.02 + fx * (e - w - 0.04), s + 0.02 + fy * (n - s - 0.04)
    } }'
}
ntv2_table() {  # $1 grid file name, then the extent
  local grid=$1; shift
  header "NTv2 $grid shifted by PROJ: lon lat (degrees) -> lon lat (degrees)" "$(cct --version 2>&1 | head -1)"
  ntv2_points "$@" | sed "s/$/ 0 0/" | cct -d 12 +proj=hgridshift +grids="$grid" | paste -d' ' <(ntv2_points "$@") - |
    awk '{print $1, $2, $3, $4}'
}
ntv2_table BETA2007.gsb 5.5 15.6666666667 47 55.3 >"$out/ntv2_BETA2007.txt"
ntv2_table ntf_r93.gsb -5.5 10 41 52 >"$out/ntv2_ntf_r93.txt"

echo "Reference tables written to $out"
