#!/usr/bin/env python3
"""The check that compiles sources without the precompiled headers, on a scratch tree with the
real Qt and compiler: each source is compiled by its entry of a compile database that puts a
"precompiled" header holding <QTableView>, <QPaintEvent> and <QLayout> in front of it, as the
test build does. A Qt class used whole through a function of the project's, through a pointer
it names, or through a member of Qt's that gives it, compiles there and is named by the check;
a pointer whose members are not used is compiled and passes; the same use with its include is
not compiled at all (nothing can hide there), nor is a source compiled without the precompiled
header.

Usage: check_without_pch_test.py QT_INCLUDE_DIR COMPILER"""
import json
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_without_pch.py")

DIALOG = "#pragma once\nclass QTableView;\nstruct Dialog {\n    QTableView* List();\n};\n"
ROWS = "int Rows(Dialog& d) { return d.List()->model()->rowCount(); }\n"
FILES = {
    "app/Dialog.h": DIALOG,
    "app/Hidden.cpp": '#include <QAbstractItemModel>\n#include "app/Dialog.h"\n' + ROWS,
    "app/Included.cpp": '#include <QAbstractItemModel>\n#include <QTableView>\n#include "app/Dialog.h"\n' + ROWS,
    "app/Pointer.cpp": "#include <QWidget>\nint Width(QPaintEvent* event) { return event->rect().width(); }\n",
    "app/PointerOnly.cpp": "#include <QWidget>\nvoid Keep(QPaintEvent* event, QPaintEvent** kept) { *kept = event; }\n",
    "app/Chain.cpp": "#include <QWidget>\nvoid Tight(QWidget* w) { w->layout()->setSpacing(0); }\n",
    "app/Plain.cpp": "#include <QString>\nQString Name() { return QString(\"x\"); }\n",
    "app/NoPch.cpp": '#include <QAbstractItemModel>\n#include "app/Dialog.h"\n' + ROWS,
    "build/pch/cmake_pch.hxx": "#include <QTableView>\n#include <QPaintEvent>\n#include <QLayout>\n",
}
# Named by the check; compiled and passing; not compiled.
FAILING = ["app/Hidden.cpp", "app/Pointer.cpp", "app/Chain.cpp"]
PASSING = ["app/PointerOnly.cpp"]
LEFT = ["app/Included.cpp", "app/Plain.cpp", "app/NoPch.cpp"]


def command(top, qt, compiler, source, pch):
    args = [compiler, "-std=c++20", "-fPIC", f"-I{top}"]
    for module in ("", "QtCore", "QtGui", "QtWidgets"):
        args += ["-isystem", os.path.join(qt, module)]
    if pch:
        header = os.path.join(top, "build/pch/cmake_pch.hxx")
        args += ["-Winvalid-pch"]
        args += ["-Xclang", "-include", "-Xclang", header] if "clang" in os.path.basename(compiler) \
            else ["-include", header]
    return args + ["-o", source + ".o", "-c", os.path.join(top, source)]


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    qt, compiler = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as top:
        for name, text in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(top, name)), exist_ok=True)
            with open(os.path.join(top, name), "w") as out:
                out.write(text)
        build = os.path.join(top, "build")
        database = [{"directory": build, "file": os.path.join(top, name),
                     "arguments": command(top, qt, compiler, name, name != "app/NoPch.cpp")}
                    for name in FILES if name.endswith(".cpp")]
        with open(os.path.join(build, "compile_commands.json"), "w") as out:
            json.dump(database, out)
        # Each failing source does compile in front of the precompiled header: it hides them.
        for entry in database:
            if os.path.relpath(entry["file"], top) in FAILING:
                hidden = subprocess.run(entry["arguments"][:-4] + ["-fsyntax-only", entry["file"]],
                                        cwd=build, capture_output=True, text=True)
                if hidden.returncode != 0:
                    failures.append(f"{entry['file']} fails even with the header in front:\n{hidden.stderr}")
        result = subprocess.run([sys.executable, CHECK, top, qt, os.path.join(build, "compile_commands.json"),
                                 "--jobs", "2"], capture_output=True, text=True)
        lines = result.stdout.splitlines()
        if result.returncode != 1:
            failures.append(f"exit {result.returncode}, expected 1")
        for name in FAILING + PASSING + LEFT:
            said = [line for line in lines if line.startswith(name + ":")]
            if name in FAILING and not (said and said[0].endswith(": does not compile")):
                failures.append(f"{name} not named as failing")
            if name in PASSING and not (said and said[0].endswith(": compiles")):
                failures.append(f"{name} not compiled, or failing")
            if name in LEFT and said:
                failures.append(f"{name} compiled, though nothing can hide in it")
        with_pch = len(database) - 1
        if f"{len(FAILING) + len(PASSING)} of {with_pch} sources compiled" not in result.stdout:
            failures.append("the count of sources compiled is wrong")
        if failures:
            failures.append(result.stdout + result.stderr)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
