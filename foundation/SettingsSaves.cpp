#include "foundation/SettingsSaves.h"

#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "foundation/Utf8Text.h"
#include "platform/Files.h"
#include "foundation/OncePerRun.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kNotSaved = " could not be saved";
constexpr std::string_view kGoesOn =
    ": the program goes on with these settings until it closes, and the next start reads them as they were.";

// True the first time `key` is asked for in this run.
bool FirstTime(const std::string& key) { return FirstTimeInRun("settings not saved", key); }

}  // namespace

bool OpenSettings(CConfigFile& file, std::string_view name)
{
    // The opening notes why it failed wherever a record is in force; this one is for the words.
    platform::FailedSaveRecord record;
    if (file.OpenForWrite(name))
        return true;
    const std::string path = file.MakeFilePath(name);
    for (const platform::FailedSave& failed : record.Take())
        if (failed.path == path && FirstTime(path))
            SayReadRefusal("The settings file " + QuotedFileName(path) + std::string(kNotSaved) + " (" + FileNameAsText(failed.reason) + ")" +
                           std::string(kGoesOn));
    return false;
}

bool CloseSettings(CConfigFile& file)
{
    const std::string path = file.GetFilePath();
    platform::FailedSaveRecord record;  // for why the write failed
    const SaveOutcome outcome = file.Save();
    if (outcome == SaveOutcome::kFailed && FirstTime(path))
        SayReadRefusal("The settings file " + QuotedFileName(path) + std::string(kNotSaved) + " (" +
                       FileNameAsText(record.TakeReason(path)) + ")" + std::string(kGoesOn));
    return outcome == SaveOutcome::kWritten;
}

bool SayIfSettingsNotSaved(std::string_view what, const std::function<bool()>& save)
{
    platform::FailedSaveRecord record;
    if (save())
        return true;
    // Once per run for these settings in these files.
    std::string key(what);
    std::string text = "The " + std::string(what) + std::string(kNotSaved);
    std::string separator = ": ";
    for (const platform::FailedSave& failed : record.Take()) {
        key += "\n" + failed.path;
        text += separator + QuotedFileName(failed.path) + " (" + FileNameAsText(failed.reason) + ")";
        separator = ", ";
    }
    if (FirstTime(key))
        SayReadRefusal(text + std::string(kGoesOn));
    return false;
}
