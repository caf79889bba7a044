#include "routes/qt/WaypointMessages.h"

#include <cerrno>

#include "foundation/DataFolders.h"
#include "outside/notifex/Notifex.h"
#include "routes/WaypointList.h"

int ExportWaypointsToCSV(const CWaypointList& list)
{
    std::string path;
    const int result = list.ExportToCSV(&path);
    if (result == 0)
        return result;
    if (result != 1) {
        FileErrorMessage(errno != 0 ? errno : EIO, list.name, nullptr);
        return result;
    }
    InformationBox("Export to CSV", list.name + ".CSV\nWritten to\n" + GetMyOutputFolder());
    return result;
}

void ReportDatabaseResult(int result, const std::string& path, QWidget* parent)
{
    if (result >= 0)
        return;
    ErrorMessage(notifex::FileErrorText(result, path), parent);
}
