#!/usr/bin/env python3
"""Writes the reference tables the grid tests compare with, computed by PROJ's cs2cs.

Each catalogue row PROJ can express is given as the equivalent PROJ string on the ellipsoid
axes of the program's own table (geodesy/SpheroidTable.cpp, read here), and projected at a
spread of points over the grid's area. The tables are committed so the tests never need PROJ.

Run again after changing the rows or points:  python3 tools/grid-reference/make_grid_reference.py
"""

import math
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "geodesy", "testdata")


def ellipsoids():
    text = open(os.path.join(ROOT, "geodesy", "SpheroidTable.cpp"), encoding="latin-1").read()
    rows = re.findall(r'\{"[^"]*", "[^"]*", \d+, ([0-9.e+-]+), ([0-9.e+-]+), [0-9.e+-]+\}', text)
    return [(float(a), float(b)) for a, b in rows]


ELLIPSOIDS = ellipsoids()


def axes(row):
    a, b = ELLIPSOIDS[row]
    return f"+a={a!r} +b={b!r}"


def cs2cs(proj, points):
    """Projects (lat, lon) points; returns (easting, northing) pairs."""
    src = proj.split(" +x_0")[0]
    ell = re.search(r"\+a=\S+ \+b=\S+", proj).group(0)
    cmd = ["cs2cs", "-f", "%.6f", f"+proj=longlat {ell} +no_defs", "+to", proj + " +no_defs"]
    text = "".join(f"{lon!r} {lat!r}\n" for lat, lon in points)
    out = subprocess.run(cmd, input=text, capture_output=True, text=True, check=True).stdout
    result = []
    for line in out.splitlines():
        e, n = line.split()[:2]
        result.append((float(e), float(n)))
    return result


def spread(lat, lon, dlat, dlon):
    """A 3 x 3 grid of points over the area, plus points halfway to the corners."""
    pts = [(lat + i * dlat, lon + j * dlon) for i in (-1, 0, 1) for j in (-1, 0, 1)]
    pts += [(lat + i * dlat / 2, lon + j * dlon / 2) for i in (-1, 1) for j in (-1, 1)]
    return pts


def version():
    out = subprocess.run(["cs2cs"], capture_output=True, text=True)
    return (out.stderr or out.stdout).splitlines()[0].strip()


def write(name, title, rows):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f"# {title}\n")
        f.write(f"# Made by tools/grid-reference/make_grid_reference.py with {version()}.\n")
        f.write("# family number variant latitude longitude (degrees) easting northing (metres)\n")
        for family, number, variant, proj, points in rows:
            f.write(f"# {family} {number}: {proj}\n")
            for (lat, lon), (e, n) in zip(points, cs2cs(proj, points)):
                f.write(f"{family} {number} {variant} {lat:.9f} {lon:.9f} {e:.6f} {n:.6f}\n")


def tmerc(ell, lat0, lon0, fe, fn, k, extra=""):
    return f"+proj=tmerc +lat_0={lat0!r} +lon_0={lon0!r} +k={k!r} +x_0={fe!r} +y_0={fn!r} {axes(ell)}{extra}"


DEG = 0.017453292519943  # the program's degree factor, for rows given in radians


def rad(x):
    return x / DEG


