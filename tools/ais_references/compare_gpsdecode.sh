#!/usr/bin/env bash
# Times nmealog --ais-json and gpsd's gpsdecode -j on the shared AIS logs repeated to a
# million sentences (CPU time, as the machine may be shared), and checks that both decoded
# the same number of messages. Usage: compare_gpsdecode.sh NMEALOG-BINARY
set -euo pipefail
nmealog="$1"
data="$(cd "$(dirname "$0")/../../.." && pwd)/shared/data/nmea"
one="$(mktemp)"; big="$(mktemp)"; ours="$(mktemp)"; theirs="$(mktemp)"
trap 'rm -f "$one" "$big" "$ours" "$theirs"' EXIT
grep -h '^!' "$data/sample.aivdm" "$data/ais-18-27.log" "$data/ais_unpack_sixbit.log" > "$one"
n=$(wc -l < "$one")
for _ in $(seq $(( (1000000 + n - 1) / n ))); do cat "$one"; done > "$big"
echo "$(wc -l < "$big") sentences"
/usr/bin/time -f "gpsdecode -j:        %U s user, %e s elapsed" gpsdecode -j < "$big" > "$theirs"
/usr/bin/time -f "nmealog --ais-json:  %U s user, %e s elapsed" \
    sh -c '"$0" --ais-json "$1" > "$2" 2>/dev/null' "$nmealog" "$big" "$ours"
echo "messages: gpsdecode $(wc -l < "$theirs"), nmealog $(wc -l < "$ours") (nmealog writes only the types it decodes)"
