#!/usr/bin/env python3
"""Makes the daily tide tables of a year from standard astronomical formulas.

The program computes the same tables for the year it needs (tides/TideAstronomy.cpp, the same
formulas in C++); this script is the reference its tests are held to. It writes, for 2020 and
2023, the test fixtures
  tides/testdata/FactorRows<year>.inc     367 rows "M2 angle, factor, S2 ..., K1 ..., O1 ..."
                                          for 00:00 UT of each day from 1 January of the year
  tides/testdata/MoonPhaseRows<year>.inc  13 or 14 rows of new moon, first quarter, full
                                          moon and last quarter (day, month, year, hour,
                                          minute, UT) from the last new moon before 29
                                          December of the year before to past 8 January of
                                          the year after

Method
  Mean longitudes of moon, sun, lunar perigee and node: Meeus, Astronomical Algorithms
  (2nd ed.), chapter 47 (terms to T^1, enough for a day's angle to 0.01 degree in 2020).
  Equilibrium arguments V and nodal corrections f, u: Schureman, Manual of Harmonic Analysis
  and Prediction of Tides (SP 98), with the usual series in N.
  Each of the four tabulated constituents absorbs its neighbours in the same species, the way
  the simplified harmonic method of prediction does, so that the four are enough for a port:
      M2 + N2 + L2,   S2 + K2,   K1 + P1 + J1,   O1 + Q1 + rho1.
  A neighbour enters with an amplitude ratio and a phase difference (SECONDARY below); these
  were fitted by least squares to the reference rows in reference_rows.txt and reproduce every
  one of them to its printed precision (whole degrees, two decimals). The table's angle is
  -(V + u) of the sum, so that it falls by the constituent's speed from hour to hour and the
  predicted phase is angle + g - speed x hours.
  Moon phases: Meeus chapter 49 (mean phase plus the periodic terms and the planetary
  arguments), Terrestrial Time turned into UT with Espenak and Meeus' polynomial for delta T
  (69 to 72 s in 2020), rounded to the nearest minute.

The outputs are committed; the build does not run this script. Run from anywhere:
    python3 tools/tide-tables/make_tide_tables.py          # writes the fixtures
    python3 tools/tide-tables/make_tide_tables.py --year 2031  # prints a year's rows
    python3 tools/tide-tables/make_tide_tables.py --check  # compares with the reference rows
    python3 tools/tide-tables/make_tide_tables.py --verify # also that the committed files are
                                                           # this script's output (a test runs it)
"""

import cmath
import datetime
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
HERE = pathlib.Path(__file__).resolve().parent
REFERENCE_YEAR = 2020       # the year of the published rows in reference_rows.txt
FIXTURE_YEARS = (2020, 2023)

# (constituent, [(neighbour, amplitude ratio, phase difference in degrees), ...])
SECONDARY = [
    ("M2", [("N2", 0.1457, -17.38), ("L2", 0.0067, -27.41)]),
    ("S2", [("K2", 0.2119, -0.83)]),
    ("K1", [("P1", 0.3443, 1.55), ("J1", 0.0608, 5.51)]),
    ("O1", [("Q1", 0.1786, -7.16), ("RHO1", 0.0289, -29.36)]),
]

SOLAR_PERIGEE = 282.94  # degrees; moves 1.7 degrees a century


def julian_day(year, month, day, hour=0.0):
    if month <= 2:
        year -= 1
        month += 12
    a = year // 100
    b = 2 - a + a // 4
    return int(365.25 * (year + 4716)) + int(30.6001 * (month + 1)) + day + b - 1524.5 + hour / 24.0


def mean_elements(jd):
    t = (jd - 2451545.0) / 36525.0
    s = 218.3164477 + 481267.88123421 * t   # moon's mean longitude
    h = 280.46646 + 36000.76983 * t         # sun's mean longitude
    p = 83.3532465 + 4069.0137287 * t       # longitude of the lunar perigee
    n = 125.04452 - 1934.136261 * t         # longitude of the moon's ascending node
    return s % 360.0, h % 360.0, p % 360.0, n % 360.0