# ---- Transverse Mercator families --------------------------------------------------------------
NATIONAL = [  # ellipsoid, lat0, lon0, FE, FN, k0, area latitude
    (0, 49, -2, 400000, -100000, 0.9996012717, 54),
    (17, 49, -2, 400000, -100000, 0.9996012717, 54),
    (1, 53.5, -8, 200000, 250000, 1.000035, 53.5),
    (17, 53.5, -8, 200000, 250000, 1.000035, 53.5),
    (20, 0, 0, 500000, 0, 0.9996, 56),
    (26, 0, 0, 500000, 0, 0.9996, 56),
    (20, 0, 5, 500000, 0, 0.9996, 54),
    (26, 0, 5, 500000, 0, 0.9996, 54),
    (20, 0, 3, 3150000, 0, 0.9996, 50),
    (20, 0, 9, 3250000, 0, 0.9996, 50),
    (20, 0, 12, 3350000, 0, 0.9996, 50),
    (20, 0, 9, 1500000, 0, 0.9996, 42),
    (20, 0, 15, 2520000, 0, 0.9996, 42),
    (20, 49.8333333, 6.1666667, 80000, 100000, 1, 49.8333333),
    (20, 39.6666667, -8.1319056, 200000, 300000, 1, 39.6666667),
    (17, 0, 24, 500000, 0, 0.9996, 38),
    (18, 30, 31, 615000, 810000, 1, 30),
    (18, 30, 35, 300000, 1100000, 1, 30),
    (18, 30, 27, 700000, 200000, 1, 30),
    (18, 30, 27, 700000, 1200000, 1, 30),
    (21, 0, 51, 500000, 0, 1, 45),
    (11, 4, 4.5, 230738.266, 0, 0.99975, 8),
    (11, 4, 8.5, 670553.984, 0, 0.99975, 8),
    (11, 4, 12.5, 1110369.702, 0, 0.99975, 8),
    (26, 0, 48, 500000, 0, 1, 29),
    (26, 0, 48, 500000, -3000000, 1, 29),
    (21, 0, 39, 75000000, 0, 1, 45),
    (14, 0, 69, 500175, 5, 0.9996, 19),
    (14, 18.9655917, 72.8443167, 17525, 25000, 0.9996, 18.9655917),
    (20, -39, 175.5, 274319.5243848, 365759.3658464, 1, -39),
    (20, -44, 171.5, 457199.207308, 457199.207308, 1, -44),
    (20, 24.45, 51.2166667, 200000, 300000, 0.99999, 24.45),
    (17, 31.7343936, 35.2045169, 219529.584, 626907.39, 1.0000067, 31.7343936),
    (17, 31.7343936, 35.2045169, 219529.584, 626907.39, 1.0000067, 31.7343936),
    (26, 0, 18, 500000, 0, 1, 55),
    (11, 0, -5, 500000, 0, 0.9996, 6),
    (25, 4.6666667, -1, 274319.7391634, 0, 0.99975, 7),
    (25, 0, -1, 500000, 0, 0.9996, 7),
    (21, 0, 51, 500000, 0, 1, 45),
    (26, 0, 51, 500000, 0, 1, 45),
    (17, 0, 121, 250000, 0, 0.9999, 23.5),
]


def transverse_mercator_rows():
    rows = []
    # UTM zones on WGS 84, north and south, both ends of the zone numbers.
    for zone, variant, lat in ((31, 0, 45), (31, 1, -30), (1, 0, 60), (60, 1, -45), (32, 0, 0.5)):
        lon0 = 6 * zone - 183
        rows.append((0, zone, variant, tmerc(26, 0, lon0, 500000, 10000000 if variant else 0, 0.9996),
                     spread(lat, lon0, 3, 3)))
    for number, (ell, lat0, lon0, fe, fn, k, area) in enumerate(NATIONAL):
        rows.append((1, number, 0, tmerc(ell, lat0, lon0, fe, fn, k), spread(area, lon0, 2, 2)))
    for number in (0, 3, 4, 10, 34, 35):
        if number <= 3:
            zone, ell, lon0, area = number + 2, 3, 3 * (number + 2), 51
        else:
            zone, ell, lon0, area = number - 3, 21, 6 * (number - 3) - 3, 50
            lon0 = lon0 - 360 if lon0 > 180 else lon0
        rows.append((2, number, 0, tmerc(ell, 0, lon0, zone * 1000000 + 500000, 0, 1), spread(area, lon0, 2, 2)))
    for number in (0, 4, 9):
        lon0 = 17 + 2 * number
        rows.append((3, number, 0, tmerc(12, 0, lon0, 0, 0, 1, " +axis=wsu"), spread(-28, lon0, 2, 1)))
    return rows


