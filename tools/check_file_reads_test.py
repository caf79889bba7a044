#!/usr/bin/env python3
"""The file-read check itself: a scratch tree where program code opens a file for reading in
each way the check knows is named; writes, tests, the one reader and lines that say why they
open a file themselves are not."""
import os
import sys

from check_scratch import run_check

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_file_reads.py")


def run(files):
    return run_check(CHECK, files)


def main():
    failures = []
    named = [
        "std::ifstream in(path, std::ios::binary);",
        "std::fstream file(path);",
        "std::FILE* f = std::fopen(path.c_str(), \"rb\");",
        "FILE* f = fopen(path.c_str(), mode);",
        "gzFile g = gzopen(path.c_str(), \"rb\");",
        "archive_ = unzOpen64(full.c_str());",
        "SHPHandle s = SHPOpenLL(path.c_str(), \"rb\", &hooks);",
        "DBFHandle d = DBFOpen(path.c_str(), \"rb\");",
        "TIFF* t = XTIFFOpen(path.c_str(), \"rm\");",
        "pugi::xml_parse_result r = document.load_file(path.c_str());",
        "file.open(QIODevice::ReadOnly);",
        "QImageReader reader(name);",
        "const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);",
    ]
    for line in named:
        code, output = run({"overlays/Reader.cpp": "void f() {\n    " + line + "\n}\n"})
        if code != 1 or "overlays/Reader.cpp:2:" not in output:
            failures.append(f"not named: {line}\n{output}")
    left = {
        "overlays/Writer.cpp": "std::FILE* f = std::fopen(p.c_str(), \"wb\");\n"
                               "gzFile g = gzopen(p.c_str(), \"wb\");\n"
                               "TIFF* t = XTIFFOpen(p.c_str(), \"w\");\n"
                               "std::ofstream out(p);\n"
                               "#include <fstream>\n"
                               "const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);\n",
        "overlays/Device.cpp": "const int fd = ::open(port.c_str(), O_RDONLY);  // read-bounded: a serial device\n",
        "overlays/Reader_test.cpp": "std::ifstream in(path);\n",
        "tests/support/TestSupport.h": "std::ifstream in(path);\n",
        "bench/reader_bench.cpp": "std::ifstream in(path);\n",
        "foundation/FileReadLimit.cpp": "std::FILE* file = std::fopen(path.c_str(), \"rb\");\n",
        "build-test/overlays/moc.cpp": "std::ifstream in(path);\n",
    }
    code, output = run(left)
    if code != 0:
        failures.append(f"named what it should leave: exit {code}\n{output}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
