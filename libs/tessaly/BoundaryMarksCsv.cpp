/*
 * Turns a boundary's marks into comma-separated text and saves it in the output folder, telling
 * the user the result in a message box. The export asks the path and text functions for their
 * parts, and those rest on the small helpers above them. Nothing is kept between calls, and the
 * boundary is only read.
 */
#include "libs/tessaly/BoundaryMarksCsv.h"
#include "foundation/CsvFileLimit.h"

#include <cstdio>

#include "foundation/DataFolders.h"
#include "libs/tessaly/Route.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"

namespace tessaly {

namespace {

// A name such as Gate "A", east comes out as "Gate ""A"", east", while one without a comma, quote
// or line break is returned unchanged.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string MarkLine(const WptDef& mark)
{
    // Degrees from the stored radians (not from display text), so the file keeps the full
    // precision of the marks: the inverse of the conversion that made them.
    const auto degrees = [](double radians) { return radians / kDegreesToRadians; };
    // Only the two numbers go through the fixed buffer; the name is joined on afterwards, so its
    // length cannot cut the line short.
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, ", %.12f, %.12f\r\n", degrees(mark.Latitude), degrees(mark.Longitude));
    return CsvField(mark.Name) + numbers;
}

std::string SafeName(const CBoundary& boundary)
{
    const std::string safe = platform::SafeFileNameComponent(boundary.m_name);
    return safe.empty() ? std::string("Boundary") : safe;
}

}  // namespace

std::string BoundaryMarksCsvText(const CBoundary& boundary)
{
    std::string text;
    for (int i = 0; i < boundary.GetSize(); ++i)
        text += MarkLine(boundary.GetAt(i));
    if (boundary.GetSize() > 1) {
        const WptDef& first = boundary.GetAt(0);
        const WptDef& last = boundary.GetAt(boundary.GetSize() - 1);
        // The comparison is exact, so a last mark even slightly off the first still gets the
        // closing line.
        if (first.Latitude != last.Latitude || first.Longitude != last.Longitude)
            text += MarkLine(first);
    }
    return text;
}

std::string BoundaryMarksCsvPath(const CBoundary& boundary)
{
    return GetMyOutputFolder() + SafeName(boundary) + ".CSV";
}

bool ExportBoundaryMarksToCsv(const CBoundary& boundary)
{
    const std::string folder = GetMyOutputFolder();
    bool refused = false;
    if (!SaveCsvFile(BoundaryMarksCsvPath(boundary), BoundaryMarksCsvText(boundary), &refused)) {
        // A refused save shows no error box here, only the false result.
        if (!refused)
            ErrorMessage("ERROR Writing" + SafeName(boundary) + ".csv\r\n to " + folder, nullptr, notifex::kErrorStyle);
        return false;
    }
    InformationBox("Create CSV File", "Boundary File " + SafeName(boundary) + ".csv\nWritten to " + folder + "\r\n");
    return true;
}

}  // namespace tessaly
