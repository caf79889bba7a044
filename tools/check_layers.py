#!/usr/bin/env python3
"""Checks that every include of the program's own sources points down the layers that
docs/architecture.md draws, and names each one that points up.

Usage: check_layers.py [SOURCE_DIR]   (exit 0: none; 1: the offending includes are listed)

Tests, test helpers, benchmarks, fuzz targets and tool programs are left out: they may reach
any layer. Keep the table below and the document's section "What may depend on what" alike.
"""
import os
import re
import sys

# The rank of each folder: an include may only name a folder of a lower rank.
CORE = ["platform", "foundation", "geodesy", "charts", "tides", "routes", "instruments",
        "overlays", "recorders"]
QT = ["platform/qt", "foundation/qt", "controls", "charts/qt", "tides/qt", "routes/qt",
      "instruments/qt", "overlays/qt", "recorders/qt"]
RANK = {name: rank for rank, name in enumerate(CORE)}
RANK.update({name: 100 + rank for rank, name in enumerate(QT)})
RANK["chartview"] = 200
# The outside layers stand beside the Qt parts: any Qt part may use their dialogs and lists,
# and they edit the objects of any core library or Qt part; none uses the view or the program,
# and no core library uses them.
OUTSIDE_RANK = 150
LIBS_RANK = 300     # the shared libraries: above everything but the program
RANK["app"] = 400
# A header any layer may include: questions and messages without Qt.
ANYWHERE = {"outside/notifex/Notifex.h"}

LEFT_OUT_TOP = {"tests", "bench", "fuzz", "tools", "build", "cmake", "docs"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The layer a source path or include path belongs to, or None outside the layers."""
    parts = path.split("/")
    if parts[0] in ("outside", "libs"):
        return "/".join(parts[:2]) if len(parts) > 2 else None
    if len(parts) > 2 and parts[1] == "qt":
        return parts[0] + "/qt"
    if len(parts) > 1:
        return parts[0]
    return None


def rank_of(layer):
    if layer is None:
        return None
    if layer.startswith("outside/"):
        return OUTSIDE_RANK
    if layer.startswith("libs/"):
        return LIBS_RANK
    return RANK.get(layer)


def is_test_code(path, text):
    name = os.path.basename(path)
    return name.endswith("_test.cpp") or "<gtest/" in text or "<gmock/" in text


def offending_includes(top):
    found = []
    for root, dirs, files in os.walk(top):
        rel_root = os.path.relpath(root, top)
        first = rel_root.split(os.sep)[0]
        if rel_root != "." and (first in LEFT_OUT_TOP or first.startswith((".", "build"))):
            dirs[:] = []
            continue
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            rel = os.path.normpath(os.path.join(rel_root, name)).replace(os.sep, "/")
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            if is_test_code(rel, text):
                continue
            source_layer = folder_of(rel)
            source_rank = rank_of(source_layer)
            if source_rank is None:
                continue
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                target_layer = folder_of(target)
                target_rank = rank_of(target_layer)
                if target_rank is None or target_layer == source_layer or target in ANYWHERE:
                    continue
                allowed = target_rank < source_rank
                # The shared libraries draw and edit objects their hosts lend them, so one may
                # name another's classes; none names the program.
                if source_layer.startswith("libs/") and target_layer.startswith("libs/"):
                    allowed = True
                if target_layer.startswith("outside/"):
                    allowed = source_rank >= RANK["platform/qt"]
                if source_layer.startswith("outside/"):
                    allowed = target_rank < RANK["chartview"]
                if not allowed:
                    found.append(f"{rel}:{number}: {source_layer} includes {target} ({target_layer})")
    return found


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = offending_includes(os.path.abspath(top))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} includes run against the layers of docs/architecture.md")
        return 1
    print("every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
