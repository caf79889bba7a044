#!/usr/bin/env python3
"""Writes geodesy/StatePlaneZones.cpp, the State Plane zone rows of the grid catalogue, from
the zone definitions of PROJ's data files nad27 and nad83 (Debian proj-data, /usr/share/proj).

The labels and their order are the catalogue's own (stored in users' settings, misspellings
included); each label is tied to its zone code here, and the code's projection parameters are
read from the data files. Run again when the rows change:
    python3 tools/grid-reference/make_state_plane_tables.py
"""

import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PROJ_DATA = os.environ.get("PROJ_DATA", "/usr/share/proj")

# Family 4: NAD 83 transverse Mercator zones, rows 0-53.
FAMILY4 = [
    ("Alabama East", 101), ("Alabama Wast", 102), ("Alaska Zone 2", 5002), ("Alaska Zone 3", 5003),
    ("Alaska Zone 4", 5004), ("Alaska Zone 5", 5005), ("Alaska Zone 6", 5006), ("Alaska Zone 7", 5007),
    ("Alaska Zone 8", 5008), ("Alaska Zone 9", 5009), ("Arizona East", 201), ("Arizona Central", 202),
    ("Arizona West", 203), ("Delaware", 700), ("Florida East", 901), ("Florida West", 902),
    ("Georgia East", 1001), ("Georgia West", 1002), ("Hawaii Zone 1", 5101), ("Hawaii Zone 2", 5102),
    ("Hawaii Zone 3", 5103), ("Hawaii Zone 4", 5104), ("Hawaii Zone 5", 5105), ("Idaho East", 1101),
    ("Idaho Central", 1102), ("Idaho West", 1103), ("Illinois East", 1201), ("Illinois West", 1202),
    ("Indianna East", 1301), ("Indianna West", 1302), ("Maine East", 1801), ("Maine West", 1802),
    ("Mississippi East", 2301), ("Mississippi West", 2302), ("Missouri East", 2401), ("Missouri Central", 2402),
    ("Missouri West", 2403), ("Nevada East", 2701), ("Nevada Central", 2702), ("Nevada West", 2703),
    ("New Hampshire", 2800), ("New Jersey", 2900), ("New Mexico East", 3001), ("New Mexico Central", 3002),
    ("New Mexico West", 3003), ("New York East", 3101), ("New York Central", 3102), ("New York West", 3103),
    ("Rhode Island", 3800), ("Vermont", 4400), ("Wyoming East", 4901), ("Wyoming East Central", 4902),
    ("Wyoming West Central", 4903), ("Wyoming West", 4904),
]

# Family 6 rows 8-75: NAD 83 Lambert zones.
FAMILY6 = [
    ("Alaska Zone 10", 5010), ("Arkansas North", 301), ("Arkansas South", 302), ("California 1", 401),
    ("California 2", 402), ("California 3", 403), ("California 4", 404), ("California 5", 405),
    ("California 6", 406), ("Colorado North", 501), ("Colorado Central", 502), ("Colorado South", 503),
    ("Connecticut", 600), ("Florida North", 903), ("Iowa North", 1401), ("Iowa South", 1402),
    ("Kansas North", 1501), ("Kansas South", 1502), ("Kentucky North", 1601), ("Kentucky South", 1602),
    ("Louisiana North", 1701), ("Louisiana South", 1702), ("Louisiana Offshore", 1703), ("Maryland", 1900),
    ("Mass Mainland", 2001), ("Mass Island", 2002), ("Michigan North", 2111), ("Michigan Central", 2112),
    ("Michigan South", 2113), ("Minnesota North", 2201), ("Minnesota Central", 2202), ("Minnesota South", 2203),
    ("Montana", 2500), ("Nebraska", 2600), ("New York Long Island", 3104), ("North Carolina", 3200),
    ("North Dakota North", 3301), ("North Dakota South", 3302), ("Ohio North", 3401), ("Ohio South", 3402),
    ("Oklahoma North", 3501), ("Oklahoma South", 3502), ("Oregan North", 3601), ("Oregan South", 3602),
    ("Pennsylvania North", 3701), ("Pennsylvania South", 3702), ("South Carolina", 3900),
    ("South Dakota North", 4001), ("South Dakota South", 4002), ("Tennessee", 4100), ("Texas North", 4201),
    ("Texas North Central", 4202), ("Texas Central", 4203), ("Texas South Central", 4204), ("Texas South", 4205),
    ("Utah North", 4301), ("Utah Central", 4302), ("Utah South", 4303), ("Virginia North", 4501),
    ("Virginia South", 4502), ("Washington North", 4601), ("Washington South", 4602),
    ("West Virginia North", 4701), ("West Virginia South", 4702), ("Wisconsin North", 4801),
    ("Wisconsin Central", 4802), ("Wisconsin South", 4803), ("Puerto Rico/Virgin I", 5200),
]

