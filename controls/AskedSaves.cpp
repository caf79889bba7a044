/*
 * Runs a save and, when it fails, puts one warning together from the files noted as failed while
 * it ran. Both public functions go through Asked and differ just in the closing text they hand it.
 */
#include "controls/AskedSaves.h"

#include "foundation/Utf8Text.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"

#include <string>
#include <vector>

namespace {

bool Asked(std::string_view what, const std::function<bool()>& save, QWidget* parent, std::string_view afterwards)
{
    // Has to exist before save runs, so that failures during the call are noted in it.
    platform::FailedSaveRecord record;
    if (save())
        return true;
    std::string text = "The " + std::string(what) + " could not be saved";
    const std::vector<platform::FailedSave> failed = record.Take();
    // A save can return false with no file noted; the sentence then ends with a full stop instead
    // of a list.
    if (failed.empty()) {
        text += ".";
    } else {
        text += ":\n";
        for (const platform::FailedSave& file : failed)
            text += "\n" + QuotedFileName(file.path) + ": " + FileNameAsText(file.reason) + ".";
    }
    // Added as it stands, so a caller's text brings its own blank line, as the one in SaveAskedFor
    // does.
    text += afterwards;
    WarningMessage(text, parent);
    return false;
}

}  // namespace

bool SaveAskedFor(std::string_view what, const std::function<bool()>& save, QWidget* parent)
{
    return Asked(what, save, parent,
                 "\n\nThe program goes on with these settings until it closes; the next start reads the settings "
                 "the file held before.");
}

bool FileSaveAskedFor(std::string_view what, const std::function<bool()>& save, QWidget* parent,
                      std::string_view afterwards)
{
    return Asked(what, save, parent, afterwards);
}
