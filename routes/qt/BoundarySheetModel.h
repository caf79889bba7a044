#pragma once
// What the boundary property sheet shows and does, without widgets: the General page's fields
// and its name checks, the Marks and Grid Marks pages' rows, button and menu states, their
// Add, Properties, Remove and CSV listing, and the run of the sheet on a working copy that is
// given back only when the user confirms a boundary of at least 3 marks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "routes/Boundary.h"

class CBoundaryList;
class CDatum;

// The boundary mark sheet: true when the user confirmed the mark (edited in place).
using EditBoundaryMarkFn = std::function<bool(BoundaryMarkDef& mark, const CBoundary& boundary)>;

// The General page.
class BoundaryGeneralPageModel {
public:
    // Loads the fields from the boundary; `list` (may be null) is asked about names.
    BoundaryGeneralPageModel(const CBoundary& boundary, const CBoundaryList* list);

    // The name edit lost the focus with `text`: the text to show afterwards. An empty name is
    // warned about and stays; a name another boundary bears is refused with the starting name.
    std::string OnNameLeft(const std::string& text);
    // The colour combo chose a palette entry.
    void ChooseColourIndex(int index);
    // Writes the fields back (when the page is left).
    void Apply(CBoundary& boundary) const;

    const std::string& StartingName() const { return startingName_; }
    int ColourIndex() const { return colourIndex_; }
    std::uint32_t Colour() const { return colour_; }
    bool PatternEnabled() const { return filled; }

    std::string name;
    std::string description;
    bool filled = true;
    int fillStyle = 5;
    bool alarmOnEntry = true;
    bool logAisTargets = false;
    bool showLabel = false;

private:
    const CBoundaryList* list_;
    std::string startingName_;
    std::uint32_t colour_ = 0;
    int colourIndex_ = 0;
};

// The Marks page (latitudes and longitudes) and the Grid Marks page (eastings and northings).
class BoundaryMarksPageModel {
public:
    struct Buttons {
        bool properties = false;
        bool remove = false;
    };
    struct MenuItem {
        int id;  // 1 Add, 2 Properties, 3 Remove
        std::string text;
        bool enabled;
    };

    // `grid`: the Grid Marks page over `datum`. The first row is selected when there are marks.
    BoundaryMarksPageModel(CBoundary& boundary, bool grid, CDatum* datum, EditBoundaryMarkFn edit);

    std::vector<std::string> Columns() const;
    const std::string& BoundaryName() const { return boundary_.name; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<std::string>& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The four texts of mark i (1-based).
    std::vector<std::string> TextsOf(int i) const;
    void Refresh();

    void Select(std::vector<int> rows);
    const std::vector<int>& Selection() const { return selection_; }
    Buttons GetButtons() const;
    std::vector<MenuItem> ContextMenu() const;

    // Each returns true when the boundary changed.
    bool Add();
    bool Properties();
    bool Remove();

    // The CSV lines of the listing, from the rows' texts, closed back to the first line.
    std::vector<std::string> CsvLines() const;
    // "<Documents>/Boundary/<boundary name>.CSV", the name made one safe file-name component.
    std::string CsvPath() const;
    // Writes the listing and reports where it went (or that it could not be written).
    [[nodiscard]] bool WriteCsvListing() const;

private:
    CBoundary& boundary_;
    bool grid_;
    CDatum* datum_;
    EditBoundaryMarkFn edit_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> selection_;
};

// Shows the boundary in its sheet: `run` runs the sheet over the working copy, opening on
// page `firstPage` (0 General, 1 Marks), and gives the sheet's result (1 OK). With fewer than
// 3 marks the user is asked whether to add marks; yes runs the sheet again on the Marks page.
// 1 (IDOK) when the boundary was updated; otherwise the sheet's result or 2 (IDCANCEL), and
// the boundary unchanged.
int RunBoundarySheet(CBoundary& boundary, const std::function<int(CBoundary& working, int firstPage)>& run);

// The question asked when a confirmed boundary has fewer than 3 marks.
std::string TooFewMarksQuestion(const CBoundary& boundary);