# Family 12: NAD 27 zones, rows 0-129, with the variant of each row.
FAMILY12 = [
    ("Alabama (East)", 101, 2), ("Alabama (West)", 102, 2), ("Alaska (Zone 1)", 5001, 3),
    ("Alaska (Zone 2)", 5002, 0), ("Alaska (Zone 3)", 5003, 0), ("Alaska (Zone 4)", 5004, 0),
    ("Alaska (Zone 5)", 5005, 0), ("Alaska (Zone 6)", 5006, 0), ("Alaska (Zone 7)", 5007, 0),
    ("Alaska (Zone 8)", 5008, 0), ("Alaska (Zone 9)", 5009, 0), ("Alaska (Zone 10)", 5010, 1),
    ("Arizona (East)", 201, 2), ("Arizona (Central)", 202, 2), ("Arizona (West)", 203, 2),
    ("Arkansas (North)", 301, 1), ("Arkansas (South)", 302, 1), ("California I", 401, 1),
    ("California II", 402, 1), ("California III", 403, 1), ("California IV", 404, 1), ("California V", 405, 1),
    ("California VI", 406, 1), ("California VII", 407, 1), ("Colorado (North)", 501, 1),
    ("Colorado (Central)", 502, 1), ("Colorado (South)", 503, 1), ("Connecticut", 600, 1), ("Delaware", 700, 2),
    ("Florida (East)", 901, 2), ("Florida (West)", 902, 2), ("Florida (North) ", 903, 1),
    ("Georgia (East)", 1001, 2), ("Georgia (West)", 1002, 2), ("Hawaii (Zone 1)", 5101, 2),
    ("Hawaii (Zone 2)", 5102, 2), ("Hawaii (Zone 3)", 5103, 2), ("Hawaii (Zone 4)", 5104, 2),
    ("Hawaii (Zone 5)", 5105, 2), ("Idaho (East)", 1101, 2), ("Idaho (Central)", 1102, 2), ("Idaho (West)", 1103, 2),
    ("Illinois (East)", 1201, 2), ("Illinois (West)", 1202, 2), ("Indiana (East)", 1301, 2),
    ("Indiana (West)", 1302, 2), ("Iowa (North)", 1401, 1), ("Iowa (South)", 1402, 1), ("Kansas (North)", 1501, 1),
    ("Kansas (South)", 1502, 1), ("Kentucky (North)", 1601, 1), ("Kentucky (South)", 1602, 1),
    ("Louisiana (North)", 1701, 1), ("Louisiana (South)", 1702, 1), ("Louisiana (Offshore)", 1703, 1),
    ("Maine (East)", 1801, 2), ("Maine (West)", 1802, 2), ("Maryland", 1900, 1), ("Massachusetts M'land", 2001, 1),
    ("Massachusetts Island", 2002, 1), ("Michigan (East)", 2101, 2), ("Michigan (Central)", 2102, 2),
    ("Michigan (West)", 2103, 2), ("Michigan (North)", 2111, 1), ("Michigan (Central)", 2112, 1),
    ("Michigan (South)", 2113, 1), ("Minnesota (North)", 2201, 1), ("Minnesota (Central)", 2202, 1),
    ("Minnesota (South)", 2203, 1), ("Mississippi (East)", 2301, 2), ("Mississippi (West)", 2302, 2),
    ("Missouri (East)", 2401, 2), ("Missouri (Central)", 2402, 2), ("Missouri (West)", 2403, 2),
    ("Montana (North)", 2501, 1), ("Montana (Central)", 2502, 1), ("Montana (South)", 2503, 1),
    ("Nebraska (North)", 2601, 1), ("Nebraska (South)", 2602, 1), ("Nevada (East)", 2701, 2),
    ("Nevada (Central)", 2702, 2), ("Nevada (West)", 2703, 2), ("New Hampshire", 2800, 2), ("New Jersey", 2900, 2),
    ("New Mexico (East)", 3001, 2), ("New Mexico (Central)", 3002, 2), ("New Mexico (West)", 3003, 2),
    ("New York (East)", 3101, 2), ("New York (Central)", 3102, 2), ("New York (West)", 3103, 2),
    ("New York Long Island", 3104, 1), ("North Carolina", 3200, 1), ("North Dakota (North)", 3301, 1),
    ("North Dakota (South)", 3302, 1), ("Ohio (North)", 3401, 1), ("Ohio (South)", 3402, 1),
    ("Oklahoma (North)", 3501, 1), ("Oklahoma (South)", 3502, 1), ("Oregon (North)", 3601, 1),
    ("Oregon (South)", 3602, 1), ("Pennysylvania North", 3701, 1), ("Pennysylvania South", 3702, 1),
    ("Rhode Island", 3800, 2), ("South Carolina North", 3901, 1), ("South Carolina South", 3902, 1),
    ("South Dakota (North)", 4001, 1), ("South Dakota (South)", 4002, 1), ("Tennessee", 4100, 1),
    ("Texas (North)", 4201, 1), ("Texas North Central", 4202, 1), ("Texas (Central)", 4203, 1),
    ("Texas South Central", 4204, 1), ("Texas (South)", 4205, 1), ("Utah (North)", 4301, 1),
    ("Utah (Central)", 4302, 1), ("Utah (South)", 4303, 1), ("Vermont", 4400, 2), ("Virginia (North)", 4501, 1),
    ("Virginia (South)", 4502, 1), ("Washington (North)", 4601, 1), ("Washington (South)", 4602, 1),
    ("West Virginia North", 4701, 1), ("West Virginia South", 4702, 1), ("Wisconsin (North)", 4801, 1),
    ("Wisconsin (Central)", 4802, 1), ("Wisconsin (South)", 4803, 1), ("Wyoming (East)", 4901, 2),
    ("Wyoming East Central", 4902, 2), ("Wyoming West Central", 4903, 2), ("Wyoming (West)", 4904, 2),
]


