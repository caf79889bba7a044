#include "charts/ChartCatalogueLoader.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/ChartCatalogue.h"
#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct LoaderTest : ::testing::Test {
    charttest::PrivateDrive folders;
    const quorl::test::TempDir& drive = folders.drive;
    std::string charts = drive.folder() + "charts/";
    std::string index = drive.folder() + "catalogue.idx";

    void Chart(const std::string& relative, const std::string& number, int scale, double column = 0)
    {
        fs::create_directories(fs::path(charts + relative).parent_path());
        std::string error;
        ASSERT_TRUE(chartfile::WriteChartFile(charts + relative,
                                              charttest::PlacedChart(number, scale, 40, 30, column, 0), &error))
            << error;
    }
    CatalogueLoadReport Load(CChartCatalogue& catalogue) { return LoadCatalogueFromFolder(catalogue, charts, index); }

    std::vector<std::string> Numbers(const CChartCatalogue& catalogue)
    {
        std::vector<std::string> numbers;
        for (int i = 0; i < catalogue.GetSize(); ++i) numbers.push_back(catalogue.GetAt(i)->m_number);
        return numbers;
    }
};

}  // namespace

TEST_F(LoaderTest, FillsTheCatalogueFromTheChartFilesInPathOrder)
{
    Chart("2000/2000-1.GTX", "2000-1", 75000, 100);
    Chart("1000/1000-1.gtx", "1000-1", 25000);
    Chart("1000/deeper/1000-2.GTX", "1000-2", 12500, 50);
    ASSERT_TRUE(quorl::test::WriteFileBytes(charts + "1000/readme.txt", "not a chart"));

    CChartCatalogue catalogue;
    catalogue.m_chartNames = {"left over"};
    const CatalogueLoadReport report = Load(catalogue);
    EXPECT_EQ(report.charts, 3);
    EXPECT_EQ(report.opened, 3);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(Numbers(catalogue), (std::vector<std::string>{"1000-1", "1000-2", "2000-1"}));
    EXPECT_EQ(catalogue.m_chartNames, Numbers(catalogue));

    const CCatalogueEntry& e = *catalogue.GetAt(0);
    EXPECT_EQ(e.m_title, "Approaches to Testhaven");
    EXPECT_EQ(e.m_secondTitle, "Outer Roads");
    EXPECT_EQ(e.m_firstDate, "15 Mar 2024");
    EXPECT_EQ(e.m_thirdDate, "n/a");
    EXPECT_EQ(e.m_datumFlag, 1);
    EXPECT_EQ(e.m_oneDigit, 1);
    EXPECT_EQ(e.m_scale, 25000);
    EXPECT_EQ(e.m_code, "A12345");
    EXPECT_EQ(e.m_secondText, "ZQ1000");
    EXPECT_EQ(e.m_thirdText, "A");
    EXPECT_TRUE(fs::equivalent(e.m_filePath, charts + "1000/1000-1.gtx"));
    ASSERT_EQ(e.m_outline.size(), 4u);  // the image corners
    // The outline is the one an open of the chart gives.
    CGeoTiffChart open;
    ASSERT_EQ(open.Open(e.m_filePath), kChartSuccess);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(e.m_outline[i].pixelX, open.m_referencePoints[i].pixelX);
        EXPECT_EQ(e.m_outline[i].longitude, open.m_referencePoints[i].longitude);
        EXPECT_EQ(e.m_outline[i].latitude, open.m_referencePoints[i].latitude);
    }
}

