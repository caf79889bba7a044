#pragma once
// What the folio chooser offers and does, without a window: the folio files of the folios
// folder sorted by name, choosing one as the current folio, starting a new one, deleting and
// renaming files. The dialog only shows this and asks for names.

#include <string>
#include <vector>

class CChartFavourites;

class CChartFolioChoice {
public:
    explicit CChartFolioChoice(CChartFavourites& favourites);

    // Lists the "*.CFF" files (any letter case) of the folios folder, sorted by name ignoring
    // case, the order the list shows.
    void Scan();
    const std::vector<std::string>& Names() const { return m_names; }
    const std::vector<std::string>& Paths() const { return m_paths; }
    // The entry named like the current folio (letter case counts), else the first; -1 when
    // there is none.
    int InitialSelection() const;

    // The entry becomes the current folio and is read; false for no entry (the dialog then ends
    // as cancelled).
    bool Choose(int index);
    // A new folio of that name becomes current (empty until a chart is added); false for an
    // empty name.
    bool StartNew(const std::string& name);
    // Deletes the entry's file and drops the entry; when it was the current folio, the
    // favourites keep its name but no longer its charts.
    // False for no entry or when the file could not be deleted (the entry is dropped all the
    // same, as it names nothing usable).
    bool Delete(int index);
    // Renames the entry's file to the new name (same folder and extension) and the entry with
    // it. A name that another folio already uses is refused (false), so no folio is ever
    // overwritten. When the entry is the current folio, the current folio follows the new name.
    bool Rename(int index, const std::string& newName);

private:
    CChartFavourites& m_favourites;
    std::vector<std::string> m_names;
    std::vector<std::string> m_paths;
};
