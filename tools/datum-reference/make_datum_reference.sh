#!/usr/bin/env bash
# Writes the reference tables the datum tests compare with, from PROJ (proj-bin, proj-data):
#   - every seven-parameter row of the datum catalogue applied by PROJ's helmert operation
#     (position vector or coordinate frame, as the row says) to geocentric points;
#   - the rows with an EPSG counterpart through PROJ's EPSG definition;
#   - NTv2 shifts by cs2cs +nadgrids with the grids proj-data ships, forward and inverse, at
#     points inside, on the limits and outside each grid.
# The tables are committed, so the tests never need the tools. Run again after changing the
# points or the rows:  bash tools/datum-reference/make_datum_reference.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
out=geodesy/testdata
mkdir -p "$out"
version=$(cct --version 2>&1 | head -1)
header() { printf '# %s\n# Made by tools/datum-reference/make_datum_reference.sh with %s.\n' "$1" "$version"; }

# ---- Seven-parameter rows ------------------------------------------------------------------
# table index dX dY dZ rX rY rZ scale convention (0 position vector, 1 coordinate frame);
# table 1 is the Helmert table, table 6 the datum-to-datum table.
helmert_rows() {
  cat <<'ROWS'
1 0 89.5 93.8 127.6 0 0 0.97 -1.8 0
1 1 83 110 118 0 0 0 0 0
1 2 89.5 93.8 123.1 0 0 0.156 -1.2 0
1 3 88 109 122 0 0 0.156 -1.2 0
1 4 108.282 106.108 143.491 0 0 0 1 0
1 5 -446.448 125.157 -542.06 -0.1502 -0.247 -0.8421 20.4894 0
1 6 195.939 73.037 -281.822 0 0 0 0 0
1 7 82.981 99.719 110.709 0.10470001565105842 -0.031001600378948148 -0.08040202147514297 0.3143 0
1 8 233.4 160.7 -381.5 0 0 0.5544 -0.2263 1
1 9 -280 -720 -231.9 0 0 -0.814 0.38 0
1 10 116 50.47 -141.69 0.23 0.39 0.344 -0.0983 1
1 11 -565.04 -49.91 -465.84 -0.4094 0.3597 -1.8685 -4.0772 1
1 12 302.9 61.84 -105 0 0 0 0 0
1 13 -27 135 84 0 0 -0.554 -0.2263 0
1 14 -926.4 715.9 186.4 10.364 20.78 -26.452 7.224 0
1 15 -18.5 17.4 -0.4 0 0 0 0 0
1 16 117.6 252.2 -5.39 0 0 0 0 0
1 17 262.7 198.8 -532.7 0 0 0 0 0
1 18 -280 -720 -231.9 0 0 -0.814 0.38 0
1 19 93.2 93.31 -121.156 0 0 0 0 0
1 20 111.92 87.85 -114.5 -1.875 -0.202 -0.219 -0.032 0
1 21 533.4 -669.2 52.5 0 0 4.28 -9.4 1
1 22 -482.53 130.596 -564.557 -1.042 -0.214 -0.631 -8.15 1
1 23 -11 -72 101 0 0 0 0 1
1 24 56.7 171.8 38.7 0 0 -0.814 0.38 0
1 25 58.14 154.7 36 0 0 0 0 0
1 26 80.69 132.49 -41.14 0 0 0 0 0
1 27 169 19 278 0 0 0 0 0
1 28 273.5 -110.6 357.9 0 0 0 0 0
1 29 122.89 159.08 168.74 0 0 0 0 0
1 30 140.1151 270.0292 -21.4383 0.4864 1.6614 1.5513 -1.7503 1
1 31 245.76 152.12 -382.81 0 0 0 0 0
1 32 250.2 153.09 -391.7 0 0 0 0 0
1 33 -59.47 5.04 -187.44 0.47 -0.1 1.024 4.5993 1
1 34 66.87 -4.37 38.52 0 0 0 0 0
1 35 119.4248 303.65872 11.00061 1.164298 0.174458 1.096259 -3.657065 1
1 36 121.3213 267.4665 -7.3981 0.88568 0.03031 0.12509 1.4615 1
1 37 0.81244 0.7854 -0.62483 -0.027196 0.016411 0.026245 -0.01362 1
1 38 1.01673 1.22806 -0.85601 -0.041514 0.02212 0.037257 -0.01452 1
1 39 -280 -720 -231.9 0 0 -0.814 0.38 0
1 40 -295.02 -677.01 -219.04 0 0 0 0 0
1 41 -295 -736 -257 0 0 0 0 0
1 42 90.365 101.13 123.384 -0.333 -0.077 -0.894 -1.994 0
1 43 116.641 56.931 110.559 -0.893 -0.921 0.917 3.52 0
1 44 -204.64 -834.74 -293.8 0 0 0 0 0
1 45 263 -6 -431 0 0 0 0 0
1 46 260.1 -5.5 -432.2 0 0 0 0 0
1 47 48 -55 -52 0 0 0 0 0
1 48 237.2 57.7 -19.4 0 0 0 0 0
1 49 229.08 65.73 -20.21 0 0 0 0.996 0
1 50 124.76 -53 -466.79 0 0 0 0 0
1 51 199 -32 -322 0 0 0 0 0
1 52 -686.1 123.5 574.4 -8.045 23.366 -10.791 2.926 0
1 53 -599.4 -72.4 -419.2 0.062 0.022 2.723 6.46 0
1 54 178.3 316.7 131.5 -5.278 -6.077 -10.979 -19.166 0
1 55 254.1 5.5 100.3 0 0 0 0 0
1 56 50.9 347.6 231 0 0 0 0 0
1 57 199.87 -74.79 -246.62 0 0 0 0 0
6 0 -654.54 -143.71 -588.94 -0.4094 0.3597 -1.7125 -2.8772 1
6 1 0.502 -0.147 0.515 -2.905217 -7.215093 5.252694 0 0
6 2 -26.248 7.015 -26.052 0 0 0 0 0
6 3 -42.512 38.454 450.168 0 0 0 0 0
6 4 -56.7 -171.8 -40.6 0 0 0 0 0
6 5 0 0 0 0 0 0 0 0
6 6 1.51 0.84 3.5 0.3904592782258739 0.14170392189179892 0.5701159244671503 -0.609 0
6 7 -203.2 342.2 130.7 0 0 0 0 0
ROWS
}
# Geocentric points on WGS 84 in three continents (lat lon h).
helmert_points() { printf '%s\n' "52.658 1.717 0" "-33.9 151.2 100" "25.3 51.5 -20"; }
{
  header "Seven-parameter rows by PROJ's helmert: table index X Y Z (m) -> X Y Z (m)" "$version"
  helmert_rows | while read -r table index dx dy dz rx ry rz s conv; do
    convention=position_vector
    [ "$conv" = 1 ] && convention=coordinate_frame
    helmert_points | awk '{print $2, $1, $3}' | cct -d 6 +proj=cart +ellps=WGS84 | awk '{print $1, $2, $3}' >/tmp/xyz.$$
    cct -d 6 +proj=helmert +x="$dx" +y="$dy" +z="$dz" +rx="$rx" +ry="$ry" +rz="$rz" +s="$s" \
      +convention="$convention" </tmp/xyz.$$ | paste -d' ' /tmp/xyz.$$ - | awk -v t="$table" -v i="$index" '{print t, i, $1, $2, $3, $4, $5, $6}'
  done
  rm -f /tmp/xyz.$$
} >"$out/datum_helmert_rows.txt"

