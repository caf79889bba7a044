#!/usr/bin/env python3
"""The file-read check itself: a scratch tree where program code opens a file for reading in
each way the check knows is named (streams, C and POSIX opens, the outside libraries' opens,
Qt's devices, settings and pictures from a path, opens relative to a folder, library copies,
a command's output, read-write opens); writes, pictures drawn in memory, tests, the one
reader and lines that say why they open a file themselves are not."""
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
        # Qt's settings on the profile or on a file
        "QSettings profile;",
        "const QSettings profile;",
        "QSettings settings(path, QSettings::IniFormat);",
        "QSettings settings{FromFileName(name), QSettings::IniFormat};",
        "own = std::make_unique<QSettings>();",
        "auto* settings = new QSettings(path, QSettings::IniFormat);",
        # an open relative to a folder
        "const int file = ::openat(fd_, name.c_str(), O_RDONLY | O_CLOEXEC);",
        "const int file = openat(folder, name.c_str(), O_RDONLY);",
        # a picture from a path
        "QPixmap picture(path);",
        "return QIcon(fileName);",
        "const QImage image(QStringLiteral(\"/tmp/a.png\"));",
        "QImage picture{platform::qt::FromFileName(file)};",
        "image.load(path);",
        "pixmap.load(FromFileName(name), \"PNG\");",
        "QMovie movie(path);",
        # copies made by a library
        "const bool copied = std::filesystem::copy_file(from, to, options, error);",
        "fs::copy_file(from, to);",
        "fs::copy(from, to, fs::copy_options::recursive);",
        "QFile::copy(from, to);",
        # a command's output
        "std::FILE* pipe = ::popen(command.c_str(), \"r\");",
        "FILE* pipe = popen(command, mode);",
        # a page shown in a text browser, which reads it itself
        "browser = new QTextBrowser(window);",
        "QTextBrowser viewer(this);",
        "browser->setSource(page);",
        # read-write opens
        "file.open(QIODevice::ReadWrite);",
        "port.open(QIODeviceBase::ReadWrite | QIODevice::Unbuffered);",
        "std::FILE* f = std::fopen(path.c_str(), \"r+\");",
        "std::FILE* f = std::fopen(path.c_str(), \"r+b\");",
        "std::FILE* f = fopen(path.c_str(), \"wb+\");",
        "std::FILE* f = fopen(path.c_str(), \"a+\");",
        "const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);",
        "const int fd = ::openat(folder, name, O_RDWR);",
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
        "overlays/Device.cpp": "const int fd = ::open(port.c_str(), O_RDONLY);  // read-bounded: a serial device\n"
                               "port.open(QIODevice::ReadWrite);  // read-bounded: a serial port\n"
                               "QSettings profile;  // read-bounded: sized at the start\n"
                               "const int fd = ::openat(d, n.c_str(), O_RDONLY);  // read-bounded: a flag\n"
                               "QIcon icon(path);  // read-bounded: the program's own resource\n",
        # Pictures drawn, values loaded, copies of memory and settings only passed along.
        "overlays/Drawn.cpp": "QPixmap swatch(16, 16);\n"
                              "return QIcon(pixmap);\n"
                              "QImage image(size(), QImage::Format_RGB32);\n"
                              "QImage piece(dib.Row(0), width, height, QImage::Format_Indexed8);\n"
                              "combo->addItem(QIcon(MakeSwatch(colour)), name);\n"
                              "const QImage cell = strip.copy(left, 0, width, height);\n"
                              "std::copy(from.begin(), from.end(), to.begin());\n"
                              "const int flags = g_flags.load(std::memory_order_acquire);\n"
                              "model.Load(path);\n"
                              "QSettings& profile = Profile();\n"
                              "void SavePaneStates(QMainWindow* window, QSettings* profile = nullptr);\n"
                              "std::unique_ptr<QSettings> own;\n"
                              "class QSettings;\n"
                              "QTextBrowser* browser = window->findChild<QTextBrowser*>();\n"
                              "class PageBrowser : public QTextBrowser {\n"
                              "using QTextBrowser::QTextBrowser;\n"
                              "std::FILE* f = std::fopen(p.c_str(), \"w\");\n"
                              "const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);\n"
                              "const int dir = ::openat(base, name.c_str(), O_RDONLY | O_DIRECTORY);\n",
        "overlays/Reader_test.cpp": "std::ifstream in(path);\n",
        "tests/support/TestSupport.h": "std::ifstream in(path);\n",
        "foundation/TestTools.h": "std::FILE* pipe = ::popen(command.c_str(), \"r\");\n",
        "app/FrameTestFixture.h": "QSettings profile{path, QSettings::IniFormat};\n",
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
