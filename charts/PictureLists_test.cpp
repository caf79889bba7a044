/*
 * Writes small picture files into a temporary drive, scans them into the plan and photograph lists
 * and checks which entries come back, in what order and with what texts and positions. A scan
 * passes each readable file's chart list to ChartListNames, whose field rules are also tested
 * directly at the end. The position tests rely on exact equality of doubles, as the grouping of
 * pictures at one symbol does.
 */
#include "charts/PictureLists.h"

#include "charts/ChartFileWriter.h"
#include "charts/ChartNames.h"
#include "charts/PictureTestFiles.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using chartfile::GeoKeyValue;
using picturetest::PhotoKeys;
using picturetest::PlanKeys;
using picturetest::WritePicture;

// Keeps the list's order, so comparing the result checks the name order as well as which files
// were taken.
std::vector<std::string> Descriptions(const CPlanList& list)
{
    std::vector<std::string> d;
    for (const auto& r : list.Items()) d.push_back(r.description);
    return d;
}

class PictureListsTest : public ::testing::Test {
protected:
    // Must stay the first member: driveC takes its path from it, and members are built in order of
    // declaration and destroyed in reverse.
    quorl::test::TempDir root;
    quorl::test::ScopedEnv driveC{"QUORL_DRIVE_C", root.path().c_str()};
    quorl::test::ScopedEnv driveD{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv driveE{"QUORL_DRIVE_E", nullptr};
};

}  // namespace

TEST_F(PictureListsTest, PlansBelongToTheChartsTheirListNames)
{
    const std::string plans = GetPlansFolder();
    WritePicture(plans + "a.PLX", PlanKeys("both", "2345,2346", -0.05, 0.88));
    // The blank belongs to the second field, so this plan is found for 2345 but not for 2346.
    WritePicture(plans + "b.PLX", PlanKeys("blank after comma", "2345, 2346", -0.06, 0.88));
    WritePicture(plans + "c.plx", PlanKeys("lower-case extension", "2346", -0.07, 0.88));
    WritePicture(plans + "d.PLX", PlanKeys("other chart", "9999", -0.05, 0.88));
    WritePicture(plans + "e.PLX", PlanKeys("twice", "2346,2346", -0.05, 0.88));
    WritePicture(plans + "f.PLX", {});  // no key directory
    ASSERT_TRUE(quorl::test::WriteFileBytes(plans + "g.PLX", "not a TIFF"));
    WritePicture(plans + "h.PTX", PlanKeys("photograph extension", "2346", -0.05, 0.88));

    CPlanList list;
    EXPECT_TRUE(list.ScanPlans("2346"));
    // In name order a, c, e. The plan that names 2346 twice appears once, since the search of a
    // chart list stops at the first match.
    EXPECT_EQ(Descriptions(list), (std::vector<std::string>{"both", "lower-case extension", "twice"}));
    EXPECT_TRUE(list.ScanPlans("2345"));
    EXPECT_EQ(Descriptions(list), (std::vector<std::string>{"both", "blank after comma"}));

    const PlanMetaDataDef& r = list[0];
    EXPECT_EQ(r.filePath, plans + "a.PLX");
    EXPECT_EQ(r.chartList, "2345,2346");
    EXPECT_EQ(r.text42502, "two");
    EXPECT_EQ(r.text42503, "three");
    // Exact comparison is right here: the double written to the key has to come back without
    // rounding.
    EXPECT_EQ(r.longitude, -0.05);
    EXPECT_EQ(r.latitude, 0.88);

    // Scanning for another chart first empties the list.
    EXPECT_FALSE(list.ScanPlans("1"));
    EXPECT_EQ(list.GetSize(), 0u);
}

TEST_F(PictureListsTest, ChartKeyOfAChartNumberFindsItsPictures)
{
    WritePicture(GetPhotographsFolder() + "harbour.PTX", PhotoKeys("Harbour entrance", "12", -0.05, 0.88));
    CPhotoList list;
    // Keys are compared whole, so this passes only if "0012-3" is turned into exactly "12",
    // without the leading zeros and the part after the dash.
    EXPECT_TRUE(list.ScanPhotos(MakePictureChartKey("0012-3")));
    ASSERT_EQ(list.GetSize(), 1u);
    EXPECT_EQ(list[0].description, "Harbour entrance");
    EXPECT_EQ(list[0].text42002, "two");
}