# ---- Rows with an EPSG counterpart -----------------------------------------------------------
# table index operation: the catalogue row runs in the reverse direction of the EPSG operation,
# so PROJ applies the operation's exact inverse (the catalogue's sign-reversed reverse differs
# from it by terms of second order, a few millimetres). Geographic lat lon h on the row's
# from ellipsoid -> lat lon h on its to ellipsoid.
epsg_rows() { printf '%s\n' "1 5 1314 52.658 1.717 0" "1 5 1314 57.1 -4.5 200" "1 22 1953 53.35 -6.26 0" "1 22 1953 52.1 -9.5 50"; }
{
  header "Catalogue rows against PROJ's EPSG definition: table index epsg lat lon h -> lat lon h (degrees, m)" "$version"
  epsg_rows | while read -r table index code lat lon h; do
    # Heights are carried through the geocentric step too (PROJ keeps them by push and pop).
    pipeline=$(projinfo -k operation -o PROJ -q --single-line "EPSG:$code" | sed "s/+step +proj=push +v_3//; s/+step +proj=pop +v_3//")
    echo "$lat $lon $h 0" | cct -d 10 -I $pipeline | awk -v t="$table" -v i="$index" -v c="$code" -v la="$lat" -v lo="$lon" -v hh="$h" \
      '{print t, i, c, la, lo, hh, $1, $2, $3}'
  done
} >"$out/datum_helmert_epsg.txt"

