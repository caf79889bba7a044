#!/usr/bin/env bash
# Confirms the data folder ("MyData") and the chart folder ("MyCharts") of a folder that plays
# drive C: as the program's folder choosers confirm them: a one-line file "MyDrives/<Name>.INI"
# naming the folder. A start then takes the folders without asking. A folder that is not
# there is left unconfirmed (the start asks for it), and a choice already recorded is kept.
#
#   bash tools/confirm-folders.sh DRIVE_FOLDER
set -euo pipefail
drive="${1:?usage: confirm-folders.sh DRIVE_FOLDER}"

for name in MyData MyCharts; do
  record="$drive/MyDrives/$name.INI"
  if [ -d "$drive/$name" ] && [ -z "$(find "$drive/MyDrives" -maxdepth 1 -iname "$name.INI" -print -quit 2>/dev/null)" ]; then
    mkdir -p "$drive/MyDrives"
    printf '%s\r\n' "$(cd "$drive/$name" && pwd)" > "$record.part"
    mv "$record.part" "$record"
  fi
done
