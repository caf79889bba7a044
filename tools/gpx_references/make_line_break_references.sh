#!/usr/bin/env bash
# Regenerates line_breaks_by_gpsbabel.gpx, the GPX file of the database export and import
# tests: waypoints and a route whose descriptions hold a bare line feed, CR LF, a CR alone,
# tabs, the bytes « » ¶ and a DEL, as GPSBabel writes them (comments and descriptions on
# several lines, CR and tab as they stand). GPSBabel's own sample files are not shipped with
# its package, so the texts are written here and GPSBabel writes the file.
# Needs gpsbabel.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat >"$tmp/texts.gpx" <<'GPX'
<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="texts" xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="50.70" lon="-1.30"><name>Two Lines</name><desc>Anchor in 4m
Good holding in mud</desc></wpt>
<wpt lat="50.71" lon="-1.31"><name>Windows Lines</name><desc>Visitors' pontoon&#13;&#10;Call on VHF 80</desc></wpt>
<wpt lat="50.72" lon="-1.32"><name>Old Mac Line</name><desc>Fuel berth&#13;Open 0800-1800</desc></wpt>
<wpt lat="50.73" lon="-1.33"><name>Tabbed</name><desc>Depth&#9;2.4m&#9;at LW</desc></wpt>
<wpt lat="50.74" lon="-1.34"><name>Marks «in» text</name><desc>Section ¶ 4,
see «Notes» &#127; and

three lines</desc></wpt>
<rte><name>Passage</name><desc>Leave at HW-2
Watch the tide race</desc>
<rtept lat="50.70" lon="-1.30"><name>Start</name></rtept>
<rtept lat="50.80" lon="-1.10"><name>End</name></rtept>
</rte>
</gpx>
GPX
gpsbabel -w -r -i gpx -f "$tmp/texts.gpx" -o gpx -F line_breaks_by_gpsbabel.gpx
