// The picture preview, through its command, with a picture file at 2 GiB (made sparse), one
// just under its limit, and a small file whose picture would take gigabytes decoded: each past
// its limit is refused in one box naming it and its kind, undecoded, with no other box about
// it, and left as it was; the file just under the limit goes to the picture reader.
#include "app/FileStateForTests.h"
#include "outside/image/ImagePreview.h"
#include "outside/image/PictureFiles.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

void SayInABox(const std::string& text)
{
    WarningMessage(text);
}

std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A PNG of a few dozen bytes whose header gives `side` by `side` pixels of 8-bit RGBA.
std::string HugePng(std::uint32_t side)
{
    const std::string header = "IHDR" + BigEndian(side) + BigEndian(side) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string idat = "IDAT";
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + header + BigEndian(Crc32(header)) + BigEndian(0) +
           idat + BigEndian(Crc32(idat));
}

struct Picture {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* kind;  // empty when the file is within its limits
};

}  // namespace

TEST(PicturesAtTheirLimits, APictureFileOrPicturePastItsLimitIsRefusedByNameUndecodedAndOneJustUnderIsRead)
{
    const Picture pictures[] = {
        {"file of 2 GiB", [](const std::string& path) { MakeSparseFile(path, off_t{2} << 30); }, "picture file"},
        {"file just under its limit",
         [](const std::string& path) { MakeSparseFile(path, static_cast<off_t>(kMostPictureFileBytes - 1)); }, ""},
        {"picture of 100,000 by 100,000 pixels",
         [](const std::string& path) { ASSERT_TRUE(WriteFileBytes(path, HugePng(100000))); }, "picture"},
    };
    const ReadRefusalSink previous = SetReadRefusalSink(&SayInABox);
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        TempDir folder;
        const std::string path = folder.folder() + "photo.png";
        picture.make(path);
        const FileState before = FileState::Of(path);

        notifex::RecordingSink boxes;
        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        EXPECT_FALSE(DoImagePreview(path, "Photo", false));
        const long grownKb = StatusKb("VmHWM") - resident;

        int naming = 0;
        for (const notifex::Box& box : boxes.boxes)
            naming += box.text.rfind(std::string("The ") + picture.kind + " \"" + path + "\" holds ", 0) == 0;
        EXPECT_LT(grownKb, 200L * 1024);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        if (*picture.kind) {
            EXPECT_EQ(naming, 1) << boxes.boxes.front().text;
            EXPECT_TRUE(FileState::Of(path) == before);
        } else {
            // Read, and found to be no picture: said as such, not refused for its size.
            EXPECT_NE(boxes.boxes.front().text.find("cannot be shown"), std::string::npos) << boxes.boxes.front().text;
        }
    }
    SetReadRefusalSink(previous);
}
