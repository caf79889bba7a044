// The picture preview, through its command, with a picture file at 2 GiB (made sparse), one
// just under its limit, and a small file whose picture would take gigabytes decoded: each past
// its limit is refused in one box naming it and its kind, undecoded, with no other box about
// it, and left as it was; the file just under the limit goes to the picture reader.
#include "app/FileStateForTests.h"
#include "outside/image/ImagePreview.h"
#include "outside/image/PictureFiles.h"
#include "outside/image/PictureFilesForTests.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

using quorl::test::TempDir;

TEST(PicturesAtTheirLimits, APictureFileOrPicturePastItsLimitIsRefusedByNameUndecodedAndOneJustUnderIsRead)
{
    for (const picture_test::PictureAtItsLimits& picture : picture_test::PicturesAtTheirLimits()) {
        SCOPED_TRACE(picture.name);
        TempDir folder;
        const std::string path = folder.folder() + "photo.png";
        const picture_test::PictureOpened opened =
            picture_test::OpenPictureAtItsLimits(picture, path, [&] { EXPECT_FALSE(DoImagePreview(path, "Photo", false)); });

        int naming = 0;
        for (const notifex::Box& box : opened.boxes)
            naming += box.text.rfind(std::string("The ") + picture.kind + " \"" + path + "\" holds ", 0) == 0;
        EXPECT_LT(opened.grownKb, 200L * 1024);
        ASSERT_EQ(opened.boxes.size(), 1u);
        if (*picture.kind) {
            EXPECT_EQ(naming, 1) << opened.boxes.front().text;
            EXPECT_TRUE(opened.unchanged);
        } else {
            // Read, and found to be no picture: said as such, not refused for its size.
            EXPECT_NE(opened.boxes.front().text.find("cannot be shown"), std::string::npos) << opened.boxes.front().text;
        }
    }
}
