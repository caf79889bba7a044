#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the binary formats into fuzz/corpus/.

The seeds are small valid files (and a few near-valid ones) from which the fuzzer starts;
they are committed, so this script is only run again when a format gains a field. Inputs
whose first byte selects a mode of the target carry that byte in front.

The route and waypoint seeds without "format3" in their name were written by the program's
own database and export writers (a route over the 180th meridian, a waypoint at a pole).

Usage: fuzz/make_seeds.py [CHARTWRITER]
  With the path of the built chartwriter tool the chart seeds are written too.
"""
import io
import os
import struct
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def ntv2(grids, orec=11):
    def rec(key, value):
        return key.ljust(8).encode() + value

    def i32(key, v):
        return rec(key, struct.pack('<i', v) + b'\0' * 4)

    def f64(key, v):
        return rec(key, struct.pack('<d', v))

    def text(key, v):
        return rec(key, v.ljust(8).encode())

    b = i32('NUM_OREC', orec) + i32('NUM_SREC', 11) + i32('NUM_FILE', len(grids))
    b += text('GS_TYPE', 'SECONDS') + text('VERSION', 'NTv2.0') + text('SYSTEM_F', 'NAD27')
    b += text('SYSTEM_T', 'NAD83') + f64('MAJOR_F', 6378206.4) + f64('MINOR_F', 6356583.8)
    b += f64('MAJOR_T', 6378137.0) + f64('MINOR_T', 6356752.314)
    for name, parent, s, n, e, w, inc, dlat, dlon in grids:
        rows = round((n - s) / inc) + 1
        cols = round((w - e) / inc) + 1
        b += text('SUB_NAME', name) + text('PARENT', parent) + text('CREATED', '') + text('UPDATED', '')
        b += f64('S_LAT', s) + f64('N_LAT', n) + f64('E_LONG', e) + f64('W_LONG', w)
        b += f64('LAT_INC', inc) + f64('LONG_INC', inc) + i32('GS_COUNT', rows * cols)
        for k in range(rows * cols):
            b += struct.pack('<4f', dlat + k * 0.001, dlon - k * 0.001, 0, 0)
    return b + b'END     ' + b'\0' * 8


def nadcon(columns=6, rows=4, x_min=-100.0, dx=0.25, y_min=30.0, dy=0.25, latitude=True):
    record = (columns + 1) * 4
    head = b'NADCON EXTRACTED REGION'.ljust(56) + b'NADGRD'.ljust(8)
    head += struct.pack('<3i5f', columns, rows, 1, x_min, dx, y_min, dy, 0.0)
    b = head.ljust(record, b'\0')
    for r in range(rows):
        b += b'\0' * 4 + b''.join(struct.pack('<f', (0.1 * r + 0.01 * c) if latitude else (1 + 0.2 * c)) for c in range(columns))
    return b


def user_file(lines, block):
    return ('\n'.join(lines) + '\n').encode('latin-1') + block


def inverted(text, width):
    b = bytes((~c) & 0xFF for c in text.encode('latin-1'))[:width]
    return b + b'\xff' * (width - len(b)) + b'\0'


def port_record(code, name, z0=3.0, hhmm=0):
    r = bytearray(b'\x55' * 224)
    r[0:9] = inverted(code, 8)
    r[9:50] = inverted(name, 40)
    r[50:91] = inverted('Test Area', 40)
    r[96:112] = struct.pack('<2d', -5.05, 51.7)
    r[112:216] = struct.pack('<13d', z0, 173, 2.22, 217, 0.81, 131, 0.07, 355, 0.07, 320, 0.01, 354, 0.001)
    r[216:220] = struct.pack('<i', hhmm)
    return bytes(r)


def table_record(code, second, base):
    return inverted(code, 8) + inverted(second, 8) + b'\0' * 6 + struct.pack('<13d', *[base + i for i in range(13)])


def mean_level_record(code, lag):
    return inverted(code, 8) + b'\0' * 3 + struct.pack('<i', lag) + struct.pack('<9d', *[6.0 + i / 10 for i in range(9)])


def co_tidal(number, fill):
    return struct.pack('<h', number) + fill * 64


def tides():
    marker = b'\n--next file--\n'
    ports = port_record('496', 'MILFORD HAVEN', 3.85, 130) + port_record('492', 'Ramsey Sound') + \
        port_record('492A', 'Solva') + port_record('535', 'Ilfracombe') + port_record('548', 'Last')
    files = [ports, mean_level_record('492a', 2) + mean_level_record('999', 1), table_record('535', '548', 0.0),
             table_record('496', 'HM', 4.0) + table_record('492', 'g M2', 100.0), table_record('496', 'Hm', 1.0),
             co_tidal(492, b'x') + co_tidal(496, b'y') + b'\x01']
    put('tides', 'year', marker.join(files))
    put('tides', 'ports_only', ports + b'\0' * 100)
    put('tides', 'zero_mean_level', port_record('1', 'Dry', 0.0, -9999))
    put('tides', 'lag_out_of_range', marker.join([ports, mean_level_record('496', 400)]))


def route_format3():
    d = 0.017453292519943
    records = b''
    for name, lon, lat in [('START', -1.3, 50.76), ('TURN', -1.45, 50.74), ('DATE LINE', 179.99, -16.5)]:
        r = bytearray(336)
        r[17:17 + len(name)] = name.encode()
        r[280:296] = struct.pack('<2d', lon * d, lat * d)
        records += bytes(r)
    header = b'3'.ljust(32, b'\0') + b'\0' * 68
    put('routes', 'route_format3', b'\0' + header + records)
    put('routes', 'route_format3_cut', b'\0' + header + records[:400])


def shape_files(records, shape_type):
    """The .shp and .shx bytes of records given as lists of parts of (x, y) vertices."""
    contents = []
    for parts in records:
        points = [v for part in parts for v in part]
        xs = [x for x, _ in points] or [0.0]
        ys = [y for _, y in points] or [0.0]
        if shape_type in (1,):
            body = struct.pack('<idd', shape_type, *points[0])
        elif shape_type == 8:
            body = struct.pack('<i4di', shape_type, min(xs), min(ys), max(xs), max(ys), len(points))
            body += b''.join(struct.pack('<dd', *v) for v in points)
        else:
            starts, at = [], 0
            for part in parts:
                starts.append(at)
                at += len(part)
            body = struct.pack('<i4dii', shape_type, min(xs), min(ys), max(xs), max(ys), len(parts), len(points))
            body += b''.join(struct.pack('<i', i) for i in starts)
            body += b''.join(struct.pack('<dd', *v) for v in points)
        contents.append(body)

    def header(length_words):
        return (struct.pack('>7i', 9994, 0, 0, 0, 0, 0, length_words) +
                struct.pack('<ii8d', 1000, shape_type, -10, -10, 10, 10, 0, 0, 0, 0))
    shp_records, shx_records, offset = b'', b'', 50
    for number, body in enumerate(contents, 1):
        shp_records += struct.pack('>ii', number, len(body) // 2) + body
        shx_records += struct.pack('>ii', offset, len(body) // 2)
        offset += 4 + len(body) // 2
    shp = header(50 + len(shp_records) // 2) + shp_records
    shx = header(50 + len(shx_records) // 2) + shx_records
    return shp, shx


def dbf(fields, rows):
    header_length = 32 + 32 * len(fields) + 1
    record_length = 1 + sum(width for _, width in fields)
    out = struct.pack('<B3BIHH20x', 3, 126, 1, 1, len(rows), header_length, record_length)
    for name, width in fields:
        out += struct.pack('<11sc4xBB14x', name.encode(), b'C', width, 0)
    out += b'\r'
    for row in rows:
        out += b' ' + b''.join(v.encode().ljust(w)[:w] for v, (_, w) in zip(row, fields))
    return out + b'\x1a'


def shapes():
    """Seeds of the shape-file target: a mode byte, then for mode 1 the .shp length (4 bytes,
    little-endian), the .shp and the .shx; for mode 2 a .dbf; for mode 0 a projection text."""
    samples = {
        'two_part_line': ([[[(0, 0), (0, 1)], [(1, 1), (1, 2)]], [[(179.5, -60), (-179.5, -60)]]], 3),
        'polygon': ([[[(0, 0), (1, 0), (1, 1), (0, 0)]]], 5),
        'multipoint': ([[[(0, 0), (1, 1), (2, 2)]]], 8),
        'point': ([[[(-3, 50)]], [[(0, 90)]]], 1),
    }
    for name, (records, shape_type) in samples.items():
        shp, shx = shape_files(records, shape_type)
        put('shapes', name + '.bin', b'\x01' + struct.pack('<I', len(shp)) + shp + shx)
    put('shapes', 'table.bin', b'\x02' + dbf([('DEPTH', 8), ('NAME', 12)], [('12.5', 'Wreck'), ('3', 'Shoal')]))
    for code in ('27700', '2154', '3857', '4326', '27572'):
        with open(os.path.join(HERE, '..', 'overlays', 'testdata', 'prj', 'EPSG%s.prj' % code), 'rb') as f:
            put('shapes', 'prj_%s.bin' % code, b'\x00' + f.read())


def pln_file(title, description, count, points, cut=0):
    header = struct.pack('<80s128shiihhh12s', title, description, count, 0, 0, 7, 0, 0, b'')
    records = b''.join(struct.pack('<h30sffh188s', n, name, lat, lon, course, b'') for n, name, lat, lon, course in points)
    data = header + records
    return data[:len(data) - cut] if cut else data


def pln():
    points = [(1, b'Needles', 50.66, -1.59, 1), (2, b'  Nab Tower  ', 50.66, -0.95, 0), (3, b'X' * 30, 91.0, 0.0, 1)]
    put('pln', 'three', pln_file(b'Solent', b'Round the island', 3, points))
    put('pln', 'count_zero', pln_file(b'T' * 80, b'', 0, points[:2]))
    put('pln', 'cut_record', pln_file(b'Cut', b'', 3, points, cut=17))


def settings_text(pairs):
    return ''.join('%s = %s\r\n' % (k, v) for k, v in pairs).encode('cp1252')


PROGRAM_OPTIONS = [
    ('Keelora Program Mode', 0), ('Display Status Bar', 1), ('Automatic Select Adjoining Chart', 1),
    ('Allow Multiple Waypoints', 1), ('Allow Multiple Buoys', 1), ('Auto Resequence Waypoint Names', 1),
    ('Auto Resequence Route Waypoint Names', 1), ('Auto Scroll Objects', 1), ('Show Grid Lines', 0),
    ('Thick Grid Lines', 1), ('Show Scale Bar', 1), ('Waypoint Label Mode', 1), ('Tide Point Label Mode', 1),
    ('Tidal Diamond Label Mode', 1), ('Corrections Label Mode', 1), ('Motes Label Mode', 1),
    ('Route Label Mode', 1), ('Boundary Label Mode', 1), ('Window Tab Mode', 1), ('', 0), ('', 0),
    ('Waypint Arrival Radius Thickness', 1), ('Waypoint Arrival Radius Line Style', 0),
    ('Waypoint Arrival Radius Colour', 255), ('Enable Cross Track Alarm', 1), ('Cross Track Tolerance', '0.500'),
    ('Boundary Alarm Triggered by Predictor', 0), ('Vessel to Cursor Compute Mode', 1),
    ('Active Waypoint Compute Mode', 1), ('RBL Compute Mode', 1), ('Dividers Routes Compute Mode', 1),
    ('Display Divider Coords', 1), ('Display Photographs', 1), ('Display Plans', 1), ('Zoom by Pixel', 1),
    ('Check Com Ports at Start', 1), ('Identify USB Devices', 1), ('Waypoint Move No Prompt', 0),
    ('Route Move No Prompt', 0), ('Boundary Move No Prompt', 0), ('NTM Move No Prompt', 0),
    ('Casualty Move No Prompt', 0), ('Disable Left Hand Mouse Click', 0), ('Disable Right Hand Mouse Click', 0),
    ('Disable Mouse Wheel', 0), ('Disable Scroll Chart', 0)]


def settings_readers():
    """Seeds of the chart-window store, the program options and the network inputs' settings."""
    put('chart_windows', 'two_windows', b'\0' + b'1234,9,100,200,44,0,1,-1,-1,-1,-1,10,20,300,400\r\n'
        b'5678,12,,,44,2,3,-1,-1,0,0,0,0,600,800\r\n')
    put('chart_windows', 'unset_fields', b'\0' + b'1234,,,,,,,,,,,,,,\r\n\r\n  \r\n')
    record = b'2045'.ljust(36, b'\0') + struct.pack('<14i', 9, 120, 340, 44, 0, 1, -1, -1, -1, -1, 22, 33, 700, 500)
    put('chart_windows', 'earlier_records', b'\1' + record + b'1234'.ljust(36, b'\0') + record[36:] + record[:50])
    put('program_options', 'defaults', b'\0' + settings_text(PROGRAM_OPTIONS))
    put('program_options', 'out_of_range', b'\0' + settings_text(
        [(k, 99 if isinstance(v, int) else '-1e308') for k, v in PROGRAM_OPTIONS[:30]]))
    put('program_options', 'print', b'\1' + settings_text(
        [('Label Mode', 1)] + [(k, 1) for k in ('Waypoint', 'Routes', 'Boundaries', 'Dividers', 'EBLs', 'Vessel',
                                                'Vessel Track', 'Vessel Range Rings', 'Anchor Alarms',
                                                'Man Overboard', 'AIS Targets', 'Tide Streams')]))


