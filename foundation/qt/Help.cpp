#include "foundation/qt/Help.h"

#include "foundation/DataFolders.h"
#include "foundation/VersionInfo.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"

#include <QDesktopServices>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

bool HasExtension(const std::filesystem::path& file, std::string_view extension)
{
    std::string have = file.extension().string();
    if (have.size() != extension.size() + 1)
        return false;
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(have[i + 1])) != extension[i])
            return false;
    return true;
}

// The first file of the folder with the extension (any letter case), in name order so the
// choice does not depend on the order of the folder's entries.
std::optional<std::string> FirstWithExtension(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && HasExtension(entry.path(), extension))
            found.push_back(entry.path().string());
    if (found.empty())
        return std::nullopt;
    return *std::min_element(found.begin(), found.end());
}

bool NotFound()
{
    UserMessage("Help File Not Found");
    return false;
}

}  // namespace

bool ShowHelpContentsIn(const std::string& folder, const char* name,
                        const std::function<bool(const QUrl&)>& open)
{
    if (folder.empty())
        return NotFound();
    auto openFile = [&](const std::string& path) { return open(QUrl::fromLocalFile(QString::fromStdString(path))); };

    std::optional<std::string> chm;
    if (name && *name)
        chm = platform::FindIgnoringCase(folder + platform::SafeFileNameComponent(name) + ".CHM");
    else
        chm = FirstWithExtension(folder, "CHM");
    if (chm && openFile(*chm))
        return true;
    if (auto hlp = FirstWithExtension(folder, "HLP"); hlp && openFile(*hlp))
        return true;
    return NotFound();
}

bool ShowHelpContents(const char* name)
{
    return ShowHelpContentsIn(GetProgramFolder(), name, [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

namespace {

std::function<bool(const QUrl&)>& HelpOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

}  // namespace

void SetHelpOpener(std::function<bool(const QUrl&)> open)
{
    HelpOpener() = std::move(open);
}

bool ShowProgramHelpIn(const std::vector<std::string>& folders, const char* name,
                       const std::function<bool(const QUrl&)>& open)
{
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        if (auto page = platform::FindIgnoringCase(folder + "Help/index.html"))
            return open(QUrl::fromLocalFile(QString::fromStdString(*page)));
    }
    return ShowHelpContentsIn(folders.empty() ? std::string() : folders.back(), name, open);
}

bool ShowProgramHelp(const char* name)
{
    std::vector<std::string> folders;
    std::string data;
    if (DataFolderExists(kMyDataFolder) && FindDataFolder(data, kMyDataFolder)) folders.push_back(data);
    folders.push_back(GetProgramFolder());
    const auto& opener = HelpOpener();
    return ShowProgramHelpIn(folders, name,
                             opener ? opener : [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}
