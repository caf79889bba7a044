#!/usr/bin/env python3
"""Checks that the program's 8-bit text meets Qt in one place only: platform/qt/Text1252.h.

The program's texts are Windows-1252 (the degree sign is the byte 0xB0); QString::fromStdString
reads bytes as UTF-8 and shows such a byte as the replacement character. Every source compiled
into the program or a library converts through platform::qt::FromWindows1252 (texts) or
platform::qt::FromFileName (file and folder names), so this names each line elsewhere that
calls QString::fromStdString.

Usage: check_text_boundary.py [SOURCE_DIR]   (exit 0: none; 1: the lines are listed)
"""
import os
import re
import sys

from program_sources import program_sources

# The one place the conversion lives.
LEFT_OUT = {os.path.join("platform", "qt")}
PATTERN = re.compile(r"QString\s*::\s*fromStdString\s*\(")


def offending_lines(top):
    found = []
    for shown, lines in program_sources(top, LEFT_OUT):
        for number, line in enumerate(lines, 1):
            if PATTERN.search(line):
                found.append(f"{shown}:{number}: {line.strip()}")
    return found


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = offending_lines(top)
    for line in found:
        print(line)
    if found:
        print("Convert through platform::qt::FromWindows1252 (texts) or FromFileName (paths).")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
