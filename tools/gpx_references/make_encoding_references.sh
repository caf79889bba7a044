#!/usr/bin/env bash
# Regenerates encodings_by_gpsbabel.txt: what GPSBabel reads from three real GPX files written
# again in UTF-16 (little- and big-endian, each with its byte-order mark and a declaration
# naming UTF-16) and in UTF-8 with a byte-order mark, as the GPX reader's encoding test writes
# them. One line a file: its name, the encoding, then the waypoints, routes, route points,
# tracks and track points GPSBabel reads. Needs gpsbabel, iconv and xmllint.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

{
    echo "# made by make_encoding_references.sh with $(gpsbabel -V 2>&1 | grep -m1 -i version)"
    echo "# file encoding waypoints routes route-points tracks track-points"
    for source in gpsbabel_11.gpx gpsbabel_10.gpx ../../foundation/testdata/gpsbabel_track.gpx; do
        name=$(basename "$source")
        sed 's/encoding="UTF-8"/encoding="UTF-16"/' "$source" | iconv -f UTF-8 -t UTF-16LE |
            { printf '\xff\xfe'; cat; } > "$tmp/utf-16le.gpx"
        sed 's/encoding="UTF-8"/encoding="UTF-16"/' "$source" | iconv -f UTF-8 -t UTF-16BE |
            { printf '\xfe\xff'; cat; } > "$tmp/utf-16be.gpx"
        { printf '\xef\xbb\xbf'; cat "$source"; } > "$tmp/utf-8-bom.gpx"
        for encoding in utf-16le utf-16be utf-8-bom; do
            xmllint --noout "$tmp/$encoding.gpx"
            read_back=$(gpsbabel -w -r -t -i gpx -f "$tmp/$encoding.gpx" -o gpx -F -)
            # an empty route or track is written back as "<rte/>" or "<trk/>"
            echo "$name $encoding $(grep -c '<wpt' <<<"$read_back" || true)" \
                 "$(grep -cE '<rte(>|/>)' <<<"$read_back" || true) $(grep -c '<rtept' <<<"$read_back" || true)" \
                 "$(grep -cE '<trk(>|/>)' <<<"$read_back" || true) $(grep -c '<trkpt' <<<"$read_back" || true)"
        done
    done
} > encodings_by_gpsbabel.txt
