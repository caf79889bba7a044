#pragma once
// The library's list of data files: the shared list (paths, current folder, name, kept in the
// settings file "<name>.FLS") with the two operations the library adds.

#include <string>
#include <string_view>

#include "foundation/FileList.h"
#include "foundation/FileReadLimit.h"

namespace tessaly {

class CFileList : public ::CFileList {
public:
    // The index of the path: that of an equal entry (exact comparison), else of the path
    // appended, whose folder becomes the current folder.
    int AddPath(std::string_view path);
    // Writes "[<name>]" and every path, one a line, to the list's settings file; the previous
    // file stays unless it is written.
    SaveOutcome Save() const;

    // The same two on any of the program's file lists (the host's KML overlay list).
    static int AddPathTo(::CFileList& list, std::string_view path);
    static SaveOutcome SaveList(const ::CFileList& list);
};

}  // namespace tessaly
