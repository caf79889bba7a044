/*
 * Adds paths to a file list once each and writes the list to its settings file; the member forms
 * hand themselves to the static ones, so both follow the same rules.
 */
#include "libs/tessaly/LibraryFileList.h"

#include "foundation/ConfigFile.h"

namespace tessaly {

int CFileList::AddPath(std::string_view path)
{
    return AddPathTo(*this, path);
}

SaveOutcome CFileList::Save() const
{
    return SaveList(*this);
}

int CFileList::AddPathTo(::CFileList& list, std::string_view path)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == path)
            return static_cast<int>(i);
    }
    list.push_back(std::string(path));
    // Reached only for a new path: finding an equal entry leaves the current folder alone.
    list.folder = list.GetFolderOfEntry(list.size() - 1);
    return static_cast<int>(list.size() - 1);
}

SaveOutcome CFileList::SaveList(const ::CFileList& list)
{
    CConfigFile file;
    if (!file.OpenForWrite(list.name, "FLS"))
        return SaveOutcome::kFailed;
    file.WriteSection(list.name, list);
    return file.Save();
}

}  // namespace tessaly
