#!/usr/bin/env python3
"""Checks that every include of the program's own sources points down the layers that
docs/architecture.md draws, and names each one that points up.

Usage: check_layers.py [SOURCE_DIR]   (exit 0: none; 1: the offending includes are listed)

Each include is resolved as the compiler resolves it: the quoted form first in the including
file's own folder, then on the include path (the top of the tree, where every target's include
path starts); the angled form only on the include path. What resolves to no file of the tree
is an outside or generated header. Every source of the tree counts, whatever its extension
or its comments say, except the code that is compiled only into tests: `*_test.cpp` files,
the headers and fragments only they include, and the folders of tests, benchmarks, fuzz
targets and tool programs, which may reach any layer. A source in a folder the table does not
place, or an include of one, is named too, so that a new folder gets its place before it
gets used. Keep the table below and the document's section "What may depend on what" alike.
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

# Folders outside the layers: what is compiled there may include anything, and nothing of
# the layers may include it.
LEFT_OUT_TOP = {"tests", "bench", "fuzz", "tools", "cmake", "docs"}
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx", ".c", ".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def folder_of(path):
    """The layer a path of the tree belongs to: its top folder, `outside/x` or `libs/x`, and
    `x/qt` for the Qt part of a core folder. None for a file at the top of the tree."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] in ("outside", "libs"):
        return "/".join(parts[:2]) if len(parts) > 2 else parts[0]
    if len(parts) > 2 and parts[1] == "qt":
        return parts[0] + "/qt"
    return parts[0]


def rank_of(layer):
    """The layer's rank, or None for a folder the table does not place."""
    if layer is None:
        return None
    if layer.startswith("outside/"):
        return OUTSIDE_RANK
    if layer.startswith("libs/"):
        return LIBS_RANK
    return RANK.get(layer)


def is_left_out(rel):
    first = rel.split("/")[0]
    return first in LEFT_OUT_TOP or first.startswith((".", "build"))


def source_files(top):
    """Every source of the tree as a path relative to the top, build folders and hidden
    folders left out."""
    found = []
    for root, dirs, files in os.walk(top):
        rel_root = os.path.relpath(root, top).replace(os.sep, "/")
        if rel_root == ".":
            dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.normpath(os.path.join(rel_root, name)).replace(os.sep, "/"))
    return sorted(found)


def resolve(top, including, target, quoted):
    """The path of the tree an include names, as the compiler finds it, or None for a header
    outside the tree."""
    candidates = []
    if quoted:
        candidates.append(os.path.join(os.path.dirname(including), target))
    candidates.append(target)
    for candidate in candidates:
        rel = os.path.normpath(candidate).replace(os.sep, "/")
        if rel.startswith("../") or os.path.isabs(rel):
            continue
        if os.path.isfile(os.path.join(top, rel)):
            return rel
    return None


def read_includes(top, rel):
    """(line number, include as written, resolved path or None) for each include of a file."""
    with open(os.path.join(top, rel), encoding="utf-8", errors="replace") as f:
        text = f.read()
    includes = []
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            quoted = match.group(1) is not None
            written = match.group(1) if quoted else match.group(2)
            includes.append((number, written, resolve(top, rel, written, quoted)))
    return includes


def program_sources(files, includes):
    """The sources that are compiled into the program or a library: every source file but
    a test's, and every header or fragment one of them includes. A header nothing includes
    counts too, since it is there to be used."""
    included = {path for rel in files for _, _, path in includes[rel] if path}
    program = {rel for rel in files
               if not is_left_out(rel) and not rel.endswith("_test.cpp")
               and (not rel.endswith(SOURCE_SUFFIXES[4:]) or rel not in included)}
    pending = list(program)
    while pending:
        rel = pending.pop()
        for _, _, path in includes[rel]:
            if path and path not in program:
                program.add(path)
                pending.append(path)
    return program


def allowed(source_layer, source_rank, target_layer, target_rank):
    if target_rank is None:
        return False
    if target_layer == source_layer:
        return True
    # The shared libraries draw and edit objects their hosts lend them, so one may name
    # another's classes; none names the program.
    if source_layer.startswith("libs/") and target_layer.startswith("libs/"):
        return True
    if source_layer.startswith("outside/"):
        return target_rank < RANK["chartview"]
    if target_layer.startswith("outside/"):
        return source_rank >= RANK["platform/qt"]
    return target_rank < source_rank


def offending_includes(top):
    files = source_files(top)
    includes = {rel: read_includes(top, rel) for rel in files}
    found = []
    for rel in sorted(program_sources(files, includes)):
        source_layer = folder_of(rel)
        source_rank = rank_of(source_layer)
        if is_left_out(rel) or source_rank is None:
            where = source_layer or "the top of the tree"
            found.append(f"{rel}: {where} has no place in the layers")
            continue
        for number, written, target in includes[rel]:
            if target is None or target in ANYWHERE:
                continue
            target_layer = folder_of(target)
            target_rank = None if is_left_out(target) else rank_of(target_layer)
            if not allowed(source_layer, source_rank, target_layer, target_rank):
                placed = target_layer if target_rank is not None else \
                    f"{target_layer or 'the top of the tree'}, which has no place in the layers"
                found.append(f"{rel}:{number}: {source_layer} includes {written} "
                             f"= {target} ({placed})")
    return found


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = offending_includes(os.path.abspath(top))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} sources or includes run against the layers of docs/architecture.md")
        return 1
    print("every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
