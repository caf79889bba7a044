// A list exported as CSV by the program's own writer to just under the one CSV limit is taken
// whole by the CSV import; a row more is refused at the export, said once by name and figures,
// and the file written before stays as it was.
#include "controls/ListCsv.h"
#include "foundation/CsvFileLimit.h"
#include "overlays/CsvImport.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A row of a route's table as the route sheet lists it: number, name, position, course,
// distance, speed and time of arrival.
std::vector<std::string> RouteTableRow(int i)
{
    char number[16], name[16], latitude[24], longitude[24];
    std::snprintf(number, sizeof number, "%d", i + 1);
    std::snprintf(name, sizeof name, "WP%06d", i);
    std::snprintf(latitude, sizeof latitude, "50 %07.4fN", (i % 600000) / 10000.0);
    std::snprintf(longitude, sizeof longitude, "001 %07.4fW", (i % 600000) / 10000.0);
    return {number, name, latitude, longitude, "123.4", "0.52", "12.5", "16 Dec 2026 14:00"};
}

}  // namespace

TEST(CsvExportAtItsLimit, AListJustUnderTheLimitIsImportedWholeAndARowMoreIsRefusedAtTheExport)
{
    quorl::test::TempDir folder;
    const std::string path = CsvPathFor(folder.folder() + "Passage");
    CsvRows rows;
    std::string bytes;
    std::size_t rowBytes = 0;
    for (int i = 0;; ++i) {
        const std::string line = FormatCsv(CsvRows{RouteTableRow(i)});
        rowBytes = line.size();
        if (bytes.size() + line.size() > kMostCsvFileBytes)
            break;
        rows.push_back(RouteTableRow(i));
        bytes += line;
    }
    notifex::RecordingSink boxes;
    const RefusalsInBoxes refusalsInBoxes;
    ASSERT_TRUE(ExportRowsToCsv(path, rows));
    const auto written = std::filesystem::file_size(path);
    ASSERT_EQ(written, bytes.size());
    ASSERT_LE(written, kMostCsvFileBytes);
    ASSERT_GT(written + rowBytes, kMostCsvFileBytes);

    CsvImportGrid grid(CsvImportTarget::kRoutes);
    ASSERT_TRUE(grid.Load(path));
    ASSERT_EQ(grid.RowCount(), static_cast<int>(rows.size()));
    EXPECT_EQ(grid.rows.Cell(grid.RowCount() - 1, 1), rows.back()[1]);
    EXPECT_TRUE(boxes.boxes.empty());

    rows.push_back(RouteTableRow(static_cast<int>(rows.size())));
    EXPECT_FALSE(ExportRowsToCsv(path, rows));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.rfind("The CSV file \"" + path + "\" would hold ", 0), 0u) << boxes.boxes[0].text;
    EXPECT_EQ(std::filesystem::file_size(path), written);
    EXPECT_EQ(quorl::test::ReadFileBytes(path), bytes);
}
