/*
 * Checks the capture path from clamping to the file on disk, mostly by saving a small painted
 * widget into a temporary folder. The main test reads the saved bitmap back and compares it pixel
 * by pixel with a fresh grab mapped to the system palette. The others cover captures that give
 * nothing, names that try to leave the folder, and repeated saves under one name.
 */
#include "foundation/qt/ScreenCapture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "foundation/SystemPalette.h"
#include "foundation/TestTools.h"
#include "tests/support/TestSupport.h"

using quorl::test::HaveTool;
using quorl::test::Quoted;
using quorl::test::ReadFileBytes;
using quorl::test::RunTool;
using quorl::test::TempDir;

namespace {

// A window with colour blocks the table holds exactly, and one (a UI grey) it does not.
class Swatches : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 255));
        p.fillRect(0, 0, 30, 25, QColor(255, 0, 0));
        p.fillRect(30, 0, 30, 25, QColor(0, 102, 255));
        p.fillRect(60, 25, 40, 25, QColor(240, 240, 240));
        // One-pixel stripes on every second column, painted last so they also cross the grey
        // block. In rows 40 to 44 no two neighbouring pixels are equal, which gives the run-length
        // encoder runs of one.
        for (int x = 0; x < 100; x += 2)
            p.fillRect(x, 40, 1, 5, QColor(0, 0, 0));
    }
};

std::uint32_t Le32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    // Goes from the highest byte down, so the bytes 36 04 00 00 (hex) build up 0, 0, 4 and then
    // 0x436, which is 1078.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST(ScreenCapture, ClampsToTheVirtualScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    // The right edge stays at -50 + 200 = 150, so 50 columns are lost and 150 remain.
    EXPECT_EQ(ClampToVirtualScreen(QRect(-50, 10, 200, 100), screen), QRect(0, 10, 150, 100));
    // Cut on both axes: 1920 - 1900 leaves 20 columns and 1080 - 1000 leaves 80 rows.
    EXPECT_EQ(ClampToVirtualScreen(QRect(1900, 1000, 100, 100), screen), QRect(1900, 1000, 20, 80));
    EXPECT_TRUE(ClampToVirtualScreen(QRect(), screen).isEmpty());
    EXPECT_TRUE(ClampToVirtualScreen(QRect(3000, 0, 10, 10), screen).isEmpty());
    // A monitor left of the primary one lies at negative coordinates and is kept.
    EXPECT_EQ(ClampToVirtualScreen(QRect(-300, 0, 100, 100), QRect(-1280, 0, 3200, 1080)),
              QRect(-300, 0, 100, 100));
}

TEST(ScreenCapture, WindowSnapshotDecodesToTheSamePixels)
{
    TempDir dir;
    Swatches window;
    window.resize(100, 50);
    window.move(10, 10);
    window.show();
    ASSERT_TRUE(SaveScreenAsBitmap(dir.folder(), "snap@120000", &window));
    const std::string path = dir.folder() + "snap@120000.BMP";
    const std::string bytes = ReadFileBytes(path);
    // Stops the test here on a short file, because the header reads below index into the bytes
    // unchecked.
    ASSERT_GT(bytes.size(), 1078u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 256 palette
    // entries of 4 bytes: 14 + 40 + 1024 = 1078.
    EXPECT_EQ(Le32(bytes, 10), 1078u);
    // The file holds device pixels, so 100 by 50 expects a screen with one device pixel per
    // logical pixel.
    EXPECT_EQ(Le32(bytes, 18), 100u);
    EXPECT_EQ(Le32(bytes, 22), 50u);
    EXPECT_EQ(bytes[28], 8);
    // Compression 1 is BI_RLE8, which goes with the 8 bits a pixel checked above.
    EXPECT_EQ(Le32(bytes, 30), 1u);

    // Qt's own reader decodes the RLE8 file to the table colours of the window's pixels.
    const QImage grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage decoded(QString::fromStdString(path));
    ASSERT_FALSE(decoded.isNull());
    ASSERT_EQ(decoded.size(), QSize(100, 50));
    const auto& table = SystemPalette();
    // Mismatches are counted, so a broken encoder gives one failure with a total instead of up to
    // 5000 messages.
    int wrong = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QRgb source = grabbed.pixel(x, y);
            // The expected colour is the table entry nearest to the source pixel, so the grey is
            // compared with its substitute and not with itself.
            const RgbQuadDef& want = table[NearestSystemColour(qRed(source), qGreen(source), qBlue(source))];
            const QRgb got = decoded.pixel(x, y);
            if (qRed(got) != want.red || qGreen(got) != want.green || qBlue(got) != want.blue)
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Fixed colours, independent of NearestSystemColour: a wrong lookup shared by the encoder and
    // the loop above would still show here.
    EXPECT_EQ(decoded.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(decoded.pixel(35, 5), qRgb(0, 102, 255));

    if (HaveTool("convert")) {
        const auto raw = RunTool("convert " + Quoted(path) + " -depth 8 rgb:- 2>/dev/null");
        // Three bytes a pixel, 15000 in all; the loop below relies on this size to stay inside the
        // output.
        ASSERT_EQ(raw.output.size(), 100u * 50 * 3);
        int differ = 0;
        for (int i = 0; i < 100 * 50; ++i) {
            // Rows follow each other from the top: i = 250 is x = 50, y = 2.
            const QRgb q = decoded.pixel(i % 100, i / 100);
            const auto* rgb = reinterpret_cast<const unsigned char*>(raw.output.data()) + i * 3;
            if (rgb[0] != qRed(q) || rgb[1] != qGreen(q) || rgb[2] != qBlue(q))
                ++differ;
        }
        EXPECT_EQ(differ, 0) << "ImageMagick and Qt disagree";
    }
}

TEST(ScreenCapture, NothingToCaptureGivesNoFile)
{
    TempDir dir;
    Swatches hidden;
    hidden.resize(100, 50);
    // The window was never shown, so the capture is refused before anything is painted.
    EXPECT_FALSE(SaveScreenAsBitmap(dir.folder(), "hidden", &hidden));
    QWidget empty;
    empty.resize(0, 0);
    empty.show();
    EXPECT_FALSE(SaveScreenAsBitmap(dir.folder(), "empty", &empty));
    EXPECT_TRUE(CopyScreenToBitmap(QRect()).isNull());
    EXPECT_FALSE(BitmapToDib(QImage()).has_value());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "hidden.BMP"));
}

TEST(ScreenCapture, NameFromSettingsStaysInTheFolder)
{
    TempDir dir;
    Swatches window;
    window.resize(20, 10);
    window.show();
    // The save must succeed under a changed name, not be refused; joined as it stands, the name
    // would land in the parent folder.
    ASSERT_TRUE(SaveScreenAsBitmap(dir.folder(), "../escape", &window));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.BMP"));
}

TEST(ScreenCapture, RepeatedSnapshotsReplaceOneFile)
{
    TempDir dir;
    Swatches window;
    window.resize(64, 32);
    window.show();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(SaveScreenAsBitmap(dir.folder(), "same", &window));
    int files = 0;
    // Counts every entry, whatever its name, so a leftover temporary file would fail the test as
    // well as a second bitmap.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

}  // namespace
