#!/usr/bin/env python3
"""Regenerates gpsdecode_messages.txt, the reference of the AIS decoder tests.

Every AIS message of the shared AIS logs (sample.aivdm, ais-18-27.log,
ais_unpack_sixbit.log) is decoded by gpsd's gpsdecode (Debian package gpsd-clients) in
unscaled mode. One line per message:

    file<TAB>sentence[|sentence...]<TAB>gpsdecode JSON, or empty when gpsd emits nothing

Fragments are grouped as they arrive (sequence id and channel); a class B static report
part B is decoded together with the last part A of the same MMSI, since gpsd only emits
the two together.
"""
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE.parents[2] / "shared" / "data" / "nmea"
if len(sys.argv) > 1:
    DATA = pathlib.Path(sys.argv[1])
FILES = ["sample.aivdm", "ais-18-27.log", "ais_unpack_sixbit.log"]


def sixbit(c):
    v = ord(c) - 48
    return v - 8 if v > 40 else v


def bits(payload, start, width):
    value = 0
    for b in range(start, start + width):
        i, shift = divmod(b, 6)
        v = sixbit(payload[i]) if i < len(payload) else 0
        value = (value << 1) | ((v >> (5 - shift)) & 1)
    return value


def gpsdecode(lines):
    out = subprocess.run(["gpsdecode", "-u"], input="".join(l + "\n" for l in lines),
                         capture_output=True, text=True).stdout.strip().splitlines()
    return out[-1] if out else ""


def main():
    version = subprocess.run(["gpsdecode", "-V"], capture_output=True, text=True)
    rows = ["# made by make_references.py with " + (version.stdout + version.stderr).strip()]
    for name in FILES:
        pending = {}
        last_part_a = {}
        for raw in (DATA / name).read_text(encoding="latin-1").splitlines():
            line = raw.strip()
            if not line.startswith("!"):
                continue
            fields = line.split(",")
            if len(fields) < 7:
                rows.append(f"{name}\t{line}\t{gpsdecode([line])}")
                continue
            count, number, key = fields[1], fields[2], (fields[3], fields[4])
            if count != "1":
                group = pending.setdefault(key, [])
                if number == "1":
                    group.clear()
                group.append(line)
                if number != count:
                    continue
                sentences = pending.pop(key)
            else:
                sentences = [line]
            payload = "".join(s.split(",")[5] for s in sentences)
            extra = []
            if payload and sixbit(payload[0]) == 24 and len(payload) >= 7:
                mmsi = bits(payload, 8, 30)
                part = bits(payload, 38, 2)
                if part == 0:
                    last_part_a[mmsi] = sentences
                else:
                    extra = last_part_a.get(mmsi, [])
            rows.append(f"{name}\t{'|'.join(sentences)}\t{gpsdecode(extra + sentences)}")
    (HERE / "gpsdecode_messages.txt").write_text("\n".join(rows) + "\n", encoding="latin-1")


if __name__ == "__main__":
    main()
