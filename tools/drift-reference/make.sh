#!/bin/sh
# Reference end of a casualty drifting for one hour in a constant stream setting 090° at
# 0.5 m/s: 720 steps of 5 s, each a geodesic of 2.5 m starting due east from the end of the
# one before, solved with GeographicLib's GeodSolve on WGS 84. Prints "latitude longitude".
set -e
lat=51.5
lon=-5.25
i=0
while [ $i -lt 720 ]; do
    set -- $(echo "$lat $lon 90 2.5" | GeodSolve -p 12)
    lat=$1
    lon=$2
    i=$((i + 1))
done
echo "$lat $lon"