GPX_MARKS = b"""<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="marks" xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="50.7652" lon="-1.2968"><name>Wpt East Lepe</name><desc>Racing mark</desc><sym>RW</sym></wpt>
<wpt lat="50.7421" lon="-1.3390"><name>Gurnard</name><sym>bYb</sym></wpt>
<wpt lat="50.7421" lon="-1.3390"><name>Gurnard</name><sym>G</sym></wpt>
<wpt lat="50.7700" lon="-1.2100"><name>../../Settings</name><sym>YBY</sym></wpt>
</gpx>
"""


def tessaly_inputs():
    """Seeds of the Solent marks, the library's shape files and file lists, and chart plans."""
    put('solent_marks', 'marks_ok', b'\0' + GPX_MARKS)
    put('solent_marks', 'marks_cancel', b'\1' + GPX_MARKS)
    put('solent_marks', 'settings', b'\2' + b'File Name = Solent Marks\r\n')
    samples = {
        'lines': ([[[(-1.3, 50.7), (-1.2, 50.75), (-1.1, 50.7)]], [[(179.5, -60), (-179.5, -60)]]], 3),
        'polygon': ([[[(0, 0), (1, 0), (1, 1), (0, 0)]]], 5),
        'points': ([[[(-3, 50)]], [[(0, 90)]]], 1),
    }
    for name, (records, shape_type) in samples.items():
        shp, shx = shape_files(records, shape_type)
        put('tessaly_shapes', name, b'\0' + struct.pack('<I', len(shp)) + shp + struct.pack('<I', len(shx)) + shx)
    shp, shx = shape_files([[[(400000, 100000), (410000, 110000)]]], 3)
    with open(os.path.join(HERE, '..', 'overlays', 'testdata', 'prj', 'EPSG27700.prj'), 'rb') as f:
        prj = f.read()
    put('tessaly_shapes', 'projected', b'\2' + struct.pack('<I', len(shp)) + shp + struct.pack('<I', len(shx)) + shx + prj)
    put('tessaly_shapes', 'file_list', b'\1' + b'[FUZZ]\r\nFile1 = /tmp/a.kml\r\nFile2 = C:\\Charts\\b.kmz\r\n'
        b'File3 = /tmp/a.kml\r\n')

    def plan(name, reference, left, right, top, bottom):
        return struct.pack('<64s5i', name, reference, left, right, top, bottom)

    def note(left, right, top, bottom, code, kind, sub):
        return struct.pack('<4i2sccH', left, right, top, bottom, code, kind, sub, 0)

    width, height = 16, 12
    header = b'1234 ABC ' + bytes([0, width, height]) + bytes(range(256)) + bytes([1, 2, 0])
    bits = bytes((x * 7 + y) % 256 for y in range(height) for x in range(width))
    plans = (bytes([2, 2]) + plan(b'Chart itself', 0, 0, 16, 0, 12) + plan(b'  Harbour  ', 1, 2, 10, 1, 8) +
             bytes([1]) + plan(b'X' * 64, 2, -5, 40, 6, 30))
    notes = (bytes([1, 5]) + note(0, 4, 0, 3, b'T5', b'T', b'9') + note(4, 8, 0, 3, b'T4', b'T', b'4') +
             note(8, 12, 0, 3, b'T6', b'T', b'6') + note(0, 16, 3, 6, b'T7', b'T', b'7') +
             note(1, 3, 1, 2, b'WR', b'W', b'1'))
    put('chart_plans', 'chart', header + bits + plans + notes)
    # Rectangles whose sizes do not fit an int.
    huge = (bytes([1, 2]) + plan(b'Chart', 0, 0, 16, 0, 12) + plan(b'Huge', 1, -2**31, 2**31 - 1, -2**31, 2**31 - 1) +
            bytes([1, 2]) + note(-2**31, 2**31 - 1, 0, 1, b'T5', b'T', b'9') +
            note(0, 2, -2**31, 2**31 - 1, b'T4', b'T', b'4'))
    put('chart_plans', 'huge_rectangles', header + bits + huge)
    put('chart_plans', 'no_image', b'9999' + bytes(5) + bytes([1, 0, 0]) + bytes(256) + bytes([0, 0, 0]) + plans)