def nodal(n_degrees):
    n = math.radians(n_degrees)
    c, s = math.cos, math.sin
    return {
        "M2": (1.0004 - 0.0373 * c(n) + 0.0002 * c(2 * n), -2.14 * s(n)),
        "K1": (1.0060 + 0.1150 * c(n) - 0.0088 * c(2 * n) + 0.0006 * c(3 * n),
               -8.86 * s(n) + 0.68 * s(2 * n) - 0.07 * s(3 * n)),
        "O1": (1.0089 + 0.1871 * c(n) - 0.0147 * c(2 * n) + 0.0014 * c(3 * n),
               10.80 * s(n) - 1.34 * s(2 * n) + 0.19 * s(3 * n)),
        "K2": (1.0241 + 0.2863 * c(n) + 0.0083 * c(2 * n) - 0.0015 * c(3 * n),
               -17.74 * s(n) + 0.68 * s(2 * n) - 0.04 * s(3 * n)),
    }


def constituents(date):
    """f x exp(i (V + u)) of every constituent used, at 00:00 UT of the date."""
    s, h, p, n = mean_elements(julian_day(date.year, date.month, date.day))
    t0 = 180.0  # hour angle of the mean sun at 00:00 UT
    v = {
        "M2": 2 * t0 - 2 * s + 2 * h,
        "N2": 2 * t0 - 3 * s + 2 * h + p,
        "L2": 2 * t0 - s + 2 * h - p + 180,
        "S2": 2 * t0,
        "K2": 2 * t0 + 2 * h,
        "K1": t0 + h - 90,
        "P1": t0 - h + 90,
        "J1": t0 + s + h - p - 90,
        "O1": t0 - 2 * s + h + 90,
        "Q1": t0 - 3 * s + h + p + 90,
        "RHO1": t0 - 3 * s + 3 * h - p + 90,
    }
    nd = nodal(n)
    fu = {
        "M2": nd["M2"], "N2": nd["M2"], "L2": nd["M2"],
        "S2": (1.0, 0.0), "K2": nd["K2"],
        "K1": nd["K1"], "P1": (1.0, 0.0), "J1": nd["K1"],
        "O1": nd["O1"], "Q1": nd["O1"], "RHO1": nd["O1"],
    }
    return {c: fu[c][0] * cmath.exp(1j * math.radians(v[c] + fu[c][1])) for c in v}


def factor_values(date):
    z = constituents(date)
    out = []
    for main, neighbours in SECONDARY:
        total = z[main]
        for name, ratio, lag in neighbours:
            total += ratio * cmath.exp(-1j * math.radians(lag)) * z[name]
        out.append((-math.degrees(cmath.phase(total))) % 360.0)
        out.append(abs(total))
    return out


def format_factor(x):
    text = f"{x:.2f}".rstrip("0").rstrip(".")
    return text if text else "0"


def factor_row(date):
    v = factor_values(date)
    fields = []
    for i in range(0, 8, 2):
        fields.append(str(int(math.floor(v[i] + 0.5)) % 360))
        fields.append(format_factor(v[i + 1]))
    return " " + ", ".join(fields)


# --- Moon phases (Meeus chapter 49) -------------------------------------------------------

def delta_t_seconds(year):
    t = year - 2000.0
    return 62.92 + 0.32217 * t + 0.005589 * t * t