# ---- NTv2 grid shifts by cs2cs ---------------------------------------------------------------
# lon lat -> forward lon lat, inverse lon lat (degrees); nan where PROJ finds no grid.
ntv2_points() {  # $1 west lon, $2 east lon, $3 south lat, $4 north lat (degrees), $5 spacing
  awk -v w="$1" -v e="$2" -v s="$3" -v n="$4" -v d="$5" 'BEGIN {
    seed = 4242
    for (i = 0; i < 40; i++) {
      seed = (seed * 1103515245 + 12345) % 2147483648; fx = seed / 2147483648
      seed = (seed * 1103515245 + 12345) % 2147483648; fy = seed / 2147483648
      printf "%.10f %.10f\n", w + 0.01 + fx * (e - w - 0.02), s + 0.01 + fy * (n - s - 0.02)
    }
    # On the limits and the corners, on an inner node, and just inside the limits.
    mx = w + d * int((e - w) / d / 2); my = s + d * int((n - s) / d / 2)
    printf "%.10f %.10f\n%.10f %.10f\n%.10f %.10f\n%.10f %.10f\n", mx, s, mx, n, w, my, e, my
    printf "%.10f %.10f\n%.10f %.10f\n%.10f %.10f\n%.10f %.10f\n", w, s, e, s, w, n, e, n
    printf "%.10f %.10f\n%.10f %.10f\n", mx, my, w + 1e-6, n - 1e-6
    # Outside: beyond each limit.
    printf "%.10f %.10f\n%.10f %.10f\n%.10f %.10f\n%.10f %.10f\n", mx, s - 0.5, mx, n + 0.5, w - 0.5, my, e + 0.5, my
  }'
}
ntv2_table() {  # $1 grid file name, then the extent and spacing
  local grid=$1; shift
  local crs="+proj=longlat +ellps=GRS80 +nadgrids=$grid +to +proj=longlat +ellps=GRS80 +towgs84=0,0,0"
  header "NTv2 $grid by cs2cs +nadgrids: lon lat -> forward lon lat, inverse lon lat (degrees); nan outside" "$version"
  ntv2_points "$@" >/tmp/ntv2.$$
  cs2cs -f %.12f $crs </tmp/ntv2.$$ | awk '{print $1, $2}' >/tmp/fwd.$$
  cs2cs -I -f %.12f $crs </tmp/ntv2.$$ | awk '{print $1, $2}' >/tmp/inv.$$
  paste -d' ' /tmp/ntv2.$$ /tmp/fwd.$$ /tmp/inv.$$ | sed 's/\*/nan/g'
  rm -f /tmp/ntv2.$$ /tmp/fwd.$$ /tmp/inv.$$
}
ntv2_table BETA2007.gsb 5.5 15.6666666667 47 55.3 0.1666666667 >"$out/datum_ntv2_BETA2007.txt"
ntv2_table ntf_r93.gsb -5.5 10 41 52 0.1 >"$out/datum_ntv2_ntf_r93.txt"
ntv2_table nzgd2kgrid0005.gsb 166 180 -48 -34 0.1 >"$out/datum_ntv2_nzgd2kgrid0005.txt"
# Its header names the datums DATUM_F and DATUM_T rather than SYSTEM_F and SYSTEM_T.
ntv2_table CHENYX06a.gsb 5.55 11.05 45.4666666667 48.0666666667 0.0083333333333 >"$out/datum_ntv2_CHENYX06a.txt"

echo "Reference tables written to $out"
