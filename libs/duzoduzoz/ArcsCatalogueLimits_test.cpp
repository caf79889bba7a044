// The ARCS catalogue's files at 2 GiB and just under their limit: at 2 GiB each is refused once
// by its name and kind without being read, no chart is listed and the file is left as it was;
// the catalogue file just under its limit is read and its charts listed. A chart's header at
// 2 GiB is refused the same way, and only its chart is listed as incomplete.
#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "libs/duzoduzoz/ArcsCatalogueLimits.h"
#include "libs/duzoduzoz/ArcsTestSet.h"

#include "app/FileStateForTests.h"
#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace duzoduzoz;

}  // namespace

TEST(ArcsCatalogueLimits, EachFileAtTwoGiBIsRefusedByNameUnreadAndJustUnderItsLimitIsRead)
{
    struct Case {
        const char* kind;
        const char* file;
        std::uint64_t size;  // 0: as written
        int status;
    } cases[] = {
        {"ARCS catalogue pointer file", kArcsPointerFile, std::uint64_t{2} << 30, kArcsNoPointerFile},
        {"ARCS catalogue file", kArcsCatalogueFile, std::uint64_t{2} << 30, kArcsNoCatalogueFile},
        {"ARCS catalogue file", kArcsCatalogueFile, kMaxArcsCatalogueFileBytes - 1, kArcsOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " of " + std::to_string(c.size) + " bytes");
        quorl::test::TempDir dir;
        testset::ArcsSetWriter set;
        set.root = dir.folder();
        set.Write({{"1234", "01022020", "Approaches to Solent", {{50.5, -1.25}, {50.75, -1.25}, {50.75, -1.0}}, 1}});
        const std::string path = set.root + c.file;
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.size)), 0);
        const FileState before = FileState::Of(path);
        ArcsCatalogueArray catalogue;
        std::vector<std::string> problems;
        int status = -1;
        const WatchedRead watched = WatchRead([&] {
            status = LoadArcsCatalogue(set.root, catalogue, problems);
            return status == kArcsOk;
        });
        EXPECT_EQ(status, c.status);
        if (c.status != kArcsOk) {
            ExpectRefusedUnread(watched, path, c.kind, before, "2 GiB");
            EXPECT_TRUE(catalogue.empty());
            EXPECT_TRUE(problems.empty()) << problems.front();  // said once, by the refusal
        } else {
            ExpectReadThroughTheReader(watched, path);
            EXPECT_EQ(catalogue.size(), 1u);
        }
    }
}

// A chart's header at 2 GiB among sound charts: the catalogue load refuses it once by its name
// and kind without reading it, lists that chart with its file set incomplete, and lists the
// charts beside it whole; the header stays as it was.
TEST(ArcsCatalogueLimits, AChartHeaderAtTwoGiBIsRefusedByNameUnreadAndTheRestOfTheCatalogueLoads)
{
    quorl::test::TempDir dir;
    testset::ArcsSetWriter set;
    set.root = dir.folder();
    const std::vector<std::pair<double, double>> outline = {{50.5, -1.25}, {50.75, -1.25}, {50.75, -1.0}};
    set.Write({{"1234", "01022020", "Approaches to Solent", outline, 1, true, true, true},
               {"2045", "01022020", "Outer Approaches", outline, 1, true, true, true},
               {"2219", "01022020", "Western Solent", outline, 1, true, true, true}});
    ARCS_CatListDef second{};
    std::strncpy(second.ChartNumber, "2045    ", 8);
    const std::string header = GetArcsChartFolder(set.root, second) + "2045.HDR";
    MakeSparseFile(header, off_t{2} << 30);  // no line feed in it: nothing ends its lines
    const FileState before = FileState::Of(header);

    ArcsCatalogueArray catalogue;
    std::vector<std::string> problems;
    int status = -1;
    const WatchedRead watched = WatchRead([&] {
        status = LoadArcsCatalogue(set.root, catalogue, problems);
        return catalogue.size() == 3 && catalogue[1]->FileSetComplete == 1;
    });

    EXPECT_EQ(status, kArcsOk);
    ExpectRefusedUnread(watched, header, kArcsHeaderFileKind.name, before, "2 GiB");
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[0]->FileSetComplete, 1);
    EXPECT_EQ(catalogue[1]->FileSetComplete, 0);
    EXPECT_EQ(catalogue[2]->FileSetComplete, 1);
    EXPECT_TRUE(problems.empty()) << problems.front();
}
