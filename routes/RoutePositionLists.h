#pragma once
// The loaded route position lists, in load order, and the list file "RPLs.FLS" in the
// settings folder that names them for the next start: a section line and one full path a line.

#include <memory>
#include <string>
#include <vector>

#include "routes/RoutePositionList.h"

class CRPLList : public std::vector<std::unique_ptr<CRPL>> {
public:
    static constexpr const char* kListFileName = "RPLs";
    static constexpr const char* kListFileExtension = "FLS";

    CRPLList() = default;
    // Saves the list file when the lists changed since the last save (a save tried counts:
    // its failure was said or listed by whoever asked for it). The owner saves at its close,
    // where a failure can still be said; this is for an owner that had none.
    ~CRPLList();
    CRPLList(const CRPLList&) = delete;
    CRPLList& operator=(const CRPLList&) = delete;

    void RemoveAll() { clear(); }

    // Reads every list the list file names. A named file that does not exist now (an
    // unplugged drive, a folder not mounted), or one refused for its size (said by the one
    // reader; the file is still there and may be brought back under its limit), stays named
    // in the list file for the next start; one that exists but is no route position list is
    // dropped. True when a list was loaded.
    bool Load();
    // Writes the paths of the loaded lists and of the lists kept for later. False when the
    // file could not be saved (the previous one is then untouched).
    [[nodiscard]] bool Save() const;

    // Reads the file and appends it; nothing when a loaded list has exactly this path
    // (letter case counts) or the file cannot be read. True when appended. `result` (when
    // given) says how the file's bytes came (Refused: the refusal has been said).
    bool AddFile(const std::string& path, WholeRead* result = nullptr);
    // The list with exactly this path, or null.
    CRPL* FindPath(const std::string& path) const;
    // Removes and deletes list i (0-based); false outside.
    bool RemoveAt(int i);

    // Paths named in the list file whose files were missing, or refused for their size, at
    // Load: kept in the list file for the next start.
    std::vector<std::string> missingPaths;

private:
    // The paths the list file was last written with, or tried to be.
    std::vector<std::string> Paths() const;
    mutable std::vector<std::string> lastSaved_;
    mutable bool saveTried_ = false;
};
