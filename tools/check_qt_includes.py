#!/usr/bin/env python3
"""Checks that every source names the Qt headers of the Qt classes it uses.

The test build (tools/test.sh, CI) compiles with precompiled headers, which put Qt's widget
headers (and every header they include) in front of every source. A source that uses a Qt class
without including its header, itself or through a header of its own, then compiles in CI and
fails in every build without them: the default build, the benchmark build and the developers'
builds. Compiling every source a second time without them would double CI's time; this reads
the sources instead, and check_without_pch.py compiles the few where a class used whole
without its name can hide from reading.

For each .cpp and .h of the tree (builds, .git and the tools' own scratch left out), it follows
the project's own includes and the Qt headers they name, Qt's headers into each other, and
collects every Qt name those headers declare (classes, structs, enums, aliases, macros) and
every name the project's headers declare ahead ("class QWidget;"). Each word of the source's
code (comments and literals left out) that Qt declares somewhere but that file cannot see is
named, with the line it is first used on.

Conditional parts of Qt's headers are read as if every branch were taken, so a class is seen
where some platform would hide it: the check errs on the side of silence, never of noise.

Usage: check_qt_includes.py SOURCE_DIR QT_INCLUDE_DIR   (exit 0: none; 1: listed)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Definitions of Qt names: class, struct, union and enum heads (after export and attribute
# macros) that open a body or a base list, aliases, typedefs' last names and macros.
DEFINED = [
    re.compile(r"\b(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+"
               r"(?:(?:Q_\w+|alignas\s*\([^)]*\)|\[\[[^\]]*\]\])\s+)*(Q[A-Z]\w*)\s*(?:final\s*)?[:{]"),
    re.compile(r"\busing\s+(Q[A-Z]\w*)\s*="),
    re.compile(r"\btypedef\b[^;{]*?\b(Q[A-Z]\w*)\s*;"),
    re.compile(r"^\s*#\s*define\s+(Q[A-Z]\w*)", re.M),
]
# Declarations ahead ("class QWidget;"): enough for pointers and references, not for values,
# members or construction.
AHEAD = [
    re.compile(r"\b(?:class|struct)\s+(?:Q_\w+\s+)*(Q[A-Z]\w*)\s*;"),
    re.compile(r"\bQT_FORWARD_DECLARE_(?:CLASS|STRUCT)\s*\(\s*(Q[A-Z]\w*)\s*\)"),
]
WORD = re.compile(r"\bQ[A-Z][A-Za-z0-9]*\b(?!_)")
# A use that needs the class whole: its members ("QFoo::"), a construction ("QFoo(", "QFoo{")
# or, in a source file, a value ("QFoo name": a variable, or a parameter or result of a function
# defined there). In a header "QFoo name" is taken for a function's declaration, which a
# declaration ahead serves. Pointers, references and template arguments pass with a declaration
# ahead (a template may need more; the check errs on the side of silence).
WHOLE_AFTER = re.compile(r"\s*(?:::|\(|\{)")
VALUE_AFTER = re.compile(r"\s*(?!const\b)[A-Za-z_]")
# "class QFoo" declares the name itself.
AHEAD_BEFORE = re.compile(r"\b(?:class|struct|friend)\s+$")
# Comments, then string and character literals (raw strings first).
CODE_NOISE = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
SKIPPED_FOLDERS = {".git"}


def read(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        return source.read()


def code_only(text):
    return CODE_NOISE.sub(lambda m: "\n" * m.group(0).count("\n"), text)


CONDITION = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b(.*)$")
DEFINE = re.compile(r"^\s*#\s*define\s+(\w+)", re.M)
ONLY_IF_DEFINED = re.compile(r"^\s*(?:defined\s*\(\s*(\w+)\s*\)|defined\s+(\w+))\s*$")


def active_text(text, defined_somewhere):
    """The header with the lines of a branch that is never compiled blanked: one taken only
    when a macro is defined ("#ifdef X", "#if defined(X)") that no Qt header defines and the
    compiler does not (a name not starting with "_" nor ending "_LIB"). Every other branch,
    "#else" and "#elif" included, is kept, as if taken."""
    out, stack = [], []  # stack: whether the branch now open is dropped
    for line in text.split("\n"):
        match = CONDITION.match(line)
        if match:
            kind, rest = match.group(1), match.group(2).split("//")[0].strip()
            if kind in ("if", "ifdef", "ifndef"):
                name = None
                if kind == "ifdef":
                    name = rest.split()[0] if rest.split() else None
                elif kind == "if":
                    only = ONLY_IF_DEFINED.match(rest)
                    name = only and (only.group(1) or only.group(2))
                dropped = bool(name) and name not in defined_somewhere and not name.startswith("_") \
                    and not name.endswith("_LIB")
                stack.append(dropped)
            elif kind in ("elif", "else"):
                if stack:
                    stack[-1] = False
            elif stack:
                stack.pop()
            out.append("")
            continue
        out.append("" if any(stack) else line)
    return "\n".join(out)


def names_of(patterns, text):
    names = set()
    for pattern in patterns:
        names.update(pattern.findall(text))
    return names


class QtHeaders:
    """Qt's headers: where an include of Qt leads and what each header makes visible."""

    def __init__(self, root):
        self.root = root
        self.modules = sorted(
            os.path.join(root, d) for d in os.listdir(root) if os.path.isdir(os.path.join(root, d)))
        self._includes = {}
        self._declared = {}
        self._visible = {}
        self._text = {}
        headers = [os.path.join(folder, name) for module in self.modules
                   for folder, _, files in os.walk(module) for name in files]
        self.macros = set()
        for path in headers:
            self.macros.update(DEFINE.findall(read(path)))
        self.every_name = set()
        for path in headers:
            self.every_name |= self.declared(path)[0]

    def text(self, path):
        """The header's compiled lines (active_text)."""
        if path not in self._text:
            self._text[path] = active_text(read(path), self.macros)
        return self._text[path]

    def find(self, name, near=None):
        """The file an include of `name` opens, or None (a standard or unknown header)."""
        candidates = []
        if near:
            candidates.append(os.path.join(near, name))
        candidates.append(os.path.join(self.root, name))
        candidates += [os.path.join(module, name) for module in self.modules]
        for path in candidates:
            if os.path.isfile(path):
                return os.path.normpath(path)
        return None

    def includes(self, path):
        if path not in self._includes:
            found = []
            for _, name in INCLUDE.findall(self.text(path)):
                target = self.find(name, os.path.dirname(path))
                if target:
                    found.append(target)
            self._includes[path] = found
        return self._includes[path]

    def declared(self, path):
        """(names defined, names declared ahead) in the header itself."""
        if path not in self._declared:
            text = code_only(self.text(path))
            self._declared[path] = (frozenset(names_of(DEFINED, text)), frozenset(names_of(AHEAD, text)))
        return self._declared[path]

    def visible(self, header):
        """(names defined, names declared ahead) in the header or any header it reaches."""
        if header not in self._visible:
            seen, stack, defined, ahead = {header}, [header], set(), set()
            while stack:
                path = stack.pop()
                d, a = self.declared(path)
                defined |= d
                ahead |= a
                for target in self.includes(path):
                    if target not in seen:
                        seen.add(target)
                        stack.append(target)
            self._visible[header] = (frozenset(defined), frozenset(ahead))
        return self._visible[header]