def network_inputs():
    """Seeds of the network inputs: datagrams and stream chunks (a 2-byte length, a flag byte,
    the bytes), and their settings."""
    def piece(data, flags=0):
        return struct.pack('>HB', len(data), flags) + data

    # Lines of real receivers (gpsd's sample logs).
    lines = [b'$GNRMC,120213.000,A,5957.0062,N,01100.6429,E,0.00,0.00,310722,,,D,V*0A\r\n',
             b'$GPHDT,274.07,T*03\r\n', b'!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A\r\n',
             b'$GNGGA,120213.000,5957.0062,N,01100.6429,E,2,00,1.3,168.9,M,39.5,M,,*4A\r\n']
    put('network_inputs', 'udp_datagrams', b'\0' + b''.join(piece(line, 1) for line in lines))
    put('network_inputs', 'udp_refused_and_cut', b'\0' + piece(lines[0], 2) + piece(lines[1], 4) +
        piece(b'x' * 4097, 1) + piece(b'', 0) + piece(lines[2], 1))
    put('network_inputs', 'tcp_stream_split', b'\1' + piece(b''.join(lines)[:30]) + piece(b''.join(lines)[30:], 1))
    put('network_inputs', 'tcp_long_line', b'\1' + piece(b'$' + b'A' * 6000 + b'\r\n', 1) + piece(lines[1], 1))
    put('network_inputs', 'settings', b'\2' + b'Port No = 2000\r\nEnable = 1\r\nBind Address = 127.0.0.1\r\n'
        b'Accepted Senders = 127.0.0.1; 10.0.0.9\r\nReconnect Seconds = 5\r\n')


