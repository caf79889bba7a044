#pragma once
// One chart's folder, opened once for all the lookups the catalogue load makes in it: the
// folder is listed in one pass and every name is then found in that listing, as written or,
// as Windows media may hold it, in another letter case. Files are opened and dated relative to
// the open folder, so no lookup walks the whole path again.

#include "foundation/FileReadLimit.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace duzoduzoz {

class ChartFolder {
public:
    // Opens `folder`, taken relative to the open folder `base` (AT_FDCWD: the working folder;
    // an absolute `folder` ignores it). A folder that cannot be opened holds nothing. Its files
    // are named by `shownAs` (the folder's full path; empty: `folder`) when a read is said.
    ChartFolder(int base, const std::string& folder, const std::string& shownAs = {});
    ~ChartFolder();
    ChartFolder(const ChartFolder&) = delete;
    ChartFolder& operator=(const ChartFolder&) = delete;

    // The name under which the folder holds `name`: `name` itself when it is there, else the
    // first entry in listing order that matches it ignoring letter case; empty when none does.
    // When the folder may be searched but not listed, only `name` as written is found.
    std::string Find(const std::string& name) const;
    // Reads the start of the file `name` (as Find gives it) up to and including its `lines`-th
    // line feed, or all of a shorter file; later bytes may follow. The file is opened through
    // the one reader: one past `mostBytes` is Refused unread (said once by its name and kind),
    // and the read stops there too for a file that grows meanwhile. Missing when it cannot be
    // opened; a read error keeps what was read before it.
    WholeRead ReadLines(const std::string& name, int lines, std::uint64_t mostBytes, const FileKind& kind,
                        std::string& bytes) const;
    // The last-write time of the file `name` (links followed); false when it has none.
    bool LastWrite(const std::string& name, std::time_t& when) const;

private:
    bool List();
    int fd_ = -1;
    std::string shown_;  // ends with '/'
    bool listed_ = false;
    std::vector<std::string> names_;  // in listing order
    std::vector<unsigned> sorted_;    // positions in names_, in name order
    // The names in capitals with their positions, in that order; made when first needed.
    mutable std::vector<std::pair<std::string, unsigned>> upper_;
};

}  // namespace duzoduzoz
