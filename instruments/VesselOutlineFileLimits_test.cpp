// The vessel's outline file at 2 GiB and just under its limit: at 2 GiB it is refused once by
// its name and kind without being read, the vessel keeps its plain symbol and the file is left
// as it was; just under, its points are drawn.
#include "instruments/Target.h"

#include "app/FileStateForTests.h"
#include "foundation/FileReadLimit.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/VesselOutlineFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(VesselOutlineFileLimits, AtTwoGiBItIsRefusedByNameUnreadAndJustUnderItsLimitItIsDrawn)
{
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir dir;
    for (const std::uint64_t size : {std::uint64_t{2} << 30, kMaxOutlineFileBytes - 1}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const std::string path = dir.folder() + "hull" + std::to_string(size) + ".csv";
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, size > kMaxOutlineFileBytes ? "" : "0,10,1\r\n3,4,1\r\n"));
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
        const FileState before = FileState::Of(path);
        CTarget target;
        target.outlineFileName = path;
        const WatchedRead watched = WatchRead([&] { return target.LoadOutline(); });
        if (size > kMaxOutlineFileBytes) {
            ExpectRefusedUnread(watched, path, "vessel outline file", before, "2 GiB");
            EXPECT_TRUE(target.outline.empty());
        } else {
            ExpectReadThroughTheReader(watched, path);
            EXPECT_EQ(target.outline.size(), 2u);
        }
    }
}
