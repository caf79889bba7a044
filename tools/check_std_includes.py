#!/usr/bin/env python3
"""Checks that every source can see the standard library names it uses without the test build's
precompiled headers.

The test build (tools/test.sh, CI) puts <vector>, <string>, <algorithm> and the other standard
headers of its precompiled header in front of every source. A source that uses std::vector
without <vector> reaching it, through its own includes, a header of the project, a Qt header or
another standard header, then compiles in CI and fails in every build without them. Compiling
every source a second time would double CI's time; like check_qt_includes.py this reads the
sources instead.

For each .cpp and .h of the tree it follows the project's own includes, and Qt's and the
compiler's headers into each other (every branch of a condition taken), and collects the names
those standard headers declare in their own style: a class, struct or union with a body or a
base list, an alias, a function whose name opens a line, a using-declaration of a C name, an
inline variable, a namespace. Each "std::name" of the source's code (comments and literals left
out) that some header of the precompiled set declares, but that none of the headers the source
reaches declares, is named with the line it is first used on.

A name the standard headers declare in some other way is not checked: the check errs on the
side of silence, never of noise. Unqualified C names (memcpy, uint8_t) are not checked.

Usage: check_std_includes.py SOURCE_DIR QT_INCLUDE_DIR PRECOMPILED STD_INCLUDE_DIR...
PRECOMPILED: the standard headers the test build precompiles, as CMake lists them
("<algorithm>;<array>;..."). Exit 0: none; 1: listed.
"""
import os
import re
import sys

from check_qt_includes import INCLUDE, SKIPPED_FOLDERS, code_only, read

NAME = r"([A-Za-z_]\w*)"
DECLARED = [
    # class vector : protected _Vector_base, struct pair {, class unique_ptr<_Tp[], _Dp>
    re.compile(r"\b(?:class|struct|union)\s+(?:_GLIBCXX_\w+\s+)*" + NAME + r"\s*(?:final\s*)?[:{<]"),
    re.compile(r"\busing\s+" + NAME + r"\s*="),
    re.compile(r"\btypedef\b[^;{}()]*?\b" + NAME + r"\s*;"),
    # libstdc++ puts a function's name at the start of its line: "    sort(_RandomAccessIterator ..."
    re.compile(r"^[ \t]*(?:operator\b)?" + NAME + r"\s*\(", re.M),
    re.compile(r"\busing\s+::" + NAME + r"\s*;"),
    re.compile(r"\b(?:inline\s+)?constexpr\s+[\w:<>]+\s+" + NAME + r"\s*(?:[{=;]|\()"),
    re.compile(r"\bnamespace\s+" + NAME + r"\s*\{"),
]
USED = re.compile(r"(?<![\w:])std\s*::\s*([A-Za-z_]\w*)")
KEYWORDS = {"if", "while", "for", "switch", "return", "sizeof", "alignof", "decltype", "noexcept",
            "static_assert", "defined", "__attribute__", "_GLIBCXX_NOEXCEPT_IF"}


class Headers:
    """The outside headers (Qt's and the compiler's): where an include leads and what each
    header, with all it reaches, declares."""

    def __init__(self, qt_root, std_dirs):
        self.roots = [qt_root] + sorted(
            os.path.join(qt_root, d) for d in os.listdir(qt_root) if os.path.isdir(os.path.join(qt_root, d)))
        self.roots += list(std_dirs)
        self._includes, self._declared, self._reach = {}, {}, {}

    def find(self, name, near=None):
        for base in ([near] if near else []) + self.roots:
            path = os.path.join(base, name)
            if os.path.isfile(path):
                return os.path.normpath(path)
        return None

    def includes(self, path):
        if path not in self._includes:
            text = read(path)
            self._includes[path] = [t for t in (self.find(n, os.path.dirname(path)) for _, n in INCLUDE.findall(text)) if t]
        return self._includes[path]

    def declared(self, path):
        if path not in self._declared:
            code = code_only(read(path))
            names = set()
            for pattern in DECLARED:
                names.update(pattern.findall(code))
            self._declared[path] = frozenset(names - KEYWORDS)
        return self._declared[path]

    def reach(self, header):
        """Every header `header` reaches, itself included."""
        if header not in self._reach:
            seen, stack = {header}, [header]
            while stack:
                for target in self.includes(stack.pop()):
                    if target not in seen:
                        seen.add(target)
                        stack.append(target)
            self._reach[header] = frozenset(seen)
        return self._reach[header]

    def visible(self, headers):
        names, done = set(), set()
        for header in headers:
            for path in self.reach(header) - done:
                names |= self.declared(path)
            done |= self.reach(header)
        return names


def project_sources(top, outside_roots):
    outside = {os.path.realpath(r) for r in outside_roots}
    for folder, subfolders, files in os.walk(top):
        subfolders[:] = sorted(
            s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith("build")
            and os.path.realpath(os.path.join(folder, s)) not in outside)
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".hpp")):
                yield os.path.join(folder, name)


class Project:
    def __init__(self, top, headers):
        self.top, self.headers, self._parsed = top, headers, {}

    def parse(self, path):
        """(project files included, outside headers included, code text)."""
        if path not in self._parsed:
            text = read(path)
            own, outside = [], []
            for bracket, name in INCLUDE.findall(text):
                local = None
                for base in ([os.path.dirname(path)] if bracket == '"' else []) + [self.top]:
                    candidate = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(candidate):
                        local = candidate
                        break
                if local:
                    own.append(local)
                else:
                    target = self.headers.find(name)
                    if target:
                        outside.append(target)
            self._parsed[path] = (own, outside, code_only(text))
        return self._parsed[path]

    def outside_reached(self, path):
        outside, seen, stack = set(), {path}, [path]
        while stack:
            own, headers, _ = self.parse(stack.pop())
            outside.update(headers)
            for header in own:
                if header not in seen:
                    seen.add(header)
                    stack.append(header)
        return outside


def unseen_names(top, qt_root, precompiled, std_dirs):
    headers = Headers(qt_root, std_dirs)
    checked = headers.visible(h for h in (headers.find(n.strip("<> ")) for n in precompiled) if h)
    project = Project(top, headers)
    found = []
    for path in project_sources(top, [qt_root] + list(std_dirs)):
        code = project.parse(path)[2]
        used = {}
        for match in USED.finditer(code):
            if match.group(1) in checked:
                used.setdefault(match.group(1), code.count("\n", 0, match.start()) + 1)
        if not used:
            continue
        visible = headers.visible(project.outside_reached(path))
        for name, line in sorted(used.items(), key=lambda item: item[1]):
            if name not in visible:
                found.append(f"{os.path.relpath(path, top)}:{line}: std::{name} is used without a standard header that declares it")
    return found


def main():
    if len(sys.argv) < 5:
        print(__doc__)
        return 2
    found = unseen_names(sys.argv[1], sys.argv[2], sys.argv[3].split(";"), sys.argv[4:])
    for line in found:
        print(line)
    if found:
        print("Include the standard header of each name (<vector> for std::vector): the precompiled "
              "headers of the test build hide it, every other build fails.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
