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
using quorl::test::WriteFileBytes;

namespace {

void SayInABox(const std::string& text)
{
    WarningMessage(text);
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
         [](const std::string& path) { ASSERT_TRUE(WriteFileBytes(path, picture_test::HugePng(100000))); }, "picture"},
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