def moon_phase_jde(k):
    """Julian Ephemeris Day of the phase k (integer new moon, +0.25 first quarter, ...)."""
    t = k / 1236.85
    jde = (2451550.09766 + 29.530588861 * k + 0.00015437 * t ** 2
           - 0.000000150 * t ** 3 + 0.00000000073 * t ** 4)
    e = 1 - 0.002516 * t - 0.0000074 * t ** 2
    m = math.radians((2.5534 + 29.10535670 * k - 0.0000014 * t ** 2 - 0.00000011 * t ** 3) % 360)
    mp = math.radians((201.5643 + 385.81693528 * k + 0.0107582 * t ** 2 + 0.00001238 * t ** 3
                       - 0.000000058 * t ** 4) % 360)
    f = math.radians((160.7108 + 390.67050284 * k - 0.0016118 * t ** 2 - 0.00000227 * t ** 3
                      + 0.000000011 * t ** 4) % 360)
    om = math.radians((124.7746 - 1.56375588 * k + 0.0020672 * t ** 2 + 0.00000215 * t ** 3) % 360)
    sin = math.sin
    phase = round((k - math.floor(k)) * 4) % 4
    if phase in (0, 2):
        if phase == 0:
            c = [-0.40720, 0.17241 * e, 0.01608, 0.01039, 0.00739 * e, -0.00514 * e,
                 0.00208 * e * e, -0.00111, -0.00057, 0.00056 * e, -0.00042, 0.00042 * e,
                 0.00038 * e, -0.00024 * e, -0.00017, -0.00007, 0.00004, 0.00004, 0.00003,
                 0.00003, -0.00003, 0.00003, -0.00002, -0.00002, 0.00002]
        else:
            c = [-0.40614, 0.17302 * e, 0.01614, 0.01043, 0.00734 * e, -0.00515 * e,
                 0.00209 * e * e, -0.00111, -0.00057, 0.00056 * e, -0.00042, 0.00042 * e,
                 0.00038 * e, -0.00024 * e, -0.00017, -0.00007, 0.00004, 0.00004, 0.00003,
                 0.00003, -0.00003, 0.00003, -0.00002, -0.00002, 0.00002]
        args = [mp, m, 2 * mp, 2 * f, mp - m, mp + m, 2 * m, mp - 2 * f, mp + 2 * f,
                2 * mp + m, 3 * mp, m + 2 * f, m - 2 * f, 2 * mp - m, om, mp + 2 * m,
                2 * mp - 2 * f, 3 * m, mp + m - 2 * f, 2 * mp + 2 * f, mp + m + 2 * f,
                mp - m + 2 * f, mp - m - 2 * f, 3 * mp + m, 4 * mp]
        jde += sum(ci * sin(a) for ci, a in zip(c, args))
    else:
        c = [-0.62801, 0.17172 * e, -0.01183 * e, 0.00862, 0.00804, 0.00454 * e,
             0.00204 * e * e, -0.00180, -0.00070, -0.00040, -0.00034 * e, 0.00032 * e,
             0.00032 * e, -0.00028 * e * e, 0.00027 * e, -0.00017, -0.00005, 0.00004,
             -0.00004, 0.00004, 0.00003, 0.00003, 0.00002, 0.00002, -0.00002]
        args = [mp, m, mp + m, 2 * mp, 2 * f, mp - m, 2 * m, mp - 2 * f, mp + 2 * f, 3 * mp,
                2 * mp - m, m + 2 * f, m - 2 * f, mp + 2 * m, 2 * mp + m, om, mp - m - 2 * f,
                2 * mp + 2 * f, mp + m + 2 * f, mp - 2 * m, mp + m - 2 * f, 3 * m,
                2 * mp - 2 * f, mp - m + 2 * f, 3 * mp + m]
        jde += sum(ci * sin(a) for ci, a in zip(c, args))
        w = (0.00306 - 0.00038 * e * math.cos(m) + 0.00026 * math.cos(mp)
             - 0.00002 * math.cos(mp - m) + 0.00002 * math.cos(mp + m) + 0.00002 * math.cos(2 * f))
        jde += w if phase == 1 else -w
    a_terms = [
        (0.000325, 299.77 + 0.107408 * k - 0.009173 * t ** 2),
        (0.000165, 251.88 + 0.016321 * k), (0.000164, 251.83 + 26.651886 * k),
        (0.000126, 349.42 + 36.412478 * k), (0.000110, 84.66 + 18.206239 * k),
        (0.000062, 141.74 + 53.303771 * k), (0.000060, 207.14 + 2.453732 * k),
        (0.000056, 154.84 + 7.306860 * k), (0.000047, 34.52 + 27.261239 * k),
        (0.000042, 207.19 + 0.121824 * k), (0.000040, 291.34 + 1.844379 * k),
        (0.000037, 161.72 + 24.198154 * k), (0.000035, 239.56 + 25.513099 * k),
        (0.000023, 331.55 + 3.592518 * k)]
    jde += sum(amp * math.sin(math.radians(arg % 360)) for amp, arg in a_terms)
    return jde


