#pragma once
// The arrangement of the route sheet's position list: the route's points as latitude and
// longitude pairs in blocks of a number of rows set side by side, and the settings
// "Route PositionList PP" that carry the arrangement over to every later route and run.

#include <string>
#include <vector>

#include "libs/tessaly/Route.h"

namespace tessaly {

struct PositionListLayout {
    static constexpr int kMaxColumns = 8;

    bool byColumns = false;  // the user last chose a number of columns (else of rows)
    int rows = 50;
    int columns = 1;

    // "By Columns", "No Rows", "No Columns" by position; the defaults without the file, 0 for
    // a missing line.
    void Read();
    // Saves the settings; a failure is said by the file's name. True when written.
    [[nodiscard]] bool Write() const;

    // Rows from columns (brought into 1..8), or columns from rows; a number of rows that would
    // need no column or more than 8 gives one block of every point.
    void Compute(int pointCount);
};

// The cells of the list: one row per row of a block, two columns (latitude, longitude in the
// user's geographical style) per block; a later block leaves the cells of the rows it does not
// reach empty.
std::vector<std::vector<std::string>> PositionListCells(const CRoute& route, int rows);

// "<pictures folder><route name>_RPL.JPEG", the route's name made one safe file-name component
// (line breaks and separators never reach the file system).
std::string PositionListPicturePath(const std::string& picturesFolder, const std::string& routeName);

}  // namespace tessaly
