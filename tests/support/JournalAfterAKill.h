#pragma once
// For tests of an import journal an import killed in the middle left behind, and what happens to
// it before the next start: the journal damaged, or the data folder another.
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace quorl::test {

// The journal's state made one no import leaves ("Prepared" read as "Prepare?"), as a damaged
// disk may leave it; false when it says no "Prepared".
inline bool DamageJournalState(const std::string& journal)
{
    std::string bytes = ReadFileBytes(journal);
    const std::size_t state = bytes.find("Prepared");
    if (state == std::string::npos)
        return false;
    bytes.replace(state, 8, "Prepare?");
    return WriteFileBytes(journal, bytes);
}

// The data folder copied to `other` (made) without the files an import staged there: the
// user's databases on another disk, which becomes the data folder.
inline void CopyDataFolderWithoutStagedFiles(const std::string& folder, const std::string& other)
{
    std::filesystem::create_directories(other);
    std::filesystem::copy(folder, other, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(other))
        if (entry.path().extension() == ".importing")
            std::filesystem::remove(entry.path());
}

}  // namespace quorl::test
