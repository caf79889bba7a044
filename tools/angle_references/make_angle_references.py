#!/usr/bin/env python3
"""Makes the reference tables the angle and position text tests compare against.

  foundation/testdata/geoconvert_dms.txt   positions and their degree-minute-second texts
                                           written by GeographicLib's GeoConvert
  foundation/testdata/gpsbabel_track.gpx   a GPX track of the same positions
  foundation/testdata/gpsbabel_track.nmea  the NMEA sentences GPSBabel writes for that track

Needs the Debian packages geographiclib-tools and gpsbabel. The numbers are committed, so
the tests do not need the tools. Run from anywhere:
    python3 tools/angle_references/make_angle_references.py
"""

import pathlib
import random
import subprocess

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "foundation" / "testdata"

# Positions where rounding carries into the next minute or degree, the hemisphere changes or
# a limit is reached, then random ones.
EDGES = [
    (0.0, 0.0),
    (51.99999999, -0.99999999),
    (-0.0000001, 179.9999999),
    (89.9999999, -179.9999999),
    (10.99999999, 0.5),
    (-51.5, 1.5),
    (59.999999, -59.999999),
    (0.0083333, -0.0083333),
]


def positions():
    rng = random.Random(20261214)
    points = list(EDGES)
    for _ in range(200):
        points.append((round(rng.uniform(-89.9, 89.9), 9), round(rng.uniform(-179.9, 179.9), 9)))
    return points


def geoconvert(points):
    lines = []
    text_in = "".join(f"{lat:.9f} {lon:.9f}\n" for lat, lon in points)
    # -p p writes p + 1 decimals of seconds.
    for p, decimals in ((-1, 0), (0, 1), (2, 3), (4, 5)):
        out = subprocess.run(["GeoConvert", "-d", "-p", str(p)], input=text_in,
                             capture_output=True, text=True, check=True).stdout.splitlines()
        for (lat, lon), dms in zip(points, out):
            lat_text, lon_text = dms.split()
            lines.append(f"{lat:.9f} {lon:.9f} {decimals} {lat_text} {lon_text}\n")
    version = subprocess.run(["GeoConvert", "--version"], capture_output=True,
                             text=True).stdout.strip()
    header = (f"# {version}: GeoConvert -d -p P for each line's latitude and longitude in degrees\n"
              "# latitude longitude seconds-decimals latitude-text longitude-text\n")
    (OUT / "geoconvert_dms.txt").write_text(header + "".join(lines))


def gpsbabel(points):
    gpx = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           '<gpx version="1.1" creator="make_angle_references" '
           'xmlns="http://www.topografix.com/GPX/1/1">\n<trk><trkseg>\n']
    for i, (lat, lon) in enumerate(points):
        ms = i * 1250
        s = ms // 1000
        stamp = f"2024-03-05T{s // 3600:02d}:{s // 60 % 60:02d}:{s % 60:02d}.{ms % 1000:03d}Z"
        gpx.append(f'<trkpt lat="{lat:.9f}" lon="{lon:.9f}"><time>{stamp}</time></trkpt>\n')
    gpx.append("</trkseg></trk>\n</gpx>\n")
    gpx_file = OUT / "gpsbabel_track.gpx"
    gpx_file.write_text("".join(gpx))
    subprocess.run(["gpsbabel", "-i", "gpx", "-f", str(gpx_file), "-o", "nmea",
                    "-F", str(OUT / "gpsbabel_track.nmea")], check=True)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    points = positions()
    geoconvert(points)
    gpsbabel(points)


if __name__ == "__main__":
    main()
