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

TEST(AttachedPicturesAtTheirLimits, APictureFileOrPicturePastItsLimitIsRefusedByNameAloneAndOneJustUnderIsRead)
{
    for (const picture_test::PictureAtItsLimits& picture : picture_test::PicturesAtTheirLimits()) {
        SCOPED_TRACE(picture.name);
        TempDir folder;
        const std::string path = folder.folder() + "Needles.png";
        CWaypoint waypoint;
        waypoint.name = "Needles";
        waypoint.filePath = path;
        const picture_test::PictureOpened opened =
            picture_test::OpenPictureAtItsLimits(picture, path, [&] { EXPECT_FALSE(OpenWaypointAttachment(waypoint)); });

        EXPECT_LT(opened.grownKb, 200L * 1024);
        ASSERT_EQ(opened.boxes.size(), 1u);
        const std::string& said = opened.boxes.front().text;
        if (*picture.kind) {
            EXPECT_EQ(said.rfind(std::string("The ") + picture.kind + " \"" + path + "\" holds ", 0), 0u) << said;
            EXPECT_TRUE(opened.unchanged);
        } else {
            // Read, and found to be no picture: the file cannot be opened, not refused.
            EXPECT_EQ(said.find("holds"), std::string::npos) << said;
            EXPECT_NE(said.find("Needles.png"), std::string::npos) << said;
        }
    }
}