def buoys():
    """Seeds of the buoy database, the buoy CSV import and the buoy settings."""
    one = [('Name', 'Bramble'), ('Symbol', 4), ('Latitude', '0.88636'), ('Longitude', '-0.02268'), ('Size', 2),
           ('Light', 2), ('Group', 3), ('Colour', 'G'), ('Period', '10.0'), ('Morse', ''), ('Comment', 'Bank')]
    two = [('Name', 'Morse'), ('Symbol', 9), ('Latitude', '-1.5'), ('Longitude', '3.1'), ('Size', 0),
           ('Light', 8), ('Group', 0), ('Colour', 'W'), ('Period', '8.0'), ('Morse', 'A'), ('Comment', '')]
    put('buoys', 'database', b'\0' + settings_text([('Buoys', 2)] + one + two + [('End', 2)]))
    put('buoys', 'database_cut', b'\0' + settings_text([('Buoys', 2)] + one + two[:4]))
    put('buoys', 'csv', b'\1' + b'Name,Latitude,Longitude,Symbol,Comment\r\nBramble,50.785,-1.2995,4,Bank\r\n'
        b'"Quoted, name",-33.5,151.25\r\nOff,91,0\r\nBad symbol,1,1,32\r\n\r\nLast,0,180,31,"a, b"\r\n')
    put('buoys', 'settings', b'\2' + settings_text([('Symbol Size', 3), ('Label Station', 1),
                                                    ('Label Characteristics', 1), ('Label Comment', 0),
                                                    ('Database', '../Escape')]))