TEST_F(LoaderTest, ACorruptChartIsSkippedWithItsReasonAndTheRestLoaded)
{
    Chart("A/A1.GTX", "A1", 25000);
    Chart("C/C1.GTX", "C1", 25000);
    fs::create_directories(charts + "B");
    ASSERT_TRUE(quorl::test::WriteFileBytes(charts + "B/garbage.GTX", std::string(5000, '\x5a')));
    const std::string whole = quorl::test::ReadFileBytes(charts + "A/A1.GTX");
    ASSERT_TRUE(quorl::test::WriteFileBytes(charts + "B/cut.GTX", whole.substr(0, 16)));
    // A TIFF without any GeoTIFF keys: an image, but nothing places it.
    chartfile::ChartFileRecipe bare;
    bare.width = 10;
    bare.height = 10;
    bare.colourMap = chartfile::GreyColourMap();
    ASSERT_TRUE(chartfile::WriteChartFile(charts + "B/bare.GTX", bare));

    CChartCatalogue catalogue;
    const CatalogueLoadReport report = Load(catalogue);
    EXPECT_EQ(Numbers(catalogue), (std::vector<std::string>{"A1", "C1"}));
    ASSERT_EQ(report.skipped.size(), 3u);
    EXPECT_NE(report.skipped[0].path.find("bare.GTX"), std::string::npos);
    EXPECT_EQ(report.skipped[0].reason, "the file is not a chart that can be placed on the earth");
    EXPECT_NE(report.skipped[1].path.find("cut.GTX"), std::string::npos);
    EXPECT_EQ(report.skipped[1].reason, "the file cannot be opened as a TIFF file");
    EXPECT_NE(report.skipped[2].path.find("garbage.GTX"), std::string::npos);

    // An unchanged bad file is reported again from the index, without being opened.
    CChartCatalogue again;
    const CatalogueLoadReport second = Load(again);
    EXPECT_EQ(second.opened, 0);
    EXPECT_EQ(second.skipped.size(), 3u);
    EXPECT_EQ(Numbers(again), Numbers(catalogue));
}

TEST_F(LoaderTest, ASecondStartUsesTheIndexAndAThirdRereadsOnlyTheChangedChart)
{
    for (int i = 0; i < 5; ++i) Chart("S/" + std::to_string(i) + ".GTX", "N" + std::to_string(i), 10000 + i, 50 * i);
    CChartCatalogue first;
    const CatalogueLoadReport r1 = Load(first);
    EXPECT_EQ(r1.opened, 5);
    EXPECT_EQ(r1.fromIndex, 0);
    EXPECT_TRUE(r1.indexWritten);
    ASSERT_TRUE(fs::exists(index));

    CChartCatalogue second;
    const CatalogueLoadReport r2 = Load(second);
    EXPECT_EQ(r2.opened, 0);
    EXPECT_EQ(r2.fromIndex, 5);
    EXPECT_FALSE(r2.indexWritten);  // nothing changed
    ASSERT_EQ(second.GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        const CCatalogueEntry& a = *first.GetAt(i);
        const CCatalogueEntry& b = *second.GetAt(i);
        EXPECT_EQ(a.m_number, b.m_number);
        EXPECT_EQ(a.m_title, b.m_title);
        EXPECT_EQ(a.m_firstDate, b.m_firstDate);
        EXPECT_EQ(a.m_scale, b.m_scale);
        EXPECT_EQ(a.m_code, b.m_code);
        EXPECT_EQ(a.m_filePath, b.m_filePath);
        ASSERT_EQ(a.m_outline.size(), b.m_outline.size());
        for (size_t k = 0; k < a.m_outline.size(); ++k) {
            EXPECT_EQ(a.m_outline[k].longitude, b.m_outline[k].longitude);  // exact: no rounding on the way
            EXPECT_EQ(a.m_outline[k].latitude, b.m_outline[k].latitude);
            EXPECT_EQ(a.m_outline[k].pixelY, b.m_outline[k].pixelY);
        }
    }
    const double inside[2] = {second.GetAt(2)->m_outline[0].longitude + 1e-6,
                              second.GetAt(2)->m_outline[0].latitude + 1e-6};
    std::vector<CCatalogueEntry*> found;
    EXPECT_TRUE(second.FindChartsAt(inside, found));

    // One chart changes (rewritten with a new scale and a later time), one goes, one comes.
    Chart("S/2.GTX", "N2", 99999, 100);
    fs::last_write_time(charts + "S/2.GTX", fs::last_write_time(charts + "S/2.GTX") + std::chrono::seconds(10));
    fs::remove(charts + "S/4.GTX");
    Chart("T/new.GTX", "NEW", 5000);
    CChartCatalogue third;
    const CatalogueLoadReport r3 = Load(third);
    EXPECT_EQ(r3.opened, 2);
    EXPECT_EQ(r3.fromIndex, 3);
    EXPECT_TRUE(r3.indexWritten);
    EXPECT_EQ(Numbers(third), (std::vector<std::string>{"N0", "N1", "N2", "N3", "NEW"}));
    int scale = 0;
    EXPECT_TRUE(third.GetChartScale("N2", scale));
    EXPECT_EQ(scale, 99999);

    CChartCatalogue fourth;
    const CatalogueLoadReport r4 = Load(fourth);
    EXPECT_EQ(r4.opened, 0);
    EXPECT_EQ(r4.fromIndex, 5);
}