def other_rows():
    rows = []
    # Mercator.
    merc = [
        (26, 0, 0, 0, 0, (0, 0)), (26, 33, -20, 0, 0, (33, -20)), (3, 0, 98, 500000, 0, (5, 98)),
        (20, -41, 168.9166666667, 500000, 10000000, (-41, 168.9166666667)),
        (26, 23, 180, 12000000, 0, (1.3, 104)),
    ]
    for number, (ell, lat_ts, lon0, fe, fn, (lat, lon)) in enumerate(merc):
        proj = f"+proj=merc +lat_ts={lat_ts!r} +lon_0={lon0!r} +x_0={fe!r} +y_0={fn!r} {axes(ell)}"
        rows.append((5, number, 0, proj, spread(lat if number else 30, lon, 10 if number == 0 else 3, 10 if number == 0 else 3)))
    # Lambert conformal conic, one standard parallel (series) and two.
    lcc1 = [
        (7, 18, -77, 250000, 150000, 1, 1),
        (11, rad(0.628318530717948), rad(0.1727875959474357), 500000, 300000, 0.999625544, 1),
        (11, rad(0.5811946409141019), rad(0.1727875959474357), 500000, 300000, 0.9996258, 1),
        (11, 36, 37.35, 300000, 450000, 1, 1.5),
        (11, 32.5, 45, 1500000, 1166200, 0.9987864078, 2),
        (7, 18.2333333333, -66.4333333333, 152400.30480060962, 44270.04521209044, 0.9999939449, 0.5),
    ]
    for number, (ell, lat0, lon0, fe, fn, k, size) in enumerate(lcc1):
        proj = (f"+proj=lcc +lat_1={lat0!r} +lat_0={lat0!r} +lon_0={lon0!r} +k_0={k!r} "
                f"+x_0={fe!r} +y_0={fn!r} {axes(ell)}")
        rows.append((6, number, 0, proj, spread(lat0, lon0, size, size)))
    lcc2 = [(6, 35, 18, 24, 0, 114, 500000, 501138.398, (21, 114)), (7, 26, 30, 50, 43, 34, 0, 0, (43, 34))]
    for number, ell, p1, p2, lat0, lon0, fe, fn, (lat, lon) in lcc2:
        proj = (f"+proj=lcc +lat_1={p1!r} +lat_2={p2!r} +lat_0={lat0!r} +lon_0={lon0!r} "
                f"+x_0={fe!r} +y_0={fn!r} {axes(ell)}")
        rows.append((6, number, 1, proj, spread(lat, lon, 3, 4)))
    # Cassini-Soldner.
    cass = [(18, 0.44300577331904767, 0.8859533689963621, 100000, 1100000),
            (16, 0.02247367393566287, 1.8125768268587348, 30000, 30000)]
    for number, (ell, lat0, lon0, fe, fn) in enumerate(cass):
        proj = f"+proj=cass +lat_0={rad(lat0)!r} +lon_0={rad(lon0)!r} +x_0={fe!r} +y_0={fn!r} {axes(ell)}"
        rows.append((7, number, 0, proj, spread(rad(lat0), rad(lon0), 0.6, 0.6)))
    # Guam.
    proj = (f"+proj=aeqd +guam +lat_0={rad(0.23513889622012013)!r} +lon_0={rad(2.5263422879603668)!r} "
            f"+x_0=50000 +y_0=50000 {axes(7)}")
    rows.append((8, 0, 0, proj, spread(13.45, 144.78, 0.2, 0.2)))
    # Oblique stereographic.
    sterea = [(30, 34.2, 39.15, 0, 0, 0.9995341), (30, 34.2, 39.15, 500000, 100000, 0.9995341),
              (3, 52.1561605556, 5.3876388889, 155000, 463000, 0.9999079)]
    for number, (ell, lat0, lon0, fe, fn, k) in enumerate(sterea):
        proj = f"+proj=sterea +lat_0={lat0!r} +lon_0={lon0!r} +k={k!r} +x_0={fe!r} +y_0={fn!r} {axes(ell)}"
        rows.append((9, number, 0, proj, spread(lat0, lon0, 2, 2)))
    # Polyconic.
    proj = f"+proj=poly +lat_0=0 +lon_0={rad(-0.9424777960769221)!r} +x_0=5000000 +y_0=10000000 {axes(42)}"
    rows.append((10, 0, 0, proj, spread(-12, -54, 10, 10)))
    # Hotine oblique Mercator: the rows give sin and cos of the initial line's azimuth at the
    # natural origin; PROJ takes the azimuth at the centre, found here from it.
    omerc = [
        (15, 0.8, 0.6, (0.8, 0.6), 4, 115, 0, 0, 0.99984, (4.5, 115)),
        (16, -0.6, 0.8, (-0.6, 0.8), 4, 102.25, 804671.2997750349, 0, 0.99984, (4, 102)),
        (7, -0.327015517176, 0.945018968871, (-0.6, 0.8), 57, -133.6666666667, 5000000, -5000000, 0.9999, (57, -134)),
        (17, -0.327015517176, 0.945018968871, (-0.6, 0.8), 57, -133.6666666667, 5000000, -5000000, 0.9999, (57, -134)),
    ]
    for number, (ell, s, c, rect, lat0, lonc, fe, fn, k, (lat, lon)) in enumerate(omerc):
        a, b = ELLIPSOIDS[ell]
        e2 = 1 - (b / a) ** 2
        phi = math.radians(lat0)
        bb = math.sqrt(1 + e2 / (1 - e2) * math.cos(phi) ** 4)
        d = bb * math.sqrt(1 - e2) / (math.cos(phi) * math.sqrt(1 - e2 * math.sin(phi) ** 2))
        alpha = math.degrees(math.asin(d * s / math.hypot(s, c)))
        if lat0 == 57:
            # Alaska zone 1 is defined by the azimuth atan(-3/4) at its centre (EPSG 26931).
            alpha = math.degrees(math.atan(-0.75))
        gamma = math.degrees(math.atan2(rect[0], rect[1]))
        proj = (f"+proj=omerc +lat_0={lat0!r} +lonc={lonc!r} +alpha={alpha!r} +gamma={gamma!r} +k={k!r} "
                f"+no_uoff +x_0={fe!r} +y_0={fn!r} {axes(ell)}")
        rows.append((11, number, 0, proj, spread(lat, lon, 2, 2)))
    return rows


