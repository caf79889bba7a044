#!/usr/bin/python3
"""Writes libs/corvane/AciColours.inc: the AutoCAD Colour Index table (ACI 0 to 255) as
Windows colour values (0x00BBGGRR), taken from ezdxf's table of the standard DXF colours.

Run from the top of the tree: /usr/bin/python3 tools/corvane-reference/make_aci_table.py
"""
import sys

import ezdxf.colors

out = sys.argv[1] if len(sys.argv) > 1 else "libs/corvane/AciColours.inc"
rows = []
for aci, rgb in enumerate(ezdxf.colors.DXF_DEFAULT_COLORS):
    r, g, b = (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF
    rows.append("0x%06X" % (r | (g << 8) | (b << 16)))
with open(out, "w") as f:
    f.write("// The AutoCAD Colour Index, ACI 0 to 255, as Windows colour values (0x00BBGGRR).\n")
    f.write("// Made by tools/corvane-reference/make_aci_table.py from ezdxf %s.\n" % ezdxf.__version__)
    for i in range(0, len(rows), 8):
        f.write("    " + ", ".join(rows[i:i + 8]) + ",\n")