class Project:
    """The tree's own sources: what each includes of the project and of Qt."""

    def __init__(self, top, qt):
        self.top = top
        self.qt = qt
        self._parsed = {}

    def parse(self, path):
        """(project files included, Qt headers included, names declared ahead, code text)."""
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
                    target = self.qt.find(name)
                    if target:
                        outside.append(target)
            code = code_only(text)
            self._parsed[path] = (own, outside, names_of(AHEAD, code), code)
        return self._parsed[path]

    def visible(self, path):
        """(names defined, names declared ahead) a compile of `path` sees through its includes."""
        defined, ahead, seen, stack = set(), set(), {path}, [path]
        while stack:
            own, outside, declared_ahead, _ = self.parse(stack.pop())
            ahead |= declared_ahead
            for header in outside:
                d, a = self.qt.visible(header)
                defined |= d
                ahead |= a
            for header in own:
                if header not in seen:
                    seen.add(header)
                    stack.append(header)
        return defined, ahead


def sources(top, qt_root):
    outside = os.path.realpath(qt_root)
    for folder, subfolders, files in os.walk(top):
        subfolders[:] = sorted(
            s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith("build")
            and os.path.realpath(os.path.join(folder, s)) != outside)
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".hpp")):
                yield os.path.join(folder, name)


def uses(code, qt_names, header):
    """{Qt name: (first line, whether some use needs its definition)} of a source's code."""
    found = {}
    for match in WORD.finditer(code):
        word = match.group(0)
        if word not in qt_names:
            continue
        if AHEAD_BEFORE.search(code[max(0, match.start() - 16):match.start()]):
            continue
        whole = bool(WHOLE_AFTER.match(code, match.end()) or (not header and VALUE_AFTER.match(code, match.end())))
        line = code.count("\n", 0, match.start()) + 1
        first, needed = found.get(word, (line, False))
        found[word] = (first, needed or whole)
    return found


def unseen_names(top, qt_root):
    qt = QtHeaders(qt_root)
    project = Project(top, qt)
    found = []
    for path in sources(top, qt_root):
        used = uses(project.parse(path)[3], qt.every_name, path.endswith((".h", ".hpp")))
        if not used:
            continue
        defined, ahead = project.visible(path)
        for word, (line, whole) in sorted(used.items(), key=lambda item: item[1][0]):
            if word in defined or (not whole and word in ahead):
                continue
            what = ("is used whole with only a declaration ahead of it" if word in ahead
                    else "is used without its Qt header")
            found.append(f"{os.path.relpath(path, top)}:{line}: {word} {what}")
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    found = unseen_names(sys.argv[1], sys.argv[2])
    for line in found:
        print(line)
    if found:
        print("Include the header of each class named (<QExposeEvent> for QExposeEvent): the "
              "precompiled headers of the test build hide it, every other build fails.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