TEST_F(PictureListsTest, TextsAreCutAndAHalfPositionIsNoPosition)
{
    const std::string plans = GetPlansFolder();
    // Both texts are longer than a record keeps: 45 letters are cut to 40, and the chart list of
    // 21 characters to 20. The cut changes the last key of the list, which then names a different
    // chart.
    auto keys = PlanKeys(std::string(45, 'D'), "12,345678901234567890", 1, 1);
    keys.pop_back();  // 40963 without 40964
    WritePicture(plans + "cut.PLX", keys);
    CGeoTiffPlan reader;
    PlanMetaDataDef r;
    ASSERT_TRUE(reader.ReadMetaData(plans + "cut.PLX", r));
    EXPECT_EQ(r.description, std::string(40, 'D'));
    EXPECT_EQ(r.chartList, "12,34567890123456789");
    // The longitude 1 was in the file, yet it is dropped with its missing partner instead of being
    // paired with a latitude of 0.
    EXPECT_EQ(r.longitude, 0);
    EXPECT_EQ(r.latitude, 0);

    // A failed read must leave the caller's record as it was.
    PlanMetaDataDef untouched;
    untouched.description = "kept";
    EXPECT_FALSE(reader.ReadMetaData(plans + "missing.PLX", untouched));
    EXPECT_EQ(untouched.description, "kept");
    EXPECT_EQ(CGeoTiffPlan::ReadKeys(nullptr).description, "");
}

TEST_F(PictureListsTest, PicturesAtExactlyTheSamePositionGoTogether)
{
    const std::string photos = GetPhotographsFolder();
    const double lon = -0.0523, lat = 0.8812;
    WritePicture(photos + "1.PTX", PhotoKeys("one", "7", lon, lat));
    WritePicture(photos + "2.PTX", PhotoKeys("two", "7", lon, lat));
    // nextafter gives the neighbouring double, the smallest possible difference, and even that
    // makes it a separate position.
    WritePicture(photos + "3.PTX", PhotoKeys("three", "7", std::nextafter(lon, 0.0), lat));
    CPhotoList list;
    ASSERT_TRUE(list.ScanPhotos("7"));
    ASSERT_EQ(list.GetSize(), 3u);
    // Asking for the second entry also returns the first: the whole list is searched, and the
    // files come in list order, not with the clicked one in front.
    EXPECT_EQ(list.FilesAtPositionOf(1), (std::vector<std::string>{photos + "1.PTX", photos + "2.PTX"}));
    EXPECT_EQ(list.FilesAtPositionOf(2), (std::vector<std::string>{photos + "3.PTX"}));
    // Index 3 equals the size of the list and gives an empty result.
    EXPECT_TRUE(list.FilesAtPositionOf(3).empty());
}

TEST(ChartListNames, FieldsAreNotTrimmed)
{
    EXPECT_TRUE(ChartListNames("2345,2346", "2346"));
    EXPECT_FALSE(ChartListNames("2345, 2346", "2346"));
    EXPECT_TRUE(ChartListNames("2345, 2346", " 2346"));
    EXPECT_TRUE(ChartListNames("\"12\",13", "12"));
    EXPECT_FALSE(ChartListNames("", "12"));
    // A comma at the end opens one more field, which is empty and so matches an empty key.
    EXPECT_TRUE(ChartListNames("12,", ""));
}

TEST(ChartListNames, AQuotedFieldKeepsItsCommas)
{
    // In "12"x,13 with its quotes, the field closes at the second quote, the search for a comma
    // starts after it and skips the x, and reading goes on at 13. An unclosed quote finds no
    // further comma, so its field is the last.
    struct Case {
        const char* list;
        const char* key;
        bool names;
    } cases[] = {
        {"\"2345,2346\",12", "2345,2346", true},
        {"\"2345,2346\",12", "2345", false},   // not split at the quoted comma
        {"\"2345,2346\",12", "2346", false},
        {"\"2345,2346\",12", "12", true},      // the field after it is still read
        {"\"a \"\"b\"\"\",12", "a \"b\"", true},  // a doubled quote is one quote
        {"\"12\"x,13", "12", true},             // text after the closing quote goes with it
        {"\"12\"x,13", "13", true},
        {"\"12,13", "12,13", true},              // an unclosed quote runs to the end
        {"\"\",12", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartListNames(c.list, c.key), c.names) << c.list << " / " << c.key;
}
