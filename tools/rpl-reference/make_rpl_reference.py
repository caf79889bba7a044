#!/usr/bin/python3
"""Writes the kilometre-point reference table of the route position list tests.

Each line of the table is built here on its own (straight legs joined by circular turns of
the given radius at the intersection points), densified at 0.00001 rad (chords of 5 mm at 500 m) on every arc, and
shapely's LineString.project and distance give the distance along and the cross-track
offset of sample positions beside the line (offset signed positive to the right of the
direction of the line). The table is committed, so the tests never need shapely. Run again
after changing the lines (Debian python3-shapely; the system python, not a virtual one):
    /usr/bin/python3 tools/rpl-reference/make_rpl_reference.py
"""
import math
import os

import shapely
from shapely.geometry import LineString, Point

# name: [(easting, northing, radius)], the same rows as the CSV lists of the tests.
LINES = {
    "clockwise": [(1000, 1000, 0), (1000, 3000, 500), (3000, 3000, 0)],
    "anticlockwise_across_north": [(5000, 5000, 0), (3000, 5000, 500), (3000, 3000, 0)],
    "three_turns": [(100, 100, 0), (2100, 1100, 300), (2600, 3100, 800), (600, 4100, 250),
                    (-900, 2600, 0)],
    "straight_vertex": [(200, 200, 0), (1200, 900, 0), (2500, 1100, 400), (2600, 2600, 0)],
}
SAMPLES = 40
OFFSETS = (-60.0, -7.5, 0.0, 12.0, 45.0)


def unit(dx, dy):
    d = math.hypot(dx, dy)
    return dx / d, dy / d


def build(points):
    coords = [(points[0][0], points[0][1])]
    vertices = []  # distances along of straight vertices (samples keep away from them)
    for i in range(1, len(points) - 1):
        ax, ay, _ = points[i - 1]
        bx, by, r = points[i]
        cx, cy, _ = points[i + 1]
        u1 = unit(bx - ax, by - ay)
        u2 = unit(cx - bx, cy - by)
        if r <= 0:
            coords.append((bx, by))
            vertices.append(LineString(coords).length)
            continue
        defl = math.acos(max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1])))
        t = r * math.tan(defl / 2)
        tp1 = (bx - u1[0] * t, by - u1[1] * t)
        cross = u1[0] * u2[1] - u1[1] * u2[0]
        right = cross < 0
        normal = (u1[1], -u1[0]) if right else (-u1[1], u1[0])
        centre = (tp1[0] + normal[0] * r, tp1[1] + normal[1] * r)
        a0 = math.atan2(tp1[0] - centre[0], tp1[1] - centre[1])  # bearing from the centre
        steps = max(1, int(math.ceil(defl / 0.00001)))
        for k in range(steps + 1):
            a = a0 + (defl if right else -defl) * k / steps
            coords.append((centre[0] + r * math.sin(a), centre[1] + r * math.cos(a)))
    coords.append((points[-1][0], points[-1][1]))
    return LineString(coords), vertices


def signed_offset(line, s, x, y):
    a = line.interpolate(max(0.0, s - 0.01))
    b = line.interpolate(min(line.length, s + 0.01))
    dx, dy = b.x - a.x, b.y - a.y
    foot = line.interpolate(s)
    cross = dx * (y - foot.y) - dy * (x - foot.x)
    d = line.distance(Point(x, y))
    return -d if cross > 0 else d


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = os.path.join(here, "..", "..", "routes", "testdata", "rpl_kp_reference.txt")
    with open(out_path, "w") as out:
        out.write("# Route position list KPs: line easting northing kp_km offset_m "
                  "(offset positive to starboard)\n")
        out.write("# Made by tools/rpl-reference/make_rpl_reference.py with shapely %s.\n"
                  % shapely.__version__)
        for name, points in LINES.items():
            line, vertices = build(points)
            for k in range(1, SAMPLES):
                s = line.length * k / SAMPLES
                if any(abs(s - v) < 150 for v in vertices):
                    continue
                a = line.interpolate(s - 0.01)
                b = line.interpolate(s + 0.01)
                ux, uy = unit(b.x - a.x, b.y - a.y)
                foot = line.interpolate(s)
                for o in OFFSETS:
                    x = foot.x + uy * o
                    y = foot.y - ux * o
                    along = line.project(Point(x, y))
                    out.write("%s %.6f %.6f %.9f %.6f\n"
                              % (name, x, y, along / 1000.0, signed_offset(line, along, x, y)))


if __name__ == "__main__":
    main()
