#pragma once
// Picture files for tests: a PNG of a few dozen bytes whose header gives a picture that would
// take gigabytes decoded, and the picture files every command that opens a picture is tried
// with at its limits.
#include "app/FileStateForTests.h"
#include "foundation/FileReadLimit.h"
#include "outside/image/PictureFiles.h"
#include "outside/notifex/Notifex.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "tests/support/TestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace picture_test {

inline std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string BigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A PNG whose header gives `side` by `side` pixels of 8-bit RGBA, with no picture data.
inline std::string HugePng(std::uint32_t side)
{
    const std::string header = "IHDR" + BigEndian(side) + BigEndian(side) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string idat = "IDAT";
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + header + BigEndian(Crc32(header)) + BigEndian(0) +
           idat + BigEndian(Crc32(idat));
}

// An icon file of one image, `png`, its directory saying 256 by 256 (the most it can say).
inline std::string IconHolding(const std::string& png)
{
    const auto little = [](std::uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += static_cast<char>(value >> (8 * i));
        return text;
    };
    return little(0, 2) + little(1, 2) + little(1, 2) + std::string(4, '\0') + little(1, 2) + little(32, 2) +
           little(static_cast<std::uint32_t>(png.size()), 4) + little(22, 4) + png;
}

struct PictureAtItsLimits {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* kind;  // the kind its refusal names; empty when the file is within its limits
};

// A picture file of 2 GiB (sparse), one just under the file limit (with no picture in it), and
// small files whose picture would take gigabytes decoded: a PNG, and an icon holding it.
inline std::vector<PictureAtItsLimits> PicturesAtTheirLimits()
{
    return {
        {"file of 2 GiB", [](const std::string& path) { MakeSparseFile(path, off_t{2} << 30); }, "picture file"},
        {"file just under its limit",
         [](const std::string& path) { MakeSparseFile(path, static_cast<off_t>(kMostPictureFileBytes - 1)); }, ""},
        {"picture of 100,000 by 100,000 pixels",
         [](const std::string& path) { ASSERT_TRUE(quorl::test::WriteFileBytes(path, HugePng(100000))); }, "picture"},
        {"icon holding a picture of 100,000 by 100,000 pixels",
         [](const std::string& path) { ASSERT_TRUE(quorl::test::WriteFileBytes(path, IconHolding(HugePng(100000)))); },
         "picture"},
    };
}

// What a command showed and took opening one of them.
struct PictureOpened {
    std::vector<notifex::Box> boxes;  // refusals shown in boxes, as the program shows them
    long grownKb = 0;                 // the peak memory's growth
    bool unchanged = false;           // the file left as it was
};

inline PictureOpened OpenPictureAtItsLimits(const PictureAtItsLimits& picture, const std::string& path,
                                            const std::function<void()>& open)
{
    picture.make(path);
    const FileState before = FileState::Of(path);
    const RefusalsInBoxes refusalsInBoxes;
    notifex::RecordingSink boxes;
    const long resident = StatusKb("VmRSS");
    EXPECT_TRUE(ResetPeakResident());
    open();
    PictureOpened opened;
    opened.grownKb = StatusKb("VmHWM") - resident;
    opened.boxes = boxes.boxes;
    opened.unchanged = FileState::Of(path) == before;
    return opened;
}

}  // namespace picture_test
