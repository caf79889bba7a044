// A waypoint's attached picture, opened through the waypoint's command, at 2 GiB (made sparse),
// just under its limit, and as a small file whose picture would take gigabytes decoded: each
// past its limit is refused in one box naming it and its kind, undecoded, with no "cannot be
// opened" box after it, and left as it was; the file just under the limit goes to the reader.
#include "app/FileStateForTests.h"
#include "chartview/WaypointAttachment.h"
#include "outside/image/PictureFiles.h"
#include "outside/image/PictureFilesForTests.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/Waypoint.h"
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

struct Attached {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* kind;  // empty when the file is within its limits
};

}  // namespace

TEST(AttachedPicturesAtTheirLimits, APictureFileOrPicturePastItsLimitIsRefusedByNameAloneAndOneJustUnderIsRead)
{
    const Attached pictures[] = {
        {"file of 2 GiB", [](const std::string& path) { MakeSparseFile(path, off_t{2} << 30); }, "picture file"},
        {"file just under its limit",
         [](const std::string& path) { MakeSparseFile(path, static_cast<off_t>(kMostPictureFileBytes - 1)); }, ""},
        {"picture of 100,000 by 100,000 pixels",
         [](const std::string& path) { ASSERT_TRUE(WriteFileBytes(path, picture_test::HugePng(100000))); }, "picture"},
    };
    const ReadRefusalSink previous = SetReadRefusalSink(&SayInABox);
    for (const Attached& picture : pictures) {
        SCOPED_TRACE(picture.name);
        TempDir folder;
        const std::string path = folder.folder() + "Needles.png";
        picture.make(path);
        const FileState before = FileState::Of(path);
        CWaypoint waypoint;
        waypoint.name = "Needles";
        waypoint.filePath = path;

        notifex::RecordingSink boxes;
        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        EXPECT_FALSE(OpenWaypointAttachment(waypoint));
        const long grownKb = StatusKb("VmHWM") - resident;

        EXPECT_LT(grownKb, 200L * 1024);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        const std::string& said = boxes.boxes.front().text;
        if (*picture.kind) {
            EXPECT_EQ(said.rfind(std::string("The ") + picture.kind + " \"" + path + "\" holds ", 0), 0u) << said;
            EXPECT_TRUE(FileState::Of(path) == before);
        } else {
            // Read, and found to be no picture: the file cannot be opened, not refused.
            EXPECT_EQ(said.find("holds"), std::string::npos) << said;
            EXPECT_NE(said.find("Needles.png"), std::string::npos) << said;
        }
    }
    SetReadRefusalSink(previous);
}
