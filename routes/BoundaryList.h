#pragma once
// The program's boundary database: an ordered list of owned boundaries addressed by 1-based
// index (outside 1..count nothing), the name of its database file and the boundary whose mark
// the chart view's move tool is dragging.

#include <memory>
#include <string>
#include <vector>

#include "routes/ListDepartures.h"
#include "routes/Boundary.h"

class CBoundaryList {
public:
    CBoundaryList() = default;
    virtual ~CBoundaryList() = default;
    CBoundaryList(const CBoundaryList&) = delete;
    CBoundaryList& operator=(const CBoundaryList&) = delete;

    int GetCount() const { return count; }
    CBoundary* GetAt(int i) const;
    // Appends a copy. 1, or -1 when memory runs out.
    int Add(const CBoundary& boundary);
    // Appends a boundary the caller made (the file reader), without copying its marks. 1, or
    // -1 when memory runs out (nothing appended).
    int Append(std::unique_ptr<CBoundary> boundary);
    // Deletes boundary i; "BNDRY<digit>..." names from i on become "BNDRY<their position>".
    // 0 outside 1..count.
    int RemoveAt(int i);
    void RemoveAll();
    bool HasName(const std::string& text) const;
    // "BNDRY<n>" from count + 1 upward, the first no boundary bears ("BNDRY1" when empty).
    void MakeDefaultBoundaryName(std::string& out) const;
    // The first position among the boundaries that contain the position, 0 none.
    int FindContaining(const tagXY& position) const;

    // With a path: the text import or export of that file. Without: the binary database
    // "<folder><name>.BDY"; nothing and 0 without a name. Results of CBoundaryFile.
    int Read(const char* path = nullptr);
    [[nodiscard]] int Write(const char* path = nullptr) const;
    // "File Name" of the settings "Boundary File": true when they were read; false (and an
    // empty name) when they cannot be opened.
    bool ReadFileName();
    // Sets the name; an empty name removes the settings file, any other is written to it.
    void SetFileName(const std::string& fileName);
    std::string GetDatabasePath() const;
    // One "<output folder><list name>_<boundary name>.CSV" per boundary, each name made a safe
    // file-name component so that no name can write outside the output folder. Gives the
    // number of files written (a file that cannot be written is skipped); 0 for an empty list.
    // A file past the CSV limit is refused and said by its name (SaveCsvFile); `refused` (when
    // given) counts those, so that the message that reports the rest, the user interface's,
    // does not say them again.
    [[nodiscard]] int ExportCsv(std::vector<std::string>* paths = nullptr, int* refused = nullptr) const;

    // The handler told of every object before it leaves the list (ListDepartures.h): by the
    // removals above and by ReplaceAll. Empty for none.
    void SetDepartureHandler(DepartureHandler handler) { departureHandler_ = std::move(handler); }
    // The items of `fresh` (a database read or built aside) take the place of every item; the
    // active and edited indices become -1. The name stays: the caller sets it.
    void ReplaceAll(CBoundaryList&& fresh);

    int editIndex = -1;
    int count = 0;
    std::string name;

    // The items, to read: they are added and removed only through the operations above, so that
    // every item freed is named to the departure handler first.
    const std::vector<std::unique_ptr<CBoundary>>& Items() const { return items; }

private:
    std::vector<std::unique_ptr<CBoundary>> items;
    DepartureHandler departureHandler_;
};

// "BDB<n>": the first free title of the ".BDY" files of the boundaries folder.
void MakeBoundaryDatabaseName(std::string& out);
void SetBoundaryFolder(const std::string& folder);
std::string GetBoundaryFolder();

// The program's one boundary database.
CBoundaryList& GetBoundaryList();
