/*
 * Keeps the current folio as a list in memory and writes the whole list to its file after each
 * change. The constructor takes the name from the settings and then loads the file which that name
 * leads to. SetName neither loads nor saves, so code that switches folios must call Load before
 * the next Add or Remove, or the old list is written under the new name.
 */
#include "charts/ChartFavourites.h"

#include "charts/NoticeFiles.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "platform/Files.h"
#include "foundation/SettingsSaves.h"

#include <algorithm>

std::string ChartFolioPath(const std::string& name)
{
    const std::string path =
        GetFoliosFolder() + platform::SafeFileNameComponent(name) + "." + kChartFolioExtension;
    // A file found under another letter case is used as it is; otherwise the path as built serves
    // for a later save.
    return platform::FindIgnoringCase(path).value_or(path);
}

CChartFavourites::CChartFavourites()
{
    CConfigFile file;
    if (file.OpenForRead(kChartFavouritesName)) {
        m_name = file.ReadText();
    } else {
        m_name = kChartFavouritesName;
    }
    Load();
}

CChartFavourites::~CChartFavourites() = default;

std::string CChartFavourites::FilePath() const { return ChartFolioPath(m_name); }

bool CChartFavourites::Contains(const std::string& number) const
{
    return std::find(begin(), end(), number) != end();
}

void CChartFavourites::Add(const std::string& number)
{
    if (Contains(number)) return;
    push_back(number);
    SayIfSettingsNotSaved("chart favourites", [&] { return Save(); });
}

bool CChartFavourites::Remove(const std::string& number)
{
    const auto it = std::find(begin(), end(), number);
    if (it == end()) return false;
    erase(it);
    // The result tells only that the number was in the list; a failed save does not change it or
    // bring the number back.
    SayIfSettingsNotSaved("chart favourites", [&] { return Save(); });
    return true;
}

bool CChartFavourites::Save()
{
    std::string bytes;
    for (const std::string& number : *this) bytes += number + "\n";
    return MayWriteOver(FilePath(), CConfigFile::kMostSettingsBytes, kSettingsFile) &&
           platform::SaveFileAtomically(FilePath(), bytes);
}

bool CChartFavourites::Load()
{
    clear();
    std::string bytes;
    if (!ReadWholeFile(FilePath(), bytes, CConfigFile::kMostSettingsBytes, kSettingsFile)) return false;
    // A line keeps everything but its LF, as files written by earlier versions are read.
    std::size_t start = 0;
    // "1\n2" gives two numbers and "1\n" just one, as a final LF starts no further line. A blank
    // line in between becomes an empty entry.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

bool CChartFavourites::SaveSettings()
{
    CConfigFile file;
    if (!file.OpenForWrite(kChartFavouritesName)) return false;
    file.WriteText(kChartFavouritesName, m_name);
    return file.Close();
}