def jd_to_minute(jd):
    """Calendar date and time of a Julian Day (UT), rounded to the nearest minute."""
    base = datetime.datetime(2000, 1, 1, 12, 0)  # JD 2451545.0
    when = base + datetime.timedelta(days=jd - 2451545.0)
    when = (when + datetime.timedelta(seconds=30)).replace(second=0, microsecond=0)
    return when


def moon_phase_ut(k, year):
    return jd_to_minute(moon_phase_jde(k) - delta_t_seconds(year) / 86400.0)


def moon_phase_instants(year):
    """From the last new moon before 29 December of the year before (so that a mean level
    looked up a few days back from 1 January has its springs), rows of four phases until a
    row's last quarter is on or after 8 January of the next year."""
    start = datetime.datetime(year - 1, 12, 29)
    end = datetime.datetime(year + 1, 1, 8)
    k0 = math.floor((year - 1 + 0.85 - 2000) * 12.3685)  # a new moon in November before
    while moon_phase_ut(k0 + 1, year) < start:
        k0 += 1
    instants = []
    row = 0
    while not instants or instants[-1] < end:
        for quarter in range(4):
            instants.append(moon_phase_ut(k0 + row + quarter * 0.25, year))
        row += 1
    return instants


def moon_rows(year):
    instants = moon_phase_instants(year)
    rows = []
    for r in range(len(instants) // 4):
        fields = []
        for w in instants[4 * r:4 * r + 4]:
            fields += [w.day, w.month, w.year, w.hour, w.minute]
        text = ", ".join(str(x) for x in fields)
        rows.append(text if r == 0 else " " + text)
    return rows


def factor_rows(year):
    start = datetime.date(year, 1, 1)
    return [factor_row(start + datetime.timedelta(days=i)) for i in range(367)]


def numbers(text):
    return [float(x) for x in text.split(",")]


def check(factors, moons):
    failures = 0
    for line in (HERE / "reference_rows.txt").read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        kind, row, quoted = line.split(" ", 2)
        want = quoted.strip().strip('"')
        got = (factors if kind == "factor" else moons)[int(row) - 1]
        same = numbers(got) == numbers(want)
        failures += 0 if same else 1
        print(f"{'ok  ' if same else 'DIFF'} {kind} {row}: {got.strip()}" +
              ("" if same else f"   (reference {want.strip()})"))
    return failures


def rows_text(comment, rows):
    lines = ["// Generated by tools/tide-tables/make_tide_tables.py; do not edit.", f"// {comment}"]
    lines += [f'"{r}",' for r in rows]
    lines.append('"",')
    return "\n".join(lines) + "\n"


def factor_comment(year):
    return f"Angles and factors of M2, S2, K1, O1 at 00:00 UT, 1 Jan {year} .. 1 Jan {year + 1}."


MOON_COMMENT = "New moon, first quarter, full moon, last quarter (day, month, year, hour, minute UT)."


def main():
    if "--year" in sys.argv:
        year = int(sys.argv[sys.argv.index("--year") + 1])
        print("\n".join(factor_rows(year) + moon_rows(year)))
        return
    failures = check(factor_rows(REFERENCE_YEAR), moon_rows(REFERENCE_YEAR))
    outputs = {}
    for year in FIXTURE_YEARS:
        data = ROOT / "tides" / "testdata"
        outputs[data / f"FactorRows{year}.inc"] = rows_text(factor_comment(year), factor_rows(year))
        outputs[data / f"MoonPhaseRows{year}.inc"] = rows_text(MOON_COMMENT, moon_rows(year))
    if "--check" in sys.argv:
        sys.exit(1 if failures else 0)
    if "--verify" in sys.argv:
        for path, text in outputs.items():
            if not path.exists() or path.read_text() != text:
                print(f"DIFF {path} is not this script's output")
                failures += 1
        sys.exit(1 if failures else 0)
    for path, text in outputs.items():
        path.write_text(text)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