def kml_documents():
    """Whole minimal documents of the KML target, plain (mode byte 1) and in a KMZ archive (mode
    byte 0), deflated and stored: the XML and zip readers are outside libraries the fuzzer sees
    no coverage of, so a run has to start from documents that get through them whole."""
    placemark = b'<kml><Placemark><Point><coordinates>1,50</coordinates></Point></Placemark></kml>'
    put('kml', 'whole_placemark', b'\1' + placemark)
    put('kml', 'whole_styled_line', b'\1' + b'<kml><Document><Style id="a"><LineStyle><color>ff0000ff</color>'
        b'<width>2</width></LineStyle></Style><Placemark><styleUrl>#a</styleUrl><LineString>'
        b'<coordinates>1,50 2,51</coordinates></LineString></Placemark></Document></kml>')
    put('kml', 'whole_polygon', b'\1' + b'<kml><Placemark><Polygon><outerBoundaryIs><LinearRing>'
        b'<coordinates>0,50 1,50 1,51 0,50</coordinates></LinearRing></outerBoundaryIs></Polygon>'
        b'</Placemark></kml>')
    for name, method in (('whole_deflated.kmz', zipfile.ZIP_DEFLATED), ('whole_stored.kmz', zipfile.ZIP_STORED)):
        archive = io.BytesIO()
        with zipfile.ZipFile(archive, 'w', method) as z:
            info = zipfile.ZipInfo('doc.kml', date_time=(2020, 1, 1, 0, 0, 0))
            z.writestr(info, placemark, method)
        put('kml', name, b'\0' + archive.getvalue())


