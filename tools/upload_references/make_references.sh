#!/usr/bin/env bash
# Regenerates gpsbabel_uploads.txt: what GPSBabel reads back from the waypoint sentences the
# receiver-upload test expects Quorl to write (sentences.txt, one per line, standard ones
# through GPSBabel's NMEA reader, Magellan ones through its Magellan reader).
# Columns: name|lat deg|lon deg. Needs gpsbabel.
set -euo pipefail
cd "$(dirname "$0")"
{
    echo "# made by make_references.sh with $(gpsbabel -V 2>&1 | grep -m1 -i version)"
    while IFS= read -r line; do
        [ -z "$line" ] && continue
        case "$line" in
            '$PMGN'*) format=magellan ;;
            *) format=nmea ;;
        esac
        printf '%s\r\n' "$line" > /tmp/upload_ref.$$
        gpsbabel -w -i "$format" -f /tmp/upload_ref.$$ -o unicsv -F - |
            python3 -c '
import csv, sys
rows = list(csv.DictReader(sys.stdin))
for r in rows:
    print("|".join([r["Name"], r["Latitude"], r["Longitude"]]))
if not rows:
    print("-|-|-")'
    done < sentences.txt
} > gpsbabel_uploads.txt
rm -f /tmp/upload_ref.$$
