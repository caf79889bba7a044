"""The program's own C++ sources below a folder, for the checks that read them as text: the
folders of builds, tests, benchmarks, fuzz targets, tool programs and docs are left out, and so
are files whose names `left_out_names` matches."""
import os
import re

LEFT_OUT = {"tests", "bench", "fuzz", "tools", "cmake", "docs"}


def program_sources(top, left_out=frozenset(), left_out_names=re.compile(r"_test\.cpp$")):
    """Yields (path shown from top, lines) for each .cpp, .h and .hpp of the program."""
    skipped = LEFT_OUT | set(left_out)
    for folder, subfolders, files in os.walk(top):
        relative = os.path.relpath(folder, top)
        subfolders[:] = sorted(
            s for s in subfolders
            if not s.startswith(".") and not s.startswith("build")
            and os.path.normpath(os.path.join(relative, s)) not in skipped)
        for name in sorted(files):
            if not name.endswith((".cpp", ".h", ".hpp")) or left_out_names.search(name):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                yield os.path.relpath(path, top), source.readlines()
