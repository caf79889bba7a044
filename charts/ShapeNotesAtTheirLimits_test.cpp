// The notes shape files, each part at 2 GiB (made sparse) and just under its limit, read as
// the chart's notes are: a part past its limit is refused once by its name and kind, unread,
// with no other word about the layer, and left as it was; a part just under its limit is read.
#include "app/FileStateForTests.h"
#include "charts/NoticeList.h"
#include "charts/ShapeFileParts.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

struct Part {
    const char* extension;
    std::uint64_t limit;
    const char* kind;
};

}  // namespace

TEST(ShapeNotesAtTheirLimits, EachPartAtTwoGiBIsRefusedByNameUnreadAndJustUnderItsLimitIsRead)
{
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    const Part parts[] = {
        {".shp", shapefiles::kMostShapeBytes, "shape file"},
        {".shx", shapefiles::kMostShapeBytes, "shape file"},
        {".dbf", shapefiles::kMostTableBytes, "shape attribute table"},
    };
    for (const Part& part : parts) {
        for (const std::uint64_t size : {twoGiB, part.limit - 1}) {
            SCOPED_TRACE(std::string(part.extension) + " of " + std::to_string(size) + " bytes");
            TempDir folder;
            const std::string base = folder.folder() + "Caution";
            for (const char* other : {".shp", ".shx", ".dbf"})
                ASSERT_TRUE(WriteFileBytes(base + other, std::string(100, '\0')));
            const std::string path = base + part.extension;
            MakeSparseFile(path, static_cast<off_t>(size));
            const FileState before = FileState::Of(path);

            CNtmList notes;
            const WatchedRead watched =
                WatchRead([&] { return notes.ReadShapeNotesAt(base, "Cautions", "2045", "", "2024"); });
            if (size > part.limit) {
                ExpectRefusedUnread(watched, path, part.kind, before);
                EXPECT_TRUE(notes.TakeProblems().empty());
            } else {
                EXPECT_FALSE(watched.read);
                EXPECT_LT(watched.grownKb, 200L * 1024);
                EXPECT_TRUE(watched.said.empty()) << watched.said.front();
            }
        }
    }
}
