#!/usr/bin/env python3
"""Compiles without the precompiled headers every source that reading it cannot vouch for.

The test build (tools/test.sh, CI) puts Qt's widget headers, the standard library and
GoogleTest in front of every source. The Qt-include check (check_qt_includes.py) reads the
words of each source, but a Qt class can be used whole without its name in the source at all:
`dialog.List()->model()`, where a header of the project declares `QTableView* List();` with
only `class QTableView;` ahead of it, needs <QTableView>, and only the precompiled headers
bring it. Compiling every source again without them would cost CI about twice the build's
own compile time; this compiles only the sources where such a use can hide, with the
compiler's own syntax check (-fsyntax-only), as the build would compile them without the
precompiled headers.

A source is compiled when some Qt class is visible to it only as a declaration ahead (through
its includes, Qt's own headers included), and it
  - names such a class itself (a template argument, a cast, a pointer whose members it uses), or
  - names a function, member or variable that a header of the project, or the source,
    declares with a pointer or reference to such a class (`List` above), or
  - calls a member of Qt's that gives such a class by pointer or reference, and uses a member
    of the result (`widget->layout()->addWidget(...)` without <QLayout>).
Everything else is left to the build without the precompiled headers and to the text checks.

Usage: check_without_pch.py SOURCE_DIR QT_INCLUDE_DIR COMPILE_COMMANDS [--all] [--jobs N]
(COMPILE_COMMANDS: the build's compile_commands.json; --all compiles every source the build
compiles with the precompiled headers, not only the suspects). Exit 0: every source compiled
compiles; 1: those that do not are named with the compiler's errors.
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_qt_includes import Project, QtHeaders, code_only  # noqa: E402

# A name declared with a pointer or reference to a Qt class: a function ("QTableView* List("),
# a member or variable ("QLabel* m_name;", "QWidget* parent = owner"); not a parameter (its
# name serves only its function) nor one defaulted to nothing.
HANDLE = re.compile(r"\b(Q[A-Z]\w*)\s*(?:const\s*)?[*&]+\s*(?:const\s+)?(\w+)\s*"
                    r"(?:[(;{]|=(?!\s*(?:nullptr|0|NULL|\{\})\s*[,)]))")
WORD = re.compile(r"\b\w+\b")
# A member called without arguments whose result's members are used: "->layout()->".
CHAINED_MEMBER = re.compile(r"(?:\.|->)\s*(\w+)\s*\(\s*\)\s*(?:\.|->)")
DROPPED_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ"}
DROPPED = {"-MD", "-MMD", "-Winvalid-pch"}
LAUNCHERS = {"ccache", "sccache", "distcc"}


class Suspects:
    """Which sources a use of a Qt class seen only ahead may hide in."""

    def __init__(self, top, qt_root):
        self.qt = QtHeaders(qt_root)
        self.project = Project(top, self.qt)
        self._qt_handles = {}
        self._qt_reach = {}

    def own_files(self, path):
        """The source and every header of the project it reaches."""
        seen, stack = [path], [path]
        while stack:
            for header in self.project.parse(stack.pop())[0]:
                if header not in seen:
                    seen.append(header)
                    stack.append(header)
        return seen

    def qt_headers(self, header):
        if header not in self._qt_reach:
            seen, stack = {header}, [header]
            while stack:
                for target in self.qt.includes(stack.pop()):
                    if target not in seen:
                        seen.add(target)
                        stack.append(target)
            self._qt_reach[header] = seen
        return self._qt_reach[header]

    def qt_handles(self, header):
        if header not in self._qt_handles:
            self._qt_handles[header] = HANDLE.findall(code_only(self.qt.text(header)))
        return self._qt_handles[header]

    def why(self, path):
        """A short reason the source is a suspect, or None."""
        defined, ahead = self.project.visible(path)
        only_ahead = ahead - defined
        if not only_ahead:
            return None
        code = self.project.parse(path)[3]
        words = set(WORD.findall(code))
        named = sorted(only_ahead & words)
        if named:
            return f"names {named[0]}, seen only declared ahead"
        files = self.own_files(path)
        for own in files:
            for cls, name in HANDLE.findall(self.project.parse(own)[3]):
                if cls in only_ahead and name in words:
                    return f"uses {name}, a {cls} seen only declared ahead"
        chained = set(CHAINED_MEMBER.findall(code))
        if not chained:
            return None
        qt_headers = set()
        for own in files:
            for header in self.project.parse(own)[1]:
                qt_headers |= self.qt_headers(header)
        for header in sorted(qt_headers):
            for cls, name in self.qt_handles(header):
                if cls in only_ahead and name in chained:
                    return f"uses the result of {name}(), a {cls} seen only declared ahead"
        return None


def without_pch(arguments):
    """The compile command's arguments without the precompiled header, as a syntax check."""
    args = list(arguments)
    if args and os.path.basename(args[0]) in LAUNCHERS:
        args = args[1:]
    out, i = [], 0
    while i < len(args):
        arg = args[i]
        if args[i:i + 3] in (["-Xclang", "-include-pch", "-Xclang"], ["-Xclang", "-include", "-Xclang"]):
            i += 4
            continue
        if arg == "-include" and i + 1 < len(args) and os.path.basename(args[i + 1]).startswith("cmake_pch"):
            i += 2
            continue
        if arg in DROPPED_WITH_VALUE:
            i += 2
            continue
        if arg in DROPPED:
            i += 1
            continue
        out.append(arg)
        i += 1
    return out + ["-fsyntax-only"]


def precompiled(entry):
    """The entry's arguments when it compiles with a precompiled header, else None."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    joined = " ".join(args)
    if "-include-pch" in joined or "cmake_pch" in joined:
        return args
    return None


def entries(top, database):
    """{source under the tree: (folder, arguments)} of the sources compiled with a precompiled
    header; a source compiled by several targets is taken once."""
    with open(database) as source:
        listed = json.load(source)
    found = {}
    root = os.path.realpath(top)
    build = os.path.realpath(os.path.dirname(database))
    for entry in listed:
        args = precompiled(entry)
        if args is None:
            continue
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not path.startswith(root + os.sep) or path.startswith(build + os.sep):
            continue  # generated (moc, the precompiled header's own holder)
        found.setdefault(path, (entry["directory"], args))
    return found


def compile_one(folder, args):
    result = subprocess.run(without_pch(args), cwd=folder, capture_output=True, text=True)
    return result.returncode, result.stderr


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("top")
    parser.add_argument("qt_root")
    parser.add_argument("database")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    options = parser.parse_args(argv)
    top, qt_root, database = options.top, options.qt_root, options.database
    everything, jobs = options.all, options.jobs
    compiled = entries(top, database)
    suspects = Suspects(top, qt_root)
    chosen = []
    for path in sorted(compiled):
        why = "every source" if everything else suspects.why(path)
        if why:
            chosen.append((path, why))
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        results = list(pool.map(lambda item: compile_one(*compiled[item[0]]), chosen))
    failed = 0
    for (path, why), (code, errors) in zip(chosen, results):
        relative = os.path.relpath(path, top)
        print(f"{relative}: {why}: {'compiles' if code == 0 else 'does not compile'}")
        if code != 0:
            failed += 1
            print(errors)
    print(f"{len(chosen)} of {len(compiled)} sources compiled without the precompiled headers, "
          f"{failed} failed")
    if failed:
        print("Include the header of each class the compiler names: the precompiled headers of "
              "the test build hide it, every other build fails.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