def shape_import_files():
    """Whole minimal shape files of the shape import target, one of each kind it turns into
    waypoints, routes and boundaries: the .shp length (4 bytes, little-endian), the .shp and
    the .shx."""
    samples = {
        'whole_point': ([[[(-3, 50)]]], 1),
        'whole_line': ([[[(-3, 50), (-2, 51)]]], 3),
        'whole_polygon': ([[[(0, 50), (1, 50), (1, 51), (0, 50)]]], 5),
        'whole_multipoint': ([[[(0, 50), (1, 51)]]], 8),
    }
    for name, (records, shape_type) in samples.items():
        shp, shx = shape_files(records, shape_type)
        put('shape_import', name, struct.pack('<I', len(shp)) + shp + shx)


def main():
    pln()
    kml_documents()
    shape_import_files()
    family = [('PARENT', 'NONE', 144000, 180000, 216000, 252000, 18000, 1.0, 2.0),
              ('CHILD', 'PARENT', 158400, 165600, 230400, 237600, 3600, 3.0, 4.0)]
    put('grid_shift', 'ntv2_family', b'\0' + ntv2(family))
    put('grid_shift', 'ntv2_cut', b'\0' + ntv2(family)[:300])
    put('grid_shift', 'ntv2_loop', b'\0' + ntv2([('A', 'B', 0, 3600, 0, 3600, 3600, 3, 3), ('B', 'A', 0, 3600, 0, 3600, 3600, 3, 3)]))
    put('grid_shift', 'ntv2_orec12', b'\0' + ntv2(family, 12))
    put('grid_shift', 'shift_grid_single', b'\1' + ntv2(family[:1]))
    put('grid_shift', 'shift_grid_one_node', b'\1' + ntv2([('ONE', 'NONE', 0, 0, 0, 0, 1, 1.0, 1.0)]))
    put('grid_shift', 'nadcon', b'\2' + nadcon())
    put('grid_shift', 'nadcon_one_column', b'\2' + nadcon(columns=1, rows=1))

    helmert = struct.pack('<18d', 12.5, -3, 4, 0.1, 0.2, 0.3, 1.5, 0, 0, 0, 0, 0, 0, 0, 2010.0, 0, 0, 0)
    ellipsoids = ['WGS 1984', '', 'International Spheroid', '(Hayford 1910)']
    put('user_geodesy', 'helmert', b'\0' + user_file(['A', 'B', 'Described'] + ellipsoids, helmert))
    put('user_geodesy', 'helmert_unknown_ellipsoid', b'\0' + user_file(['A', 'B', 'x', 'Nowhere', '', 'WGS 1984', ''], helmert))
    put('user_geodesy', 'shift', b'\1' + user_file(['A', 'B', 'Shifted'] + ellipsoids, struct.pack('<3d', 87, 98, 121)))
    affine = struct.pack('<23d', *([1.0, 0.0, 0.0, 0.0, 1.0, 0.0] + [0.5] * 17))
    put('user_geodesy', 'affine', b'\2' + user_file(['A', 'B', 'Affine'] + ellipsoids, affine))
    put('user_geodesy', 'affine_short', b'\2' + user_file(['A', 'B', 'Affine'] + ellipsoids, affine[:40]))
    d = 0.017453292519943
    prj = struct.pack('<2i7d', 1, 0, 50 * d, -4 * d, 100000, 50000, 0.9999, 0, 0)
    put('user_geodesy', 'grid', b'\3' + b'Harbour Grid\nLocal\nAiry 1830\nOSGB\n' + prj)
    put('user_geodesy', 'grid_lambert', b'\3' + b'Cone\n\nWGS 1984\n\n' + struct.pack('<2i7d', 6, 2, 45 * d, 3 * d, 700000, 6600000, 1, 44 * d, 49 * d))
    put('user_geodesy', 'grid_polar', b'\3' + b'Pole\n\nWGS 1984\n\n' + struct.pack('<2i7d', 9, 0, 90 * d, 0, 2000000, 2000000, 0.994, 0, 0))
    put('user_geodesy', 'ellipsoid', b'\4' + b'My Ellipsoid\nRemark\r\n' + struct.pack('<3d', 6378000, 6356700, 299.5))
    put('user_geodesy', 'ellipsoid_sphere', b'\4' + b'Sphere\n\n' + struct.pack('<3d', 6371000, 6371000, 0))
    put('user_geodesy', 'ellipsoid_zero', b'\4' + b'Zero\n\n' + struct.pack('<3d', 0, 0, 0))
    tides()
    route_format3()
    shapes()
    settings_readers()
    tessaly_inputs()
    network_inputs()
    buoys()