def meridian180_rows():
    """One grid of each family whose area straddles the 180° meridian, and the polar grids.

    Each row: kind (0 parameters, 1 catalogue row), family, variant, number, lat0, lon0,
    parallel 1, parallel 2 (for the oblique Mercator the sine and cosine of the skew),
    FE, FN, k0, ellipsoid row; the PROJ definition; the points (lat, lon).
    """
    across = [(-0.5, 179.5), (0.5, -179.5), (0, 179.99), (0, -179.99), (0.3, -178.8)]

    def near(lat, points=across):
        return [(lat + dlat, lon) for dlat, lon in points]

    rows = []

    def params(family, variant, ell, lat0, lon0, p1, p2, fe, fn, k, proj, points):
        rows.append(((0, family, variant, 0, lat0, lon0, p1, p2, fe, fn, k, ell), proj + f" {axes(ell)}", points))

    params(1, 0, 26, 0, 179, 0, 0, 500000, 0, 0.9996,
           "+proj=tmerc +lat_0=0 +lon_0=179 +k=0.9996 +x_0=500000 +y_0=0", near(60))
    params(5, 0, 26, 0, -179, 0, 0, 1000000, 0, 1, "+proj=merc +lon_0=-179 +x_0=1000000 +y_0=0", near(-20))
    params(6, 0, 20, 52, 179, 52, 0, 500000, 500000, 0.9999,
           "+proj=lcc +lat_1=52 +lat_0=52 +lon_0=179 +k_0=0.9999 +x_0=500000 +y_0=500000", near(52))
    params(6, 1, 26, 52, -178, 50, 54, 0, 0, 1,
           "+proj=lcc +lat_1=50 +lat_2=54 +lat_0=52 +lon_0=-178 +x_0=0 +y_0=0", near(52))
    params(6, 2, 17, 51, -176, 53.833333333333336, 51.833333333333336, 1000000, 0, 1,
           "+proj=lcc +lat_1=53.833333333333336 +lat_2=51.833333333333336 +lat_0=51 +lon_0=-176 "
           "+x_0=1000000 +y_0=0", near(52))
    params(7, 0, 26, -17, 179, 0, 0, 100000, 100000, 1,
           "+proj=cass +lat_0=-17 +lon_0=179 +x_0=100000 +y_0=100000", near(-17))
    params(8, 0, 7, -17, 179.8, 0, 0, 50000, 50000, 1,
           "+proj=aeqd +guam +lat_0=-17 +lon_0=179.8 +x_0=50000 +y_0=50000",
           near(-17, [(-0.1, 179.9), (0.1, -179.9), (0, 179.99), (0, -179.99), (0.05, -179.7)]))
    params(9, 0, 26, -17, 179, 0, 0, 200000, 200000, 0.9999,
           "+proj=sterea +lat_0=-17 +lon_0=179 +k=0.9999 +x_0=200000 +y_0=200000", near(-17))
    params(10, 0, 26, 0, 179, 0, 0, 1000000, 1000000, 1,
           "+proj=poly +lat_0=0 +lon_0=179 +x_0=1000000 +y_0=1000000", near(-17))
    # Universal polar stereographic, its latitude of origin given in degrees.
    poles = [(0, 179.5), (0, -179.5), (0, 0), (0, 90), (3, -90)]
    params(9, 2, 26, 90, 0, 0, 0, 2000000, 2000000, 0.994,
           "+proj=stere +lat_0=90 +lon_0=0 +k=0.994 +x_0=2000000 +y_0=2000000", near(85, poles))
    params(9, 2, 26, -90, 0, 0, 0, 2000000, 2000000, 0.994,
           "+proj=stere +lat_0=-90 +lon_0=0 +k=0.994 +x_0=2000000 +y_0=2000000", near(-85, poles))
    # Hotine oblique Mercator about a centre on 179° E, the Borneo skew.
    ell, sn, cs, lat0, lonc = 15, 0.8, 0.6, 4, 179
    a, b = ELLIPSOIDS[ell]
    e2 = 1 - (b / a) ** 2
    phi = math.radians(lat0)
    bb = math.sqrt(1 + e2 / (1 - e2) * math.cos(phi) ** 4)
    d = bb * math.sqrt(1 - e2) / (math.cos(phi) * math.sqrt(1 - e2 * math.sin(phi) ** 2))
    alpha = math.degrees(math.asin(d * sn))
    gamma = math.degrees(math.atan2(sn, cs))
    params(11, 0, ell, lat0, lonc, sn, cs, 0, 0, 0.99984,
           f"+proj=omerc +lat_0={lat0} +lonc={lonc} +alpha={alpha!r} +gamma={gamma!r} +k=0.99984 +no_uoff "
           "+x_0=0 +y_0=0", near(4.5))
    # Alaska zone 10 of 1927 (the table series) through PROJ's own definition.
    rows.append(((1, 12, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0), "+init=nad27:5010", near(52)))
    return rows


