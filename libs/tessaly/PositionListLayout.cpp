/*
 * Splits a route's points into blocks of rows, fills the cells of the list, names its picture file
 * and keeps the chosen arrangement in a settings file. Compute and PositionListCells both round up
 * through CeilDiv, so they agree on the number of blocks for the same rows and points. Read takes
 * the values by position, so it must keep to the order in which Write puts them.
 */
#include "libs/tessaly/PositionListLayout.h"

#include <algorithm>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "platform/Files.h"
#include "libs/tessaly/LibraryDatabase.h"

namespace tessaly {

namespace {
constexpr const char* kSettingsName = "Route PositionList PP";

// Rounds up for n of 0 or more: 20 points in 8 columns give (20 + 7) / 8 = 3. A divisor of 0 or
// less gives 0 instead of a division by zero.
int CeilDiv(int n, int d)
{
    return d <= 0 ? 0 : (n + d - 1) / d;
}
}  // namespace

void PositionListLayout::Read()
{
    *this = PositionListLayout{};
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName))
        return;
    byColumns = file.ReadInt(0) != 0;
    rows = file.ReadInt(0);
    columns = file.ReadInt(0);
}

bool PositionListLayout::Write() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return SaidUnlessWritten(SaveOutcome::kFailed, file.GetFilePath());
    file.WriteInt("By Columns", byColumns ? 1 : 0);
    file.WriteInt("No Rows", rows);
    file.WriteInt("No Columns", columns);
    return SaidUnlessWritten(file.Save(), file.GetFilePath());
}

// Overwrites rows and columns with the result, so a second call starts from the first one's
// outcome, not from the user's choice.
void PositionListLayout::Compute(int pointCount)
{
    const int n = std::max(pointCount, 0);
    if (byColumns) {
        columns = std::clamp(columns, 1, kMaxColumns);
        rows = CeilDiv(n, columns);
        return;
    }
    if (rows <= 0) {
        columns = 1;
        rows = n;
        return;
    }
    columns = CeilDiv(n, rows);
    // Without points CeilDiv gives 0 columns; this makes it 1 column of 0 rows.
    if (columns == 0 || columns > kMaxColumns) {
        columns = 1;
        rows = n;
    }
}

std::vector<std::vector<std::string>> PositionListCells(const CRoute& route, int rows)
{
    std::vector<std::vector<std::string>> cells;
    const int n = route.GetSize();
    if (n == 0)
        return cells;
    if (rows <= 0)
        rows = n;
    const int blocks = CeilDiv(n, rows);
    // With fewer points than rows the table shrinks to the points, so no row is wholly empty.
    cells.assign(static_cast<std::size_t>(std::min(rows, n)), std::vector<std::string>(static_cast<std::size_t>(2 * blocks)));
    const int style = GetGeographicalsPreference();
    for (int i = 0; i < n; ++i) {
        const RouteDef& point = route.GetAt(i);
        // Points run down a block before the next one starts: with 3 rows, point index 19 lands in
        // row 1 of block 6, columns 12 and 13.
        auto& row = cells[static_cast<std::size_t>(i % rows)];
        const std::size_t column = static_cast<std::size_t>(2 * (i / rows));
        row[column] = FormatAngle(point.Latitude, ANGLE_LATITUDE, style);
        row[column + 1] = FormatAngle(point.Longitude, ANGLE_LONGITUDE, style);
    }
    return cells;
}

std::string PositionListPicturePath(const std::string& picturesFolder, const std::string& routeName)
{
    std::string name;
    for (char c : routeName) {
        // Dropping '\r' leaves one character to replace for a "\r\n" pair instead of two.
        if (c != '\r')
            name += c;
    }
    return picturesFolder + platform::SafeFileNameComponent(name + "_RPL") + ".JPEG";
}

}  // namespace tessaly
