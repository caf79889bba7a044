// The console's Easting and Northing rows against PROJ's cs2cs (table made by
// tools/console-grid-reference/make_console_grid_reference.sh).
#include "app/ConsoleValues.h"

#include "foundation/NotAvailable.h"
#include "foundation/NumberText.h"
#include "geodesy/Datum.h"
#include "geodesy/DatumCatalogue.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

// Radians per degree: the table is in degrees, the cursor record in radians.
constexpr double kDeg = 0.017453292519943;
// This and the next constant are the values of the table's first column.
constexpr int kBritishNationalGrid = 1;
constexpr int kUtm30North = 2;
constexpr unsigned kOsgb36HelmertRow = 5;  // WGS 84 to OSGB36 in the catalogue's Helmert table
constexpr unsigned kOrdnanceSurveyGrid = 0;

// Wires a spheroid, a grid and a datum together and points the settings drive at a temporary
// directory. The directory is declared first because members are built in order and the next one
// uses its path.
class ConsoleGridReferenceTest : public testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    CSpheroid spheroid;
    CGrid grid;
    CDatum datum;

    void SetUp() override
    {
        grid.SetSpheroid(&spheroid);
        datum.SetGrid(&grid);
        // Nothing in these tests creates none.gsb, so the name leads to no shift file.
        datum.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
    }

    // Any system other than the British grid selects UTM zone 30. A failed ASSERT leaves only this
    // helper, and the calling test runs on.
    void Select(int system)
    {
        if (system == kBritishNationalGrid) {
            ASSERT_TRUE(datum.SelectDatum(HelmertTable, kOsgb36HelmertRow, 1));
            ASSERT_TRUE(grid.SelectGrid(kOrdnanceSurveyGrid, kFamilyNationalGrid, 0));
        } else {
            ASSERT_TRUE(datum.SelectDatum(GridToGrid, 0, 1));
            spheroid.SetSpheroid(kWgs84SpheroidRow);
            ASSERT_TRUE(grid.SelectGrid(30, kFamilyUtm, 0));
        }
        // Comes last, once spheroid and grid are both chosen.
        grid.ComputeConstants();
    }

    static constexpr int kWgs84SpheroidRow = 26;
};

// Each table row holds system, latitude, longitude, easting and northing. The position goes in as
// a cursor, and the texts of the console rows are parsed back and compared.
TEST_F(ConsoleGridReferenceTest, CursorGridRowsAgreeWithCs2cs)
{
    const auto table = quorl::test::ReadNumberTable(std::string(QUORL_SOURCE_DIR) + "/app/testdata/console_grid.txt");
    // An empty or cut table would otherwise let the loop pass with little or nothing checked.
    ASSERT_GE(table.size(), 18u);
    CConsoleValues console(ConsoleSources{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, &datum, nullptr, nullptr},
                           ConsoleOptionsDef{});
    // 0 is neither system, so the first row always selects one.
    int selected = 0;
    for (const auto& row : table) {
        ASSERT_EQ(row.size(), 5u);
        const int system = static_cast<int>(row[0]);
        if (system != selected) {
            Select(system);
            selected = system;
        }
        SCOPED_TRACE(testing::Message() << "system " << system << " at " << row[1] << ", " << row[2]);
        // Longitude comes first in the cursor record but second in the table, hence row[2] before
        // row[1].
        const ConsoleCursorDef cursor{row[2] * kDeg, row[1] * kDeg, kNoValue, kNoValue};
        console.UpdateCursor(&cursor);
        const ConsoleRow& easting = console.Grid().Row(kConsoleCursor, 2);
        const ConsoleRow& northing = console.Grid().Row(kConsoleCursor, 3);
        ASSERT_TRUE(easting.visible);
        ASSERT_TRUE(northing.visible);
        // Written with 3 decimals. The transverse Mercator grids use Redfearn's series, which
        // stays within 6 mm of PROJ's exact projection out to 4.5 degrees off the meridian.
        EXPECT_EQ(easting.text.find('.'), easting.text.size() - 4);
        // In "400000.123" the point is at index 6 and the size is 10, so 10 - 4 matches.
        EXPECT_EQ(northing.text.find('.'), northing.text.size() - 4);
        // The limit applies to the distance in the plane, not to each axis: 5 mm off in both
        // directions is about 7.1 mm and fails.
        const double apart = std::hypot(ParseDoublePrefix(easting.text) - row[3],
                                        ParseDoublePrefix(northing.text) - row[4]);
        EXPECT_LE(apart, 0.006);
    }
}

// One console goes through three states: option off, option on, then a datum without a grid. The
// rows must follow at the next UpdateCursor each time, without a new console.
TEST_F(ConsoleGridReferenceTest, GridRowsNeedAGridAndTheOption)
{
    Select(kUtm30North);
    // 3 degrees west is the central meridian of UTM zone 30, so the position is well inside the
    // grid.
    const ConsoleCursorDef cursor{-3 * kDeg, 50 * kDeg, kNoValue, kNoValue};
    ConsoleOptionsDef options;
    options.GridCoordinates = false;
    CConsoleValues console(ConsoleSources{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, &datum, nullptr, nullptr},
                           options);
    console.UpdateCursor(&cursor);
    EXPECT_FALSE(console.Grid().Row(kConsoleCursor, 2).visible);
    EXPECT_FALSE(console.Grid().Row(kConsoleCursor, 3).visible);
    console.Options().GridCoordinates = true;
    console.UpdateCursor(&cursor);
    EXPECT_TRUE(console.Grid().Row(kConsoleCursor, 2).visible);
    datum.SelectDatum(GeographicalsOnly, 0, 1);
    console.UpdateCursor(&cursor);
    EXPECT_FALSE(console.Grid().Row(kConsoleCursor, 3).visible);
}

}  // namespace
