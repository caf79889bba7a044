#!/usr/bin/env python3
"""Writes garmin_session.txt: what a Garmin USB receiver sends during a session, built from
Garmin's published packet and D800 PVT layouts with Python's struct module, and the values a
reader must decode from it, computed here with datetime and math.

Lines:
  int <hex>      one read of the interrupt pipe
  bulk <hex>     one read of the bulk pipe
  expect <key> <value>
Run: python3 tools/garmin_references/make_references.py > tools/garmin_references/garmin_session.txt
"""
import datetime
import math
import struct

def packet(ptype, pid, data=b""):
    return struct.pack("<B3xH2xI", ptype, pid, len(data)) + data

def pvt(alt, epe, eph, epv, fix, tow, lat_deg, lon_deg, east, north, up, msl, leap, wn_days):
    return struct.pack("<ffffhdddffffhl", alt, epe, eph, epv, fix, tow,
                       math.radians(lat_deg), math.radians(lon_deg), east, north, up, msl, leap, wn_days)

def gps_week_time(utc, leap):
    """Days from 31 December 1989 to the Sunday that starts the GPS week, and the GPS time of
    week in seconds."""
    epoch = datetime.datetime(1989, 12, 31, tzinfo=datetime.timezone.utc)
    gps = utc + datetime.timedelta(seconds=leap)
    days = (gps - epoch).days
    week_start = days - (days % 7)
    tow = (gps - (epoch + datetime.timedelta(days=week_start))).total_seconds()
    return week_start, tow

out = []
def emit(kind, data):
    out.append(f"{kind} {data.hex()}")

LEAP = 18
# Session started, with a session id.
emit("int", packet(0, 6, struct.pack("<I", 0x1234ABCD)))
# Product data: id, software version, description and a further (ignored) text.
description = "GPSMAP 76CSx Software Version 4.20"
emit("int", packet(20, 255, struct.pack("<Hh", 292, 420) + description.encode() + b"\0" + b"VERBMAP\0"))

# First record: a 3D fix in the English Channel, 64-byte record in a 76-byte packet that comes
# in a full 64-byte piece and a 12-byte piece. Estimated position error -1 (none).
utc1 = datetime.datetime(2026, 12, 14, 15, 20, 5, 500000, tzinfo=datetime.timezone.utc)
days1, tow1 = gps_week_time(utc1, LEAP)
p1 = packet(20, 51, pvt(52.5, -1.0, 3.25, -2.0, 3, tow1, 50.8123456, -1.3012345, 1.0, -1.0, 0.0, 47.25, LEAP, days1))
emit("int", p1[:64])
emit("int", p1[64:])

# Second record: through the bulk pipe after a data-available packet; south of the equator,
# just east of the 180 degree meridian going west, differential 2D fix.
utc2 = datetime.datetime(2026, 12, 14, 23, 59, 59, 0, tzinfo=datetime.timezone.utc)
days2, tow2 = gps_week_time(utc2, LEAP)
p2 = packet(20, 51, pvt(-3.0, 4.5, 2.0, 3.0, 4, tow2, -33.95, -179.9999, -2.5, 0.0, 0.0, 20.0, LEAP, days2))
emit("int", packet(0, 2))
emit("bulk", p2)

out.append(f"expect product {description}")
# Fix mode as the GPS keeps it: 0 none, 1 2D, 2 3D (Garmin: 2 2D, 3 3D, 4 2D and 5 3D differential).
for n, (utc, lat, lon, east, north, epe, eph, epv, fix_mode) in enumerate(
        [(utc1, 50.8123456, -1.3012345, 1.0, -1.0, 0.0, 3.25, 0.0, 2),
         (utc2, -33.95, -179.9999, -2.5, 0.0, 4.5, 2.0, 3.0, 1)], start=1):
    course = math.degrees(math.atan2(east, north)) % 360.0
    knots = math.hypot(east, north) * 3600.0 / 1852.0
    out.append(f"expect pvt{n} {utc.timestamp():.3f} {lat:.7f} {lon:.7f} {knots:.6f} {course:.6f} "
               f"{epe} {eph} {epv} {fix_mode} {utc.isoformat()}")
print("\n".join(out))
