#!/usr/bin/python3
"""Writes the DXF drawing the geographic view's DXF test draws: one entity of each kind the
view knows, on layers and with colours chosen so that each lands where the test looks.

Usage: /usr/bin/python3 tools/corvane-reference/write_dxf_fixture.py OUT.dxf

Drawing units are metres; the test places the origin at the view's centre. Arc angles are
written as DXF has them (counter-clockwise from east); the test's reader turns them into
bearings.
"""
import sys

import ezdxf

doc = ezdxf.new("R2000")
doc.layers.add("CABLES", color=5)    # ACI 5: blue
hidden = doc.layers.add("HIDDEN", color=3)
hidden.off()                          # a layer switched off keeps its colour, negated (-3)
msp = doc.modelspace()
msp.add_line((-40, 20), (40, 20), dxfattribs={"color": 1})               # red line
msp.add_circle((0, 0), 10, dxfattribs={"layer": "CABLES"})               # by layer: blue
msp.add_arc((0, 0), 30, 0, 90, dxfattribs={"color": 3})                  # green quarter, NE
msp.add_lwpolyline([(-40, -20), (200, -25), (40, -20)], dxfattribs={"color": 30})  # middle vertex off
msp.add_solid([(-40, -40), (-30, -40), (-40, -30), (-30, -30)], dxfattribs={"color": 6})
msp.add_text("A", dxfattribs={"insert": (30, -35), "height": 120, "color": 2})
msp.add_line((-40, 35), (40, 35), dxfattribs={"layer": "HIDDEN"})       # negative layer colour
# The drawing's extents, which the view tests entities against (ezdxf writes the model
# space's extents into $EXTMIN and $EXTMAX when it saves).
msp.reset_extents((-50, -50, 0), (50, 50, 0))
doc.saveas(sys.argv[1])
