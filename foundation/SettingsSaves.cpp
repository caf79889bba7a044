#include "foundation/SettingsSaves.h"

#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"

#include <mutex>
#include <set>
#include <string>

void CloseSettings(CConfigFile& file)
{
    const std::string path = file.GetFilePath();
    if (file.Save() != SaveOutcome::kFailed)
        return;
    static std::mutex lock;
    static std::set<std::string> said;
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (!said.insert(path).second)
            return;
    }
    SayReadRefusal("The settings file \"" + path +
                   "\" could not be saved: the program goes on with these settings until it closes, and "
                   "the next start reads the file as it was.");
}