def angle(text):
    """PROJ's d/'/" angle notation to degrees."""
    m = re.fullmatch(r"(-?)(\d+(?:\.\d*)?)(?:d(\d+(?:\.\d*)?)?(?:'(\d+(?:\.\d*)?)?)?(?:\"?)?)?", text)
    if not m:
        return float(text)
    sign = -1 if m.group(1) else 1
    return sign * (float(m.group(2)) + float(m.group(3) or 0) / 60 + float(m.group(4) or 0) / 3600)


def zones(name):
    text = open(os.path.join(PROJ_DATA, name)).read()
    result = {}
    for code, body in re.findall(r"^<(\d+)>(.*?)<>", text, re.S | re.M):
        params = dict(item.split("=", 1) for item in body.split() if "=" in item)
        result[int(code)] = params
    return result


def number(x):
    return repr(float(x))


def params_of(p):
    lat0 = angle(p.get("lat_0", "0"))
    lon0 = angle(p["lon_0"]) if "lon_0" in p else angle(p.get("lonc", "0"))
    return dict(proj=p["proj"], lat0=lat0, lon0=lon0, lat1=angle(p.get("lat_1", "0")),
                lat2=angle(p.get("lat_2", "0")), k=float(p.get("k", "1")), fe=float(p.get("x_0", "0")),
                fn=float(p.get("y_0", "0")))


def main():
    nad83, nad27 = zones("nad83"), zones("nad27")
    out = []
    w = out.append
    w("// State Plane zone rows of the grid catalogue: labels as users have them stored, projection")
    w("// parameters of each zone (degrees, metres) as published for the State Plane Coordinate")
    w("// Systems of 1983 and 1927. Generated by tools/grid-reference/make_state_plane_tables.py from")
    w("// the zone definitions in PROJ's data files nad83 and nad27; do not edit by hand.")
    w("")
    w('#include "geodesy/StatePlaneZones.h"')
    w("")
    w("namespace geodesy {")
    w("")
    w("const StatePlaneZone kStatePlane83TM[] = {")
    for label, code in FAMILY4:
        z = params_of(nad83[code])
        assert z["proj"] == "tmerc", code
        w(f'    {{"{label}", nullptr, {code}, 0, {number(z["lat0"])}, {number(z["lon0"])}, 0, 0, '
          f'{number(z["fe"])}, {number(z["fn"])}, {number(z["k"])}}},')
    w("};")
    w("")
    w("const StatePlaneZone kStatePlane83Lambert[] = {")
    for label, code in FAMILY6:
        z = params_of(nad83[code])
        assert z["proj"] == "lcc", code
        w(f'    {{"{label}", nullptr, {code}, 2, {number(z["lat0"])}, {number(z["lon0"])}, {number(z["lat1"])}, '
          f'{number(z["lat2"])}, {number(z["fe"])}, {number(z["fn"])}, 1}},')
    w("};")
    w("")
    w("const StatePlaneZone kStatePlane27[] = {")
    for label, code, variant in FAMILY12:
        z = params_of(nad27[code])
        expected = {0: "tmerc", 1: "lcc", 2: "tmerc", 3: "omerc"}[variant]
        assert z["proj"] == expected, (code, z["proj"])
        zone_label = f"Code {code:4d}"
        w(f'    {{"{label}", "{zone_label}", {code}, {variant}, {number(z["lat0"])}, {number(z["lon0"])}, '
          f'{number(z["lat1"])}, {number(z["lat2"])}, {number(z["fe"])}, {number(z["fn"])}, {number(z["k"])}}},')
    w("};")
    w("")
    w("const std::size_t kStatePlane83TMCount = std::size(kStatePlane83TM);")
    w("const std::size_t kStatePlane83LambertCount = std::size(kStatePlane83Lambert);")
    w("const std::size_t kStatePlane27Count = std::size(kStatePlane27);")
    w("")
    w("}  // namespace geodesy")
    open(os.path.join(ROOT, "geodesy", "StatePlaneZones.cpp"), "w", encoding="latin-1", newline="\n").write(
        "\n".join(out) + "\n")
    assert len(FAMILY4) == 54 and len(FAMILY6) == 68 and len(FAMILY12) == 130


if __name__ == "__main__":
    main()
