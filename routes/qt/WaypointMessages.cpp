/*
 * Turns the results of database reads, saves and CSV exports into message boxes. The lists do the
 * writing; the functions here pick between silence, an error and a note of the output folder, then
 * hand the result back to the caller where there is one.
 */
#include "routes/qt/WaypointMessages.h"

#include <cerrno>

#include "foundation/DataFolders.h"
#include "foundation/Utf8Text.h"
#include "outside/notifex/Notifex.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/WaypointList.h"

int ExportWaypointsToCSV(const CWaypointList& list)
{
    std::string path;
    const int result = list.ExportToCSV(&path);
    if (result == 0)
        return result;
    if (result == routes::kFileRefused)
        return result;  // said already
    if (result != 1) {
        FileErrorMessage(errno != 0 ? errno : EIO, list.name, nullptr);
        return result;
    }
    InformationBox("Export to CSV", FileNameAsText(list.name) + ".CSV\nWritten to\n" + GetMyOutputFolder());
    return result;
}

int ExportBoundariesToCSV(const CBoundaryList& list)
{
    if (list.GetCount() == 0)
        return 0;
    // Successful calls do not clear errno, so an older error could otherwise be reported as this
    // export's.
    errno = 0;
    int refused = 0;
    // With four boundaries, two written and one refused, 2 + 1 < 4 means one write failed.
    const int written = list.ExportCsv(nullptr, &refused);
    // A boundary refused for its size was said by its name; only a failed write is said here.
    if (written + refused < list.GetCount())
        FileErrorMessage(errno != 0 ? errno : EIO, list.name, nullptr);
    if (written > 0)
        InformationBox("Export to CSV", FileNameAsText(list.name) + "_???.CSV\nWritten to\n" + GetMyOutputFolder());
    return written;
}

void ReportDatabaseResult(int result, const std::string& path, QWidget* parent)
{
    if (result >= 0)
        return;
    ErrorMessage(notifex::FileErrorText(result, path), parent);
}
