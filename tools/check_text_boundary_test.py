#!/usr/bin/env python3
"""The text-boundary check itself: a scratch tree with a call of QString::fromStdString in a
program source is named, the same call in a test, a tool or platform/qt is not."""
import os
import sys

from check_scratch import run_check

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_text_boundary.py")
CALL = "QString t = QString::fromStdString(bearingText);\n"


def run(files):
    return run_check(CHECK, files)


def main():
    failures = []
    cases = [
        ({"outside/zivav/LargePanes.cpp": CALL}, 1),
        ({"app/Pane.h": "void f() { QString :: fromStdString ( s ); }\n"}, 1),
        ({"app/Pane_test.cpp": CALL, "tools/x/main.cpp": CALL, "platform/qt/Text1252.cpp": CALL,
          "build-test/app/moc.cpp": CALL}, 0),
        ({"app/Pane.cpp": "QString t = platform::qt::FromWindows1252(bearingText);\n"}, 0),
    ]
    for files, expected in cases:
        code, output = run(files)
        if code != expected:
            failures.append(f"{sorted(files)}: exit {code}, expected {expected}\n{output}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
