#!/usr/bin/env python3
"""Checks that every file the program reads opens through foundation/FileReadLimit.

A file read without its size looked at first can hold the program for minutes and take
gigabytes when it is damaged or is another kind of file. The one reader looks at the size,
refuses a file past its kind's limit by name and records each read for the traced-start test;
so the program's code opens no file for reading any other way. This names each line outside
that reader which does.

Every way of reading counts, not only the streams: Qt's settings on the profile or a file,
an open relative to a folder (openat), a picture made or loaded from a path, a copy made by a
library (std::filesystem::copy_file, QFile::copy), a command's output (popen), a page shown
in a text browser (QTextBrowser, setSource), and a file opened to be read and written at once
(ReadWrite, "r+", O_RDWR).

A line that must open a file itself (a serial device, a file the kernel writes, a file the
program has just written and checks) carries the comment "// read-bounded:" with the reason.

Usage: check_file_reads.py [SOURCE_DIR]   (exit 0: none; 1: the lines are listed)
"""
import os
import re
import sys

from program_sources import program_sources

# The one reader, and the support code of tests.
READER = {os.path.join("foundation", "FileReadLimit.cpp")}
LEFT_OUT_NAMES = re.compile(r"(_test\.cpp|TestSupport\.h|TestSupport\.cpp|ForTests\.h|ForTests\.cpp|TestLists\.h|TestFixture\.h|TestTools\.h)$")

# A first argument that names a file: a text, or a name that says it is a path, file or name.
PATH_ARGUMENT = (r"(\"|u\"|QString\b|QStringLiteral|QLatin1String|(platform::qt::)?From(FileName|Windows1252)\b|"
                 r"[\w.]*([Pp]ath|[Ff]ile|[Nn]ame)\w*\s*[,)}])")

OPENS = [
    re.compile(r"\bifstream\b"),
    re.compile(r"\bfstream\b"),
    re.compile(r"\bfopen\s*\([^;]*\"r"),
    re.compile(r"\bfopen\s*\([^\",;]*,\s*[A-Za-z_]"),  # a mode not written out
    re.compile(r"\bgzopen\s*\([^;]*\"r"),
    re.compile(r"\b(unzOpen\w*|SHPOpen\w*|DBFOpen\w*|GDALOpen\w*)\s*\("),
    re.compile(r"\bX?TIFFOpen\s*\([^;]*\"r"),
    re.compile(r"\bload_file\s*\("),
    re.compile(r"\bQIODevice\s*::\s*ReadOnly\b|\bQIODeviceBase\s*::\s*ReadOnly\b|\bQFile\s*::\s*ReadOnly\b"),
    re.compile(r"\bQImageReader\b"),
    re.compile(r"(?<![\w:])(::)?open\s*\([^;]*O_RDONLY"),
    # Qt's settings read their whole file when first asked for a value: the profile (made
    # without arguments) or a file named to them.
    re.compile(r"\bQSettings\s+\w+\s*[;({]|\bQSettings\s*[({]|<\s*(const\s+)?QSettings\s*>\s*\(|\bnew\s+QSettings\b"),
    # An open relative to a folder's descriptor reads as any other open.
    re.compile(r"\bopenat2?\s*\("),
    # A picture made or loaded from a path (a first argument that names a file or a text);
    # one made from sizes, another picture or pixels is not.
    re.compile(r"\b(QPixmap|QIcon|QImage|QMovie)\s*(\w+\s*)?[({]\s*" + PATH_ARGUMENT),
    re.compile(r"\.load\s*\(\s*" + PATH_ARGUMENT),
    # Copies made by a library read the whole source.
    re.compile(r"\bcopy_file\s*\(|\b(filesystem|fs)\s*::\s*copy\s*\(|\bQFile\s*::\s*copy\s*\("),
    # A command's output, read as a file.
    re.compile(r"\bpopen\s*\("),
    # A text browser reads the page it is given, and each style sheet, picture and linked page
    # it meets, with a file of its own, whole: one the program makes, or a page given to one.
    re.compile(r"\bnew\s+QTextBrowser\b|\bQTextBrowser\s+\w+\s*[({;]"),
    re.compile(r"\bsetSource\s*\("),
    # Files opened to be read and written.
    re.compile(r"\b(QIODevice|QIODeviceBase|QFile|QFileDevice)\s*::\s*ReadWrite\b"),
    re.compile(r"\bfopen\s*\([^;]*\"[rwa]b?\+|\bfopen\s*\([^;]*\"[rwa]\+b"),
    re.compile(r"(?<![\w:])(::)?open(at)?\s*\([^;]*O_RDWR"),
]
EXEMPT = "// read-bounded:"


def offending_lines(top):
    found = []
    for shown, lines in program_sources(top, left_out_names=LEFT_OUT_NAMES):
        if os.path.normpath(shown) in READER:
            continue
        for number, line in enumerate(lines, 1):
            code = line.split("//", 1)[0] if EXEMPT not in line else ""
            if code.lstrip().startswith("#include"):
                continue
            if "O_DIRECTORY" in code:  # a folder opened to sync or list it
                continue
            if any(p.search(code) for p in OPENS):
                found.append(f"{shown}:{number}: {line.strip()}")
    return found


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = offending_lines(top)
    for line in found:
        print(line)
    if found:
        print("Open files for reading through foundation/FileReadLimit.h (ReadWholeFileWithin, "
              "OpenFileWithin, CheckFileWithin), or say why not with \"" + EXEMPT + "\".")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
