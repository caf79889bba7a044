#pragma once
// Writing zip archives through minizip: the snapshot recorder packs each day's screen
// snapshots into one archive.
//
// An archive is built under a temporary name beside it and takes its place when closed, so a
// crash or a full disk half-way through never spoils the archive that was there (appending
// starts from a copy of it).

#include <set>
#include <string>
#include <utility>

#include <sys/types.h>

#include "foundation/StagedFile.h"

class CZipper {
public:
    CZipper() = default;
    // Opens the archive when a path is given.
    explicit CZipper(const std::string& archivePath, bool append = false,
                     const std::string& rootFolder = {});
    virtual ~CZipper();
    CZipper(const CZipper&) = delete;
    CZipper& operator=(const CZipper&) = delete;

    // Opens a new archive at the path (replacing any file there when it is closed), or with
    // `append` an existing archive whose entries stay and after which new entries go (a missing
    // archive is simply created). Names inside the archive are made relative to the root folder:
    // the archive's own folder unless one is given. True when open.
    bool OpenZip(const std::string& archivePath, bool append = false,
                 const std::string& rootFolder = {});
    // Writes the central directory and puts the archive in place. True when that worked, or
    // when nothing was open.
    bool CloseZip();
    bool IsOpen() const { return archive_ != nullptr; }

    // Adds one file as a deflated entry dated with its last-write time. A relative path is
    // taken below the root folder and keeps its folders inside the archive; an absolute one
    // must lie below the root folder. With `ignorePath` the entry is the file name alone.
    // Only a regular file is added, never through a symbolic link at its name, and each file
    // once per opening (a second name for it, a hard link included, is refused). A file
    // reached through the root folder must resolve inside it.
    // False when the path is refused (a ".." part without `ignorePath`, an absolute path
    // outside the root folder, a NUL byte, a link, a file already added), the file cannot be
    // read whole, or the archive cannot be written.
    bool AddFileToZip(const std::string& path, bool ignorePath = false);

private:
    void* archive_ = nullptr;  // minizip's zipFile
    std::string rootFolder_;   // ends with '/'
    std::set<std::pair<dev_t, ino_t>> added_;  // the files added since the opening
    CStagedFile staged_;
};

// Packs every file of `folder` (ending with '/') whose name matches `pattern` ("*.bmp"; letter
// case ignored, as the recorder's ".BMP" files must match) into the archive "<name>.zip" in
// that folder, appending to it when it exists. With `deleteAdded` each file that went into the
// archive is deleted, once the archive has been written. False when nothing matches (no
// archive is made) or the archive cannot be written.
bool ZipMatchingFiles(const std::string& folder, const std::string& archiveName,
                      const std::string& pattern, bool deleteAdded);
