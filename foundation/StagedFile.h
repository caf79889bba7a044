#pragma once
// A file that is built under a temporary name beside its target and takes the target's place
// only when it is complete, for writers that need a path of their own to write to (zlib's
// gzip files, minizip's archives). A crash or failure half-way leaves the previous file whole.

#include <string>

class CStagedFile {
public:
    CStagedFile() = default;
    ~CStagedFile() { Discard(); }
    CStagedFile(const CStagedFile&) = delete;
    CStagedFile& operator=(const CStagedFile&) = delete;

    // Creates the temporary file beside `target` (beside the file it names when `target` is a
    // symbolic link), empty, or as a copy of the existing target when `copyExisting` is set,
    // with the permissions of the existing target. Leftovers of killed saves of the target are
    // removed first. False when it cannot be created.
    bool Begin(const std::string& target, bool copyExisting);

    bool IsActive() const { return !temp_.empty(); }
    const std::string& TempPath() const { return temp_; }
    const std::string& Target() const { return target_; }

    // Flushes the temporary file to disk and renames it over the target. False (and the
    // temporary file removed) when that fails.
    bool Commit();

    // Removes the temporary file; the target stays as it was.
    void Discard();

private:
    void ReleaseLock();

    std::string target_;
    std::string temp_;
    int lockFd_ = -1;  // open on the temporary file, holding its lock, until commit or discard
};