def write_meridian180(name, title, rows):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f"# {title}\n")
        f.write(f"# Made by tools/grid-reference/make_grid_reference.py with {version()}.\n")
        f.write("# kind family variant number lat0 lon0 parallel1 parallel2 FE FN k0 ellipsoid "
                "latitude longitude (degrees) easting northing (metres)\n")
        for head, proj, points in rows:
            f.write(f"# {proj}\n")
            if proj.startswith("+init"):
                projected = proj_init(proj, points)
            else:
                projected = cs2cs(proj, points)
            for (lat, lon), (e, n) in zip(points, projected):
                f.write(" ".join(repr(v) for v in head) + f" {lat:.9f} {lon:.9f} {e:.6f} {n:.6f}\n")


def proj_init(init, points):
    """Projects (lat, lon) points with PROJ's own definition of a State Plane zone."""
    cmd = ["proj", "-f", "%.6f"] + init.split()
    text = "".join(f"{lon!r} {lat!r}\n" for lat, lon in points)
    out = subprocess.run(cmd, input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()[:2]) for line in out.splitlines()]


def zone_points(z):
    """Points over a zone: between the standard parallels of a cone, north of a cylinder's origin."""
    if z["proj"] == "lcc":
        lat = (z["lat1"] + z["lat2"]) / 2
        return spread(lat, z["lon0"], abs(z["lat1"] - z["lat2"]) / 2 + 0.3, 1.5)
    if z["proj"] == "omerc":
        return spread(57, -134, 1.5, 1.5)
    return spread(z["lat0"] + 2.5 if z["lat0"] < 50 else z["lat0"] + 1, z["lon0"], 1.0, 1.0)


def state_plane_rows():
    import make_state_plane_tables as sp
    nad83, nad27 = sp.zones("nad83"), sp.zones("nad27")
    rows = []
    for number, (label, code) in enumerate(sp.FAMILY4):
        rows.append((4, number, 0, f"+init=nad83:{code}", zone_points(sp.params_of(nad83[code]))))
    for index, (label, code) in enumerate(sp.FAMILY6):
        rows.append((6, index + 8, 0, f"+init=nad83:{code}", zone_points(sp.params_of(nad83[code]))))
    for number, (label, code, variant) in enumerate(sp.FAMILY12):
        # nad27 puts the Michigan cones (2111-2113) on Clarke 1866 enlarged by 1.0000382 to the
        # state's mean height, as their method defines them.
        init = f"+init=nad27:{code}"
        rows.append((12, number, variant, init, zone_points(sp.params_of(nad27[code]))))
    return rows


def write_state_plane(name, title, rows):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f"# {title}\n")
        f.write(f"# Made by tools/grid-reference/make_grid_reference.py with {version()}.\n")
        f.write("# family number variant latitude longitude (degrees) easting northing (metres)\n")
        for family, number, variant, init, points in rows:
            f.write(f"# {family} {number}: {init}\n")
            for (lat, lon), (e, n) in zip(points, proj_init(init, points)):
                f.write(f"{family} {number} {variant} {lat:.9f} {lon:.9f} {e:.6f} {n:.6f}\n")


if __name__ == "__main__":
    write_state_plane("grids_state_plane.txt", "State Plane zones projected by PROJ (nad83 and nad27 definitions)",
                      state_plane_rows())
    write("grids_tmerc.txt", "Catalogue transverse Mercator rows projected by PROJ", transverse_mercator_rows())
    write("grids_other.txt", "Catalogue rows of the other families projected by PROJ", other_rows())
    write_meridian180("grids_meridian180.txt", "Grids across the 180th meridian and at the poles projected by PROJ",
                      meridian180_rows())
