#!/usr/bin/env bash
# Replays an NMEA log to a UDP port on this machine, one second per group of lines (a group
# begins with each GGA), over and over, until the process PROGRAM_PID ends.
#
#   bash tools/demo-feed/play.sh LOG UDP_PORT PROGRAM_PID
set -uo pipefail
log="${1:?usage: play.sh LOG UDP_PORT PROGRAM_PID}"
port="${2:?usage: play.sh LOG UDP_PORT PROGRAM_PID}"
program="${3:?usage: play.sh LOG UDP_PORT PROGRAM_PID}"
[ -r "$log" ] || { echo "play.sh: cannot read $log" >&2; exit 1; }

send() {  # one datagram; nobody listening yet is no error
  [ -n "$1" ] && printf '%s' "$1" 2>/dev/null >/dev/udp/127.0.0.1/"$port" || true
}

while kill -0 "$program" 2>/dev/null; do
  group=""
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      \$GPGGA,*)
        if [ -n "$group" ]; then
          send "$group"
          sleep 1
          kill -0 "$program" 2>/dev/null || exit 0
        fi
        group="$line"$'\n'
        ;;
      *) group+="$line"$'\n' ;;
    esac
  done < "$log"
  send "$group"
  sleep 1
done
