#pragma once
// A boundary's marks as CSV, for the marks page's "Export to CSV": one line a mark,
// "<name>, <latitude>, <longitude>" in degrees with 12 decimals, CR LF ended, and the first
// mark once more at the end when the marks do not already close the ring (the last mark at the
// first one's position). A name holding a comma, a double quote or a line break is written in
// double quotes, inner quotes doubled, so it stays one column.

#include <string>

#include "libs/tessaly/Boundary.h"

namespace tessaly {

std::string BoundaryMarksCsvText(const CBoundary& boundary);

// "<MyOutput folder><boundary name>.CSV", the name made a safe file-name component.
std::string BoundaryMarksCsvPath(const CBoundary& boundary);

// Writes the file (whole or not at all) and tells the user where, or that it could not be
// written. True when it was written.
bool ExportBoundaryMarksToCsv(const CBoundary& boundary);

}  // namespace tessaly
