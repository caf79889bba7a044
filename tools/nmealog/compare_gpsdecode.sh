#!/usr/bin/env bash
# Times nmealog and gpsd's gpsdecode on the same log repeated to a million lines (CPU time,
# as the machine may be shared). Usage: compare_gpsdecode.sh NMEALOG-BINARY [LOG]
set -euo pipefail
nmealog="$1"
log="${2:-$(cd "$(dirname "$0")/../../.." && pwd)/shared/data/nmea/quectel-l76k-nmea.log}"
big="$(mktemp)"
trap 'rm -f "$big"' EXIT
n=$(wc -l < "$log")
for _ in $(seq $(( (1000000 + n - 1) / n ))); do cat "$log"; done > "$big"
echo "$(wc -l < "$big") lines"
/usr/bin/time -f "gpsdecode: %U s user, %e s elapsed" gpsdecode < "$big" > /dev/null
/usr/bin/time -f "nmealog:   %U s user, %e s elapsed" "$nmealog" "$big" > /dev/null
