#include "libs/tessaly/LibraryFileList.h"

#include "foundation/ConfigFile.h"

namespace tessaly {

int CFileList::AddPath(std::string_view path)
{
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i] == path)
            return static_cast<int>(i);
    }
    push_back(std::string(path));
    folder = GetFolderOfEntry(size() - 1);
    return static_cast<int>(size() - 1);
}

bool CFileList::Save() const
{
    CConfigFile file;
    if (!file.OpenForWrite(name, "FLS"))
        return false;
    file.WriteSection(name, *this);
    return file.Close();
}

}  // namespace tessaly
