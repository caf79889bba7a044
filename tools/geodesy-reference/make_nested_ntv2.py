#!/usr/bin/env python3
"""Writes the nested NTv2 test grid and its PROJ reference.

nested.gsb: four sub-grids on three levels in the binary NTv2 layout (overview header,
sub-grid headers of eleven 16-byte records, nodes of four little-endian floats, rows from the
south, each row from the east westwards, longitudes positive west):
  PARENT  45-47 N, 5-8 E, 0.25 degree nodes
  CHILDA  45.5-46.25 N, 5.5-6.5 E, 0.05 degree, inside PARENT
  GRANDA  45.75-46 N, 5.75-6 E, 0.01 degree, inside CHILDA
  CHILDB  46.5-46.9 N, 7-7.75 E, 0.05 degree, inside PARENT
Each level shifts by several arc-seconds more than its parent, so a position taken through
the wrong sub-grid is off by tens of metres.

datum_ntv2_nested.txt, and ntv2_edges_<grid>.txt for the NTv2 grids of proj-data: points on,
just inside and just outside every sub-grid boundary and spread over the grid and beyond it,
shifted forward and inverse by PROJ's cct:
  lon lat -> forward lon lat, inverse lon lat (degrees); nan where PROJ gives no shift.
Needs python3, cct (proj-bin) and proj-data.

Usage: make_nested_ntv2.py OUTPUT_FOLDER
"""
import math
import random
import struct
import subprocess
import sys

GRIDS = [
    # name, parent, south, north, east, west (degrees, east positive), spacing, extra shift (")
    ("PARENT", "NONE", 45.0, 47.0, 5.0, 8.0, 0.25, 0.0),
    ("CHILDA", "PARENT", 45.5, 46.25, 5.5, 6.5, 0.05, 1.5),
    ("GRANDA", "CHILDA", 45.75, 46.0, 5.75, 6.0, 0.01, 3.0),
    ("CHILDB", "PARENT", 46.5, 46.9, 7.0, 7.75, 0.05, -2.0),
]


def record(key, value):
    key = key.ljust(8).encode()
    if isinstance(value, int):
        return key + struct.pack("<i4x", value)
    if isinstance(value, float):
        return key + struct.pack("<d", value)
    return key + value.ljust(8)[:8].encode()


def shifts(lat, lon, extra):
    # arc-seconds: latitude north positive, longitude west positive
    dlat = 1.2 + 0.8 * math.sin(lat * 1.7) * math.cos(lon * 2.3) + extra
    dlon = -2.5 + 0.6 * math.cos(lat * 2.9) + 0.4 * math.sin(lon * 1.3) - 0.7 * extra
    return dlat, dlon


def write_grid(path):
    out = bytearray()
    out += record("NUM_OREC", 11) + record("NUM_SREC", 11) + record("NUM_FILE", len(GRIDS))
    out += record("GS_TYPE", "SECONDS") + record("VERSION", "NTv2.0") + record("SYSTEM_F", "TESTA")
    out += record("SYSTEM_T", "TESTB") + record("MAJOR_F", 6378137.0) + record("MINOR_F", 6356752.314)
    out += record("MAJOR_T", 6378137.0) + record("MINOR_T", 6356752.314)
    for name, parent, south, north, east, west, step, extra in GRIDS:
        rows = round((north - south) / step) + 1
        cols = round((west - east) / step) + 1
        out += record("SUB_NAME", name) + record("PARENT", parent) + record("CREATED", "20260101")
        out += record("UPDATED", "20260101") + record("S_LAT", south * 3600.0) + record("N_LAT", north * 3600.0)
        out += record("E_LONG", -west * 3600.0) + record("W_LONG", -east * 3600.0)
        out += record("LAT_INC", step * 3600.0) + record("LONG_INC", step * 3600.0)
        out += record("GS_COUNT", rows * cols)
        for r in range(rows):
            lat = south + r * step
            for c in range(cols):
                lon = west - c * step  # from the east (largest east longitude) westwards
                dlat, dlon = shifts(lat, lon, extra)
                out += struct.pack("<4f", dlat, dlon, 0.0, 0.0)
    out += b"END     " + bytes(8)
    with open(path, "wb") as f:
        f.write(out)