TEST_F(LoaderTest, AnIndexThatCannotBeReadOnlyCostsTheOpening)
{
    Chart("S/a.GTX", "A", 1);
    Chart("S/b.GTX", "B", 2);
    CChartCatalogue catalogue;
    Load(catalogue);
    // A damaged record is ignored and its file reopened; the good one is still used.
    std::string bytes = quorl::test::ReadFileBytes(index);
    const size_t second = bytes.find("\r\nC\tS/b.GTX");
    ASSERT_NE(second, std::string::npos);
    bytes.replace(second + 2, 1, "Q");
    ASSERT_TRUE(quorl::test::WriteFileBytes(index, bytes));
    CChartCatalogue again;
    CatalogueLoadReport r = Load(again);
    EXPECT_EQ(r.opened, 1);
    EXPECT_EQ(r.fromIndex, 1);
    EXPECT_EQ(Numbers(again), (std::vector<std::string>{"A", "B"}));

    for (const std::string& damaged : {std::string("not an index\r\n"), std::string(), std::string("\xff\xfe")}) {
        ASSERT_TRUE(quorl::test::WriteFileBytes(index, damaged));
        CChartCatalogue fresh;
        r = Load(fresh);
        EXPECT_EQ(r.opened, 2);
        EXPECT_EQ(Numbers(fresh), (std::vector<std::string>{"A", "B"}));
    }
}

// An index edited by hand or written by another program may name its files in any order
// and one file twice: each file is still found, and the last line naming it holds.
TEST_F(LoaderTest, AnIndexOutOfOrderNamingAChartTwiceIsUsedByItsLastLine)
{
    Chart("S/a.GTX", "A", 1);
    Chart("S/b.GTX", "B", 2);
    CChartCatalogue catalogue;
    Load(catalogue);
    const std::string bytes = quorl::test::ReadFileBytes(index);
    const size_t a = bytes.find("\r\nC\tS/a.GTX\t");
    const size_t b = bytes.find("\r\nC\tS/b.GTX\t");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    const std::string header = bytes.substr(0, a + 2);
    const std::string lineA = bytes.substr(a + 2, b - a);
    const std::string lineB = bytes.substr(b + 2);
    // A's first line gives another size: were it the one used, its chart would be opened.
    std::string staleA = lineA;
    const size_t size = staleA.find('\t', staleA.find('\t') + 1) + 1;
    staleA.insert(size, "1");
    ASSERT_TRUE(quorl::test::WriteFileBytes(index, header + staleA + lineB + lineA));

    CChartCatalogue again;
    const CatalogueLoadReport report = Load(again);
    EXPECT_EQ(report.opened, 0);
    EXPECT_EQ(report.fromIndex, 2);
    EXPECT_EQ(Numbers(again), (std::vector<std::string>{"A", "B"}));
}

TEST_F(LoaderTest, AMissingChartsFolderGivesAnEmptyCatalogue)
{
    CChartCatalogue catalogue;
    const CatalogueLoadReport report = Load(catalogue);
    EXPECT_EQ(report.charts, 0);
    EXPECT_TRUE(catalogue.IsEmpty());
}

