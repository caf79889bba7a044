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

struct PictureAtItsLimits {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* kind;  // the kind its refusal names; empty when the file is within its limits
};

// A picture file of 2 GiB (sparse), one just under the file limit (with no picture in it), and
// a small file whose picture would take gigabytes decoded.
inline std::vector<PictureAtItsLimits> PicturesAtTheirLimits()
{
    return {
        {"file of 2 GiB", [](const std::string& path) { MakeSparseFile(path, off_t{2} << 30); }, "picture file"},
        {"file just under its limit",
         [](const std::string& path) { MakeSparseFile(path, static_cast<off_t>(kMostPictureFileBytes - 1)); }, ""},
        {"picture of 100,000 by 100,000 pixels",
         [](const std::string& path) { ASSERT_TRUE(quorl::test::WriteFileBytes(path, HugePng(100000))); }, "picture"},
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
