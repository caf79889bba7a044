/*
 * Presents a boundary list as a sortable four-column table and carries the user's edits back to
 * the list and its save. Each table object stands for the boundary at the same zero-based position
 * in the list, while a row is only where sorting currently shows it, so actions go from selected
 * rows to objects to list entries. Every edit updates the list first, then the affected texts,
 * then saves. The sort mode packs column and direction into one signed number, which is read and
 * written separately from the boundaries.
 */
#include "routes/qt/BoundaryListDialogModel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/Utf8Text.h"
#include "outside/notifex/Notifex.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseSaves.h"

namespace {

// Callers subtract in long long, so the difference of two extreme ints can't overflow before its
// sign is taken.
int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

bool StartsWithDigit(const std::string& s) { return !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])); }

// Compares byte by byte after lowering case; when one text is a prefix of the other, the shorter
// sorts first. The unsigned char casts matter because tolower is undefined for negative values
// other than EOF.
int CompareIgnoringCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

// Text that ends before the offset, or has no number there, counts as 0.
int NumberAfter(const std::string& s, std::size_t from) { return from < s.size() ? std::atoi(s.c_str() + from) : 0; }

}  // namespace

// Names starting with a digit sort before all others and compare by that leading number, so "9
// East" precedes "10 West".
int CompareBoundaryNames(const std::string& a, const std::string& b)
{
    if (!StartsWithDigit(a)) {
        if (StartsWithDigit(b))
            return 1;
        // Names sharing their first five characters, case included, are ordered by the number that
        // follows: "Area 9" precedes "Area 10", as 9 < 10. Otherwise the whole names are compared
        // without regard to case.
        if (a.compare(0, 5, b, 0, 5) != 0)
            return CompareIgnoringCase(a, b);
        return Sign(static_cast<long long>(NumberAfter(a, 5)) - NumberAfter(b, 5));
    }
    if (!StartsWithDigit(b))
        return -1;
    return Sign(static_cast<long long>(std::atoi(a.c_str())) - std::atoi(b.c_str()));
}

int BoundaryListDialogModel::ReadSortMode()
{
    // The -1 returned when the settings can't be opened is itself a usable mode: the number
    // column, descending.
    CConfigFile file;
    if (!file.OpenForRead(kSettingsOwner))
        return -1;
    return file.ReadInt(0);
}

bool BoundaryListDialogModel::WriteSortMode(int mode)
{
    CConfigFile file;
    if (!OpenSettings(file, kSettingsOwner))
        return false;
    file.WriteInt("Sort Mode", mode);
    return CloseSettings(file);
}

BoundaryListDialogModel::BoundaryListDialogModel(CBoundaryList& list, int sortMode, EditBoundaryFn edit,
                                                 std::function<int()> save)
    : list_(list), edit_(std::move(edit)), save_(std::move(save)), sortMode_(sortMode)
{
    // The order matters: rows must exist before they get texts, and sorting compares those texts.
    rows_.Reset(list_.GetCount());
    RefreshTexts();
    SetSortColumn(std::abs(sortMode_) - 1);
    Sort();
    if (rows_.RowCount() > 0)
        rows_.Select({0});
}

std::string BoundaryListDialogModel::Title() const { return "Boundary Database - " + FileNameAsText(list_.name); }

std::vector<std::string> BoundaryListDialogModel::Columns() { return {"No.", "Name", "Display", "Vessel Alarm"}; }

// Mode -3 gives column 2, the same as mode 3, since the sign holds only the direction. Mode 0 or a
// magnitude above 4 gives -1, no column.
int BoundaryListDialogModel::ArrowColumn() const
{
    const int c = std::abs(sortMode_) - 1;
    return c >= 0 && c < 4 ? c : -1;
}

std::vector<std::string> BoundaryListDialogModel::TextsOf(int position) const
{
    // Positions here count from 0 but the list counts from 1, hence the + 1 at each list access.
    const CBoundary* b = list_.GetAt(position + 1);
    if (!b)
        return {FiveDigitNumber(position + 1), "", "", ""};
    return {FiveDigitNumber(position + 1), b->name, b->display ? "Yes" : "No",
            b->alarmOnEntry ? "On Entry" : "On Exit"};
}

void BoundaryListDialogModel::RefreshTexts()
{
    for (int p = 0; p < list_.GetCount(); ++p)
        rows_.SetTexts(p, TextsOf(p));
}

void BoundaryListDialogModel::SetSortColumn(int c)
{
    // The first call (opening) keeps the stored mode; later ones reverse the same column or
    // sort a new one ascending.
    if (arrowShown_)
        sortMode_ = std::abs(sortMode_) == c + 1 ? -sortMode_ : c + 1;
    arrowShown_ = true;
}

void BoundaryListDialogModel::OnColumnClick(int c)
{
    SetSortColumn(c);
    Sort();
}

void BoundaryListDialogModel::Sort()
{
    // The magnitude is the column plus one, so the text is fetched from column - 1 while the cases
    // below use the magnitude.
    const int column = std::abs(sortMode_);
    const int direction = sortMode_ > 0 ? 1 : -1;
    rows_.Sort([&](int a, int b) {
        const std::string& ta = rows_.ObjectText(a, column - 1);
        const std::string& tb = rows_.ObjectText(b, column - 1);
        int result = 0;
        switch (column) {
        case 1: result = Sign(static_cast<long long>(std::atoi(ta.c_str())) - std::atoi(tb.c_str())); break;
        case 2: result = CompareBoundaryNames(ta, tb); break;
        case 3:
        // Plain text order: ascending puts "No" before "Yes" and "On Entry" before "On Exit".
        case 4: result = Sign(std::strcmp(ta.c_str(), tb.c_str())); break;
        default: return 0;
        }
        // Negating the result reverses the order and leaves ties at 0.
        return result * direction;
    });
}

