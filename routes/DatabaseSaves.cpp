/*
 * Runs a database write, finds out why it failed and words the error box. WriteNotingReason
 * gathers the reason, and SayDatabaseNotWritten puts it into the message together with what became
 * of the change. A separate check tells whether a path already belongs to another database.
 */
#include "routes/DatabaseSaves.h"

#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "platform/Files.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

std::string_view DatabaseKindOf(const CWaypointList&) { return routes::kWaypointDatabase.name; }
std::string_view DatabaseKindOf(const CRouteList&) { return routes::kRouteDatabase.name; }
std::string_view DatabaseKindOf(const CBoundaryList&) { return routes::kBoundaryDatabase.name; }

bool AnotherDatabaseFileAt(const std::string& path, const std::string& own)
{
    // A path differing from the list's own only in letter case counts as its own, so "TRIP" over
    // "Trip" is not reported.
    if (EqualsNoCase(path, own))
        return false;
    // A folder or anything else standing there is no database: the write says why it fails.
    const std::optional<std::string> found = platform::FindIgnoringCase(path);
    std::error_code error;
    return found && std::filesystem::is_regular_file(*found, error);
}

int WriteNotingReason(const std::string& path, const std::function<int()>& write, std::string& reason)
{
    reason.clear();
    // Must exist before write runs, to collect the failures noted during it.
    platform::FailedSaveRecord record;
    const int result = write();
    if (result >= 0 || result == routes::kFileRefused)
        return result;
    // The write names the file it saved; the one noted for this path, else the last one noted
    // (a file saved under another name first).
    const std::vector<platform::FailedSave> noted = record.Take();
    // No break, so the latest note for this path wins.
    for (const platform::FailedSave& failed : noted)
        if (failed.path == path)
            reason = failed.reason;
    if (reason.empty() && !noted.empty())
        reason = noted.back().reason;
    // From here a failure always has a reason; callers take an empty one to mean success or a
    // refusal.
    if (reason.empty())
        reason = result == kFileCannotDelete ? "the file of an emptied list could not be deleted"
                                             : "it could not be written whole";
    return result;
}

void SayDatabaseNotWritten(std::string_view kind, const std::string& path, std::string_view reason,
                           std::string_view then, QWidget* parent)
{
    std::string text = "The " + std::string(kind) + " " + QuotedFileName(path) + " could not be written: " + FileNameAsText(reason) + ".";
    if (!then.empty())
        text += "\n\n" + std::string(then);
    ErrorMessage(text, parent, notifex::kErrorStyle);
}