def read_extents(path):
    """The sub-grid limits of an NTv2 file: (south, north, east, west) in degrees, east positive."""
    data = open(path, "rb").read()
    count = struct.unpack_from("<i", data, 40)[0]
    at = 176
    extents = []
    for _ in range(count):
        values = [struct.unpack_from("<d", data, at + 16 * k + 8)[0] for k in range(4, 10)]
        s, n, e, w, dlat, dlon = values
        extents.append((s / 3600.0, n / 3600.0, -w / 3600.0, -e / 3600.0))
        nodes = struct.unpack_from("<i", data, at + 16 * 10 + 8)[0]
        at += 176 + 16 * nodes
    return extents


def points(extents, seed):
    random.seed(seed)
    pts = []
    offsets = [0.0, 1e-7, -1e-7, 1e-5, -1e-5, 3e-4, -3e-4, 2e-3, -2e-3]
    for south, north, east, west in extents:
        for k in range(40):
            f = random.random()
            lat_along = south + f * (north - south)
            lon_along = east + f * (west - east)
            for d in random.sample(offsets, 5):
                pts.append((east + d, lat_along))
                pts.append((west + d, lat_along))
                pts.append((lon_along, south + d))
                pts.append((lon_along, north + d))
        for corner_lon in (east, west):
            for corner_lat in (south, north):
                for d in offsets:
                    pts.append((corner_lon + d, corner_lat + d))
                    pts.append((corner_lon - d, corner_lat + d))
    south = min(e[0] for e in extents)
    north = max(e[1] for e in extents)
    east = min(e[2] for e in extents)
    west = max(e[3] for e in extents)
    margin_lat, margin_lon = 0.05 * (north - south), 0.05 * (west - east)
    for k in range(300):
        pts.append((random.uniform(east - margin_lon, west + margin_lon),
                    random.uniform(south - margin_lat, north + margin_lat)))
    return pts


def reference(grid, out, title, seed):
    pts = points(read_extents(grid), seed)
    text = "".join(f"{lon:.10f} {lat:.10f} 0 0\n" for lon, lat in pts)
    version = subprocess.run(["cct", "--version"], capture_output=True, text=True).stdout.splitlines()[0]

    def run(extra):
        result = subprocess.run(["cct", "-d", "12"] + extra + ["+proj=hgridshift", "+grids=" + grid],
                                input=text, capture_output=True, text=True, check=True)
        rows = []
        # A point PROJ cannot shift gives "# Record N TRANSFORMATION ERROR" and a line with
        # the reason in place of its output line.
        for line in result.stdout.splitlines():
            if line.startswith("# Record"):
                rows.append((math.nan, math.nan))
                continue
            f = line.split()
            if not f or line.startswith(" ("):
                continue
            x, y = float(f[0]), float(f[1])
            rows.append((x, y) if abs(x) < 1e30 and abs(y) < 1e30 else (math.nan, math.nan))
        assert len(rows) == len(pts), (len(rows), len(pts))
        return rows

    forward = run([])
    inverse = run(["-I"])
    with open(out, "w") as f:
        f.write(f"# NTv2 {title} by cct +proj=hgridshift: "
                "lon lat -> forward lon lat, inverse lon lat (degrees); nan outside\n")
        f.write(f"# Made by tools/geodesy-reference/make_nested_ntv2.py with cct: {version}\n")
        for (lon, lat), (flon, flat), (ilon, ilat) in zip(pts, forward, inverse):
            def fmt(v):
                return "nan" if math.isnan(v) else f"{v:.12f}"
            f.write(f"{lon:.10f} {lat:.10f} {fmt(flon)} {fmt(flat)} {fmt(ilon)} {fmt(ilat)}\n")


def main():
    folder = sys.argv[1]
    grid = folder + "/nested.gsb"
    write_grid(grid)
    reference(grid, folder + "/datum_ntv2_nested.txt", "nested.gsb (four sub-grids on three levels)", 72)
    for name in ("BETA2007", "CHENYX06", "CHENYX06a", "CHENYX06_etrs", "ntf_r93", "nzgd2kgrid0005"):
        reference(f"/usr/share/proj/{name}.gsb", f"{folder}/ntv2_edges_{name}.txt", f"{name}.gsb", 68)


if __name__ == "__main__":
    main()
