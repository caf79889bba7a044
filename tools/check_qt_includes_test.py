#!/usr/bin/env python3
"""The Qt-include check itself, on a scratch tree with a small Qt of its own: a class used whole
where only a declaration ahead of it, or nothing, is visible is named; one visible through the
file's own includes, a header of the project, or used through a pointer only, is not; nor is a
class behind a branch of Qt's headers that is never compiled taken as visible."""
import os
import sys

from check_scratch import run_check

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_qt_includes.py")
QT = {
    "qt/QtCore/qevent_base.h": "class Q_CORE_EXPORT QEvent {\npublic:\n};\n",
    "qt/QtGui/QExposeEvent": '#include "qevent.h"\n',
    "qt/QtGui/qevent.h": "#include <QtCore/qevent_base.h>\n"
                         "class Q_GUI_EXPORT QExposeEvent : public QEvent\n{\n};\n",
    "qt/QtGui/QWindow": '#include "qwindow.h"\n',
    "qt/QtGui/qwindow.h": "class QExposeEvent;\n#ifdef QT_INCLUDE_COMPAT\n#include <QtGui/qevent.h>\n#endif\n"
                          "class Q_GUI_EXPORT QWindow\n{\n};\n",
}
USE = "void Show(QRegion r) { QExposeEvent expose(r); }\n"


def run(files):
    return run_check(CHECK, {**QT, **files}, ("{top}/qt",))


def main():
    failures = []
    cases = [
        ("a class seen only ahead, its header behind a branch never compiled",
         {"app/A_test.cpp": "#include <QWindow>\n" + USE}, 1),
        ("its own header", {"app/A.cpp": "#include <QExposeEvent>\n" + USE}, 0),
        ("through a header of the project",
         {"app/B.h": "#include <QExposeEvent>\n", "app/A.cpp": '#include "app/B.h"\n' + USE}, 0),
        ("a pointer served by a declaration ahead",
         {"app/A.cpp": "#include <QWindow>\nvoid Show(QExposeEvent* e);\n"}, 0),
        ("a header declaring a function of it", {"app/B.h": "#include <QWindow>\nQExposeEvent Make();\n"}, 0),
        ("nothing included", {"app/A.cpp": "void f() { QWindow::fromWinId(0); }\n"}, 1),
        ("named in a comment and a text only",
         {"app/A.cpp": '// QWindow w;\nconst char* t = "QWindow w(0)";\n'}, 0),
        ("a build folder", {"build-test/A.cpp": USE}, 0),
    ]
    for what, files, expected in cases:
        code, output = run(files)
        if code != expected:
            failures.append(f"{what}: exit {code}, expected {expected}\n{output}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
