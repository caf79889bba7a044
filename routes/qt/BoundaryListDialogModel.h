#pragma once
// What the "Boundary List" window shows and does, without widgets: one row per boundary of the
// database (number, name, displayed, vessel alarm), the sort mode kept in the settings
// "BndyListDlg", the button and menu states for the selection, and Properties, Display, Add
// and Remove, each saving the database at once. The window only shows this.

#include <functional>
#include <string>
#include <vector>

#include "routes/ListWindowRows.h"

class CBoundary;
class CBoundaryList;

// The order of two boundary names in the list: default names BNDRY2 before BNDRY10 (the
// numbers after the first five characters decide when those are equal), other names by
// case-insensitive text, names beginning with a digit first and by their number. Names shorter
// than five characters are compared as they are (no reading past their end).
int CompareBoundaryNames(const std::string& a, const std::string& b);

class BoundaryListDialogModel {
public:
    static constexpr int kTemplateId = 501;
    static constexpr const char* kSettingsOwner = "BndyListDlg";
    // The boundary sheet: 1 (OK) when the user confirmed and the boundary was updated.
    using EditBoundaryFn = std::function<int(CBoundary& boundary)>;

    struct Buttons {
        bool properties = false;
        bool display = false;
        bool remove = false;
        std::string displayText = "Display";  // "Hide" for a displayed boundary
    };
    struct MenuItem {
        int id;  // 1 Properties, 2 Display, 3 Add, 4 Remove
        std::string text;
        bool enabled;
    };

    // The stored sort mode: -1 when the settings file does not exist, 0 when it has no line.
    static int ReadSortMode();
    // A write that fails is said once per file and run (CloseSettings).
    [[nodiscard]] static bool WriteSortMode(int mode);

    // Builds the rows, puts the arrow on the stored sort column, sorts and selects the first
    // row. `save` writes the database (CBoundaryList::Write without a path when empty).
    BoundaryListDialogModel(CBoundaryList& list, int sortMode, EditBoundaryFn edit,
                            std::function<int()> save = {});

    std::string Title() const;
    static std::vector<std::string> Columns();
    const ListWindowRows& Rows() const { return rows_; }
    int SortMode() const { return sortMode_; }
    // The 0-based column showing the arrow (-1 for none) and whether it points up.
    int ArrowColumn() const;
    bool ArrowAscending() const { return sortMode_ > 0; }

    void Select(std::vector<int> rows);
    Buttons GetButtons() const;
    std::vector<MenuItem> ContextMenu() const;
    bool IsRemoving() const { return removing_; }

    // A click on the header of 0-based column c: the same column again reverses the order.
    void OnColumnClick(int c);
    void Sort();

    // Each returns true when the database changed.
    bool Properties();
    bool ToggleDisplay();
    bool Add();
    bool Remove();
    // The window is closed with its close box: the sort mode is written.
    void Close();

private:
    void SetSortColumn(int c);
    std::vector<std::string> TextsOf(int position) const;
    void RefreshTexts();
    // The list's database written; a failure said by its file and why. The writer's result.
    int SaveSaying();

    CBoundaryList& list_;
    EditBoundaryFn edit_;
    std::function<int()> save_;
    ListWindowRows rows_;
    int sortMode_ = 0;
    bool arrowShown_ = false;
    bool removing_ = false;
};
