// The help window opening a page whose pictures are small files declaring large pictures (a PNG
// of one colour deflates a thousand to one, an icon whose directory says 256 by 256 may hold
// such a PNG): each past what a help picture may take decoded, or past what the pictures of
// one page may take together, is refused by its name and the page is shown without it, named
// by the page as a file beside it or by its full path, and the window keeps within what its
// pictures may take.
#include "foundation/qt/Help.h"

#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <zlib.h>

using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

std::string BigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(crc);
}

// A PNG of `side` by `side` transparent pixels (8-bit RGBA), its picture data deflated whole:
// some 100 KB for 5,000 by 5,000.
std::string TransparentPng(std::uint32_t side)
{
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const std::string row(1 + std::size_t{4} * side, '\0');  // filter byte 0, then the pixels
    std::string packed, out(1 << 16, '\0');
    for (std::uint32_t y = 0; y < side; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            packed.append(out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    const std::string header = BigEndian(side) + BigEndian(side) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", packed) + Chunk("IEND", "");
}

std::string LittleEndian(std::uint32_t value, int bytes)
{
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>(value >> (8 * i));
    return text;
}

// An icon file of one image, the PNG, its directory saying 256 by 256 (the most it can say).
std::string IconOf(const std::string& png)
{
    return LittleEndian(0, 2) + LittleEndian(1, 2) + LittleEndian(1, 2)  // an icon of one image
           + std::string(4, '\0')                                          // 256 by 256, no palette
           + LittleEndian(1, 2) + LittleEndian(32, 2) + LittleEndian(static_cast<std::uint32_t>(png.size()), 4) +
           LittleEndian(22, 4) + png;
}

long StatusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

std::vector<std::string> g_said;
void Keep(const std::string& text) { g_said.push_back(text); }

}  // namespace

TEST(HelpPictures, PicturesPastWhatTheyMayTakeDecodedAreRefusedByNameAndThePageShownWithout)
{
    struct Page {
        const char* what;
        int pictures;
        std::uint32_t side;
        int refused;  // the pictures refused, the last ones of the page
        const char* extension = "png";
        bool fullPath = false;  // the page names its pictures by their full paths
    };
    const Page pages[] = {
        {"ten pictures of 5,000 by 5,000 pixels", 10, 5000, 10},
        {"three of 2,500 by 2,500, together past the page's", 3, 2500, 1},
        {"ten icons of 5,000 by 5,000 pixels", 10, 5000, 10, "ico"},
        {"ten pictures of 5,000 by 5,000 pixels by their full paths", 10, 5000, 10, "png", true},
        {"ten icons of 5,000 by 5,000 pixels by their full paths", 10, 5000, 10, "ico", true},
        {"three of 2,500 by 2,500 by their full paths", 3, 2500, 1, "png", true},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.what);
        TempDir folder;
        const std::string extension = page.extension;
        const std::string png = extension == "ico" ? IconOf(TransparentPng(page.side)) : TransparentPng(page.side);
        std::string html = "<html><body><h1>Pictures</h1>";
        for (int i = 0; i < page.pictures; ++i) {
            const std::string name = "shot" + std::to_string(i) + "." + extension;
            ASSERT_TRUE(WriteFileBytes(folder.folder() + name, png));
            html += "<p><img src=\"" + (page.fullPath ? folder.folder() : std::string()) + name + "\"></p>";
        }
        html += "</body></html>";
        ASSERT_TRUE(WriteFileBytes(folder.folder() + "index.html", html));

        g_said.clear();
        const ReadRefusalSink sink = SetReadRefusalSink(&Keep);
        malloc_trim(0);
        const long resident = StatusKb("VmRSS");
        {
            std::ofstream clear("/proc/self/clear_refs");
            clear << "5";
        }
        ASSERT_TRUE(ShowHelpWindow(QUrl::fromLocalFile(QString::fromStdString(folder.folder() + "index.html"))));
        QWidget* window = FindHelpWindow();
        ASSERT_NE(window, nullptr);
        // Laid out whole, every picture asked for, and drawn.
        auto* browser = window->findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        (void)browser->document()->size();
        (void)window->grab();
        const long grownKb = StatusKb("VmHWM") - resident;
        SetReadRefusalSink(sink);
        std::printf("[ figures  ] %s of %zu bytes each: peak %+ld kB\n", page.what, png.size(), grownKb);
        EXPECT_LT(png.size(), 200u << 10);
        EXPECT_LE(grownKb, static_cast<long>((kMostHelpPagePicturesDecodedBytes + (std::uint64_t{32} << 20)) >> 10));

        ASSERT_EQ(g_said.size(), static_cast<std::size_t>(page.refused));
        for (int i = 0; i < page.refused; ++i) {
            const std::string name = "shot" + std::to_string(page.pictures - page.refused + i) + "." + extension;
            bool named = false;
            for (const std::string& said : g_said)
                named = named || said.rfind("The help picture \"" + folder.folder() + name + "\" holds ", 0) == 0;
            EXPECT_TRUE(named) << name << "\n" << g_said.front();
        }
        delete window;
        QApplication::processEvents();
    }
}