// A large folder's files are looked at by several threads at once: each file keeps its own
// size and time, so only the one changed file is opened again, wherever it falls, and one
// that goes is dropped.
TEST_F(LoaderTest, InALargeFolderOnlyTheChangedFilesAreOpenedAgain)
{
    constexpr int kFiles = 2500;
    for (int i = 0; i < kFiles; ++i) {
        const std::string folder = charts + "S" + std::to_string(i % 10) + "/";
        if (i < 10) fs::create_directories(folder);
        ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "N" + std::to_string(10000 + i) + ".GTX", "not a chart"));
    }
    CChartCatalogue catalogue;
    CatalogueLoadReport report = Load(catalogue);
    EXPECT_EQ(report.skipped.size(), static_cast<size_t>(kFiles));
    EXPECT_TRUE(report.indexWritten);

    // Files early, midway and late in the folder (in different threads' shares) become charts;
    // one file goes.
    for (int i : {3, 1004, 2496})
        Chart("S" + std::to_string(i % 10) + "/N" + std::to_string(10000 + i) + ".GTX", std::to_string(i), 25000);
    fs::remove(charts + "S5/N11005.GTX");
    report = Load(catalogue);
    EXPECT_EQ(report.opened, 3);
    EXPECT_EQ(report.charts, 3);
    EXPECT_EQ(Numbers(catalogue), (std::vector<std::string>{"3", "1004", "2496"}));  // S3, S4, S6
    EXPECT_EQ(report.skipped.size(), static_cast<size_t>(kFiles - 4));

    report = Load(catalogue);
    EXPECT_EQ(report.opened, 0);
    EXPECT_EQ(report.fromIndex, 3);
    EXPECT_FALSE(report.indexWritten);
}

namespace {
std::vector<std::string> gIndexRefusals;
void KeepIndexRefusal(const std::string& text) { gIndexRefusals.push_back(text); }
}  // namespace

// An index just past its limit is refused with figures that tell its size from the limit: "holds
// 16 MiB, more than ... may hold (16 MiB)" would leave the user nothing to go on.
TEST_F(LoaderTest, AnIndexPastItsLimitIsRefusedWithFiguresThatDiffer)
{
    Chart("S/a.GTX", "A", 1);
    Chart("S/b.GTX", "B", 2);
    // The limit of an index read after the walk: the floor and what two charts may add.
    const std::uint64_t limit = (std::uint64_t{16} << 20) + 2 * (std::uint64_t{64} << 10);
    const ReadRefusalSink previous = SetReadRefusalSink(&KeepIndexRefusal);
    const std::uint64_t sizes[] = {limit + 1, limit + 1000, limit + (100 << 10), std::uint64_t{2} << 30};
    for (const std::uint64_t size : sizes) {
        SCOPED_TRACE(size);
        gIndexRefusals.clear();
        index = drive.folder() + "catalogue-" + std::to_string(size) + ".idx";
        ASSERT_TRUE(quorl::test::WriteFileBytes(index, ""));
        ASSERT_EQ(::truncate(index.c_str(), static_cast<off_t>(size)), 0);
        CChartCatalogue catalogue;
        const CatalogueLoadReport report = Load(catalogue);
        EXPECT_EQ(report.opened, 2);
        ASSERT_EQ(gIndexRefusals.size(), 1u);
        const std::string& text = gIndexRefusals[0];
        const std::string heldAt = "\" holds ", mostAt = "more than a chart catalogue index may hold (";
        const std::size_t held = text.find(heldAt), most = text.find(mostAt);
        ASSERT_NE(held, std::string::npos) << text;
        ASSERT_NE(most, std::string::npos) << text;
        const std::string heldFigure = text.substr(held + heldAt.size(), text.find(", ", held) - held - heldAt.size());
        const std::string mostFigure = text.substr(most + mostAt.size(), text.find(')', most) - most - mostAt.size());
        EXPECT_NE(heldFigure, mostFigure) << text;
        EXPECT_FALSE(heldFigure.empty()) << text;
    }
    SetReadRefusalSink(previous);
}
