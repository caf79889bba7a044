/*
 * Moves delivered overlay files into the overlays folder in three steps per file: a bounded read,
 * an atomic save, then the delete of the source. InstallOverlayFiles takes both folders as
 * arguments and only fills in a result, so it can run on any pair of folders. InstallOverlays
 * supplies the program's own folders and turns the failed paths into boxes.
 */
#include "outside/overlays/InstallOverlays.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "overlays/OverlayFile.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

bool HasOverlayExtension(const fs::path& path)
{
    std::string ext = path.extension().string();
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // bytes above 127 are where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == ".OVL";
}

}  // namespace

OverlayInstallResult InstallOverlayFiles(const std::string& sourceFolder, const std::string& overlaysFolder)
{
    OverlayInstallResult result;
    std::error_code ec;
    if (sourceFolder.empty() || overlaysFolder.empty() || !fs::is_directory(sourceFolder, ec))
        return result;
    // The names are gathered before any file is moved, so the deletes below cannot disturb the
    // directory iteration. Sorting them gives a fixed order, which the iterator does not promise.
    std::vector<fs::path> sources;
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceFolder, ec)) {
        std::error_code typeError;
        // Links are not followed: only plain files delivered into the folder are installed.
        if (entry.is_symlink(typeError) || !entry.is_regular_file(typeError) || !HasOverlayExtension(entry.path()))
            continue;
        sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        const std::string target =
            (fs::path(overlaysFolder) / platform::SafeFileNameComponent(source.filename().string())).string();
        std::string bytes;
        const WholeRead read =
            ReadWholeFileWithin(source.string(), COverlayFileReader::kMostBytes, COverlayFileReader::kKind, bytes);
        if (read == WholeRead::Refused) {
            result.refused.push_back(source.string());  // said by its name; left where it was
            continue;
        }
        if (read != WholeRead::Read || !platform::SaveFileAtomically(target, bytes)) {
            result.failed.push_back(source.string());
            continue;
        }
        fs::remove(source, ec);
        result.installed.push_back(target);
    }
    return result;
}

std::string OverlayInstallFolder()
{
    const std::string folder = GetOverlaysFolder();
    // An empty folder must stay empty: joined with "Install" it would name a folder relative to
    // the current directory.
    return folder.empty() ? std::string() : (fs::path(folder) / "Install").string();
}

int InstallOverlays(QWidget* parent)
{
    const std::string source = OverlayInstallFolder();
    if (source.empty())
        return 0;
    const OverlayInstallResult result = InstallOverlayFiles(source, GetOverlaysFolder());
    for (const std::string& path : result.failed)
        ErrorMessage("The overlay file could not be installed:\n" + path, parent);
    return static_cast<int>(result.installed.size());
}
