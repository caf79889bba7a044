#!/usr/bin/env bash
# Regenerates the reference files of the sentence tests from public tools:
#   gpsbabel_passage.nmea  NMEA sentences GPSBabel writes for passage.gpx
#   gpsdecode_ais.txt      fields gpsd's gpsdecode decodes from a few AIS payloads
# Needs gpsbabel and gpsdecode (Debian packages gpsbabel, gpsd-clients) and python3.
set -euo pipefail
cd "$(dirname "$0")"
data="$(cd ../../.. && pwd)/shared/data/nmea"

gpsbabel -i gpx -f passage.gpx -o nmea -F gpsbabel_passage.nmea

# One single-sentence message of each kind the bit offsets below cover: positions of
# classes A (1-3) and B (18), base station (4), long range (27).
{
    grep -m3 '^!AIVDM,1,1,,A,1' "$data/sample.aivdm"
    grep -m1 '^!AIVDM,1,1,,[AB],2' "$data/sample.aivdm"
    grep -m1 '^!AIVDM,1,1,,[AB],3' "$data/sample.aivdm"
    grep -m2 '^!AIVDM,1,1,,[AB],4' "$data/sample.aivdm"
    grep -m2 '^!AIVDM,1,1,,A,B' "$data/ais-18-27.log"
    grep -m2 '^!AIVDM,1,1,,A,K' "$data/ais-18-27.log"
} > ais_sentences.tmp

{
    echo "# payload|type|repeat|mmsi|lon|lat  (unscaled: 1/10000 minute; 1/10 minute for type 27)"
    echo "# made by make_references.sh with $(gpsdecode -V 2>&1 | head -1)"
    while IFS= read -r line; do
        payload=$(printf '%s' "$line" | cut -d, -f6)
        printf '%s\n' "$line" | gpsdecode -u | python3 -c '
import json, sys
m = json.loads(sys.stdin.readline())
print("|".join(str(x) for x in [sys.argv[1], m["type"], m["repeat"], m["mmsi"], m["lon"], m["lat"]]))
' "$payload"
    done < ais_sentences.tmp
} > gpsdecode_ais.txt
rm -f ais_sentences.tmp