void BoundaryListDialogModel::Select(std::vector<int> rows)
{
    // Selection changes arriving while Remove is at work are dropped, because rows and list are
    // then briefly out of step.
    if (removing_)
        return;
    rows_.Select(std::move(rows));
}

BoundaryListDialogModel::Buttons BoundaryListDialogModel::GetButtons() const
{
    Buttons b;
    const int n = rows_.SelectedCount();
    if (n == 1) {
        b.properties = b.display = b.remove = true;
        // The button names the action, so a boundary now shown offers "Hide".
        const CBoundary* boundary = list_.GetAt(rows_.SelectedObjects()[0] + 1);
        b.displayText = boundary && boundary->display ? "Hide" : "Display";
    } else if (n > 1) {
        b.remove = true;
    }
    return b;
}

std::vector<BoundaryListDialogModel::MenuItem> BoundaryListDialogModel::ContextMenu() const
{
    const Buttons b = GetButtons();
    const bool one = rows_.SelectedCount() == 1;
    return {{1, "Properties", b.properties},
            {2, one ? b.displayText : "Display", b.display},
            {3, "Add", true},
            {4, "Remove", b.remove}};
}

// A save that fails is said here, by the file and why; the edit stays in the list for this run.
int BoundaryListDialogModel::SaveSaying()
{
    // A save function given at construction replaces the list's own write.
    return WriteChangedDatabaseWith(list_, [this] { return save_ ? save_() : list_.Write(); });
}

bool BoundaryListDialogModel::Properties()
{
    if (rows_.SelectedCount() != 1 || !edit_)
        return false;
    const int position = rows_.SelectedObjects()[0];
    CBoundary* boundary = list_.GetAt(position + 1);
    // The editor works directly on the list's boundary; a result other than 1 skips the refresh
    // and the save.
    if (!boundary || edit_(*boundary) != 1)
        return false;
    rows_.SetTexts(position, TextsOf(position));
    // The edit may have changed the text being sorted on, so the row may move.
    Sort();
    SaveSaying();
    return true;
}

bool BoundaryListDialogModel::ToggleDisplay()
{
    if (rows_.SelectedCount() != 1)
        return false;
    const int position = rows_.SelectedObjects()[0];
    CBoundary* boundary = list_.GetAt(position + 1);
    if (!boundary)
        return false;
    boundary->SetDisplay(!boundary->display);
    rows_.SetTexts(position, TextsOf(position));
    SaveSaying();
    // Only the Display column's order depends on this flag.
    if (std::abs(sortMode_) == 3)
        Sort();
    return true;
}

bool BoundaryListDialogModel::Add()
{
    if (!edit_)
        return false;
    // Edited as a local copy, so cancelling leaves the list untouched.
    CBoundary boundary;
    list_.MakeDefaultBoundaryName(boundary.name);
    if (edit_(boundary) != 1)
        return false;
    if (list_.Add(boundary) != 1) {
        ErrorMessage("Failed to add mark to boundary.");
        return false;
    }
    // The new boundary is taken as the list's last, and the appended object gets the same
    // position, keeping the two aligned.
    const int position = list_.GetCount() - 1;
    rows_.AppendObject(TextsOf(position));
    SaveSaying();
    return true;
}

bool BoundaryListDialogModel::Remove()
{
    // Kept from before the removal, since the first selected row decides what is selected
    // afterwards.
    const std::vector<int> selectedRows = rows_.Selection();
    if (selectedRows.empty())
        return false;
    std::vector<int> objects = rows_.SelectedObjects();
    std::string question;
    if (objects.size() == 1) {
        const CBoundary* b = list_.GetAt(objects[0] + 1);
        question = "Are you sure you want to remove the boundary - \"" + (b ? b->name : std::string()) + "\"?";
    } else {
        question = "Are you sure you want to remove the selected boundaries?";
    }
    if (GetYN(question) != notifex::kYes)
        return false;

    removing_ = true;
    // The objects shown in the selected rows, from the last in the list to the first, so each
    // removal leaves the positions of those still to go unchanged.
    std::sort(objects.begin(), objects.end(), std::greater<int>());
    bool failed = false;
    bool removedAny = false;
    for (int position : objects) {
        if (list_.RemoveAt(position + 1) != 1) {
            failed = true;
            continue;
        }
        // Dropped only once the list has dropped its boundary; a failed removal keeps its row, so
        // objects still match list positions.
        rows_.RemoveObject(position);
        removedAny = true;
    }
    // Removal renames default-named boundaries after the removed ones, so every text is
    // shown again, numbers and names alike.
    RefreshTexts();
    if (removedAny)
        SaveSaying();
    removing_ = false;

    if (rows_.RowCount() > 0) {
        const int first = selectedRows.front();
        // Selects the row above the first removed one, kept within the rows left: removing rows 3
        // and 4 of five selects row 2, and removing row 0 selects the new row 0.
        const int row = std::min(std::max(first - 1, 0), rows_.RowCount() - 1);
        rows_.Select({row});
    } else {
        rows_.Select({});
    }
    if (failed)
        ErrorMessage(objects.size() == 1 ? "Failed to remove boundary." : "Some boundaries could not be removed.");
    return removedAny;
}

void BoundaryListDialogModel::Close()
{
    static_cast<void>(WriteSortMode(sortMode_));  // a failure is said by the save
}