CHARTS = {
    'mercator_palette.GTX': ['--size', '16x12', '--rows-per-strip', '5', '--refpoint', '0,0,-1,50',
                             '--refpoint', '15,11,-0.99,49.99'],
    'tmerc_rgb_lzw.GTX': ['--size', '12x9', '--rgb', '--compression', 'lzw', '--projection', 'tmerc', '--lat0', '49',
                          '--lon0', '-2', '--k0', '0.9996012717', '--fe', '400000', '--fn', '-100000',
                          '--origin', '400000,100000'],
    'epsg_deflate.GTX': ['--size', '10x10', '--compression', 'deflate', '--projection', 'epsg:27700',
                         '--origin', '400000,100000'],
    'no_header.GTX': ['--size', '8x8', '--no-header'],
    'plan.GTX': ['--size', '8x8', '--key', '42500=ascii:Harbour', '--key', '42501=ascii:1234-2,9999',
                 '--key', '40963=double:0.87', '--key', '40964=double:-0.017'],
    'pole.GTX': ['--size', '8x8', '--origin-lonlat', '179.9,84.9'],
}


def charts(chartwriter):
    folder = os.path.join(HERE, 'corpus', 'chart')
    os.makedirs(folder, exist_ok=True)
    for name, options in CHARTS.items():
        subprocess.run([chartwriter, os.path.join(folder, name)] + options, check=True)


if __name__ == '__main__':
    main()
    if len(sys.argv) > 1:
        charts(sys.argv[1])
