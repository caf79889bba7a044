/*
 * Keeps the state behind the pages of the boundary sheet and runs the sheet on a copy of the
 * boundary. The general page model holds its own fields, which reach the boundary only through
 * Apply, while the marks page model changes the boundary it was given at once. Cancelling
 * therefore loses nothing only because that boundary is the working copy made by RunBoundarySheet.
 * The marks model also keeps rows of text built from the marks: row r shows mark r + 1, and
 * Refresh must follow a change in the number of marks before rows or selection are used again.
 */
#include "routes/qt/BoundarySheetModel.h"
#include "foundation/CsvFileLimit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/DataFolders.h"
#include "foundation/DisplayMode.h"
#include "foundation/ProgramOptions.h"
#include "geodesy/Datum.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "routes/BoundaryList.h"
#include "routes/ListWindowRows.h"

namespace {
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

std::string Format3(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}
}  // namespace

// ---- General page ----

BoundaryGeneralPageModel::BoundaryGeneralPageModel(const CBoundary& boundary, const CBoundaryList* list)
    : name(boundary.name),
      description(boundary.description),
      filled(boundary.filled),
      fillStyle(boundary.fillStyle),
      alarmOnEntry(boundary.alarmOnEntry),
      logAisTargets(boundary.logAisTargets),
      showLabel(boundary.IsLabelShown()),
      list_(list),
      startingName_(boundary.name),
      colour_(boundary.colour),
      colourIndex_(GetStandardColourIndex(boundary.colour))
{
}

// Only gives back the text to show and leaves the name field alone, so the caller has to store the
// result before Apply.
std::string BoundaryGeneralPageModel::OnNameLeft(const std::string& text)
{
    if (text.empty()) {
        WarningMessage("You must specify a boundary name.");
        return text;
    }
    // The starting name is let through before the list is asked, because the list can hold this
    // same boundary under it. Without a list no duplicate is looked for.
    if (text != startingName_ && list_ && list_->HasName(text)) {
        WarningMessage("A boundary with this name already exists\nPlease specify a different name.");
        return startingName_;
    }
    return text;
}

// Index and colour are set together so that the combo and the value written by Apply agree.
void BoundaryGeneralPageModel::ChooseColourIndex(int index)
{
    colourIndex_ = index;
    colour_ = GetStandardColour(index);
}

void BoundaryGeneralPageModel::Apply(CBoundary& boundary) const
{
    boundary.fillStyle = fillStyle;
    // A colour outside the palette (from an imported file) stays as it is until the user
    // chooses one of the palette.
    boundary.colour = colour_;
    boundary.filled = filled;
    // These settings go through setters because more than a plain store can be involved: switching
    // the entry alarm off here is expected to leave vesselAlarmRaised at 0.
    boundary.SetAlarmOnEntry(alarmOnEntry);
    boundary.SetLogAisTargets(logAisTargets);
    boundary.SetShowLabel(showLabel);
    boundary.name = name;
    boundary.description = description;
}

// ---- Mark pages ----

BoundaryMarksPageModel::BoundaryMarksPageModel(CBoundary& boundary, bool grid, CDatum* datum, EditBoundaryMarkFn edit)
    : boundary_(boundary), grid_(grid), datum_(datum), edit_(std::move(edit))
{
    // The rows must exist before the first one can be selected.
    Refresh();
    if (!rows_.empty())
        selection_ = {0};
}

std::vector<std::string> BoundaryMarksPageModel::Columns() const
{
    if (grid_)
        return {"No.", "Name", "Easting", "Northing"};
    return {"No.", "Name", "Latitude", "Longitude"};
}

std::vector<std::string> BoundaryMarksPageModel::TextsOf(int i) const
{
    // An index without a mark still gives four texts, so callers can read all the columns.
    const BoundaryMarkDef* mark = boundary_.GetMark(i);
    if (!mark)
        return {FiveDigitNumber(i), "", "", ""};
    if (grid_) {
        const tagXY g = GetGridFromGeog(mark->position.x, mark->position.y, datum_);
        return {FiveDigitNumber(i), mark->name, Format3(g.x), Format3(g.y)};
    }
    const int style = GetGeographicalsPreference();
    // The position holds longitude in x and latitude in y, so y comes first to match the column
    // order.
    return {FiveDigitNumber(i), mark->name, FormatAngle(mark->position.y, 5, style),
            FormatAngle(mark->position.x, 6, style)};
}

// Rebuilds all rows and drops selected rows past the new end. Kept indexes are not moved along
// with their marks, so after a removal the same index can mean another mark.
void BoundaryMarksPageModel::Refresh()
{
    rows_.clear();
    for (int i = 1; i <= boundary_.GetMarkCount(); ++i)
        rows_.push_back(TextsOf(i));
    std::vector<int> kept;
    for (int r : selection_)
        if (r < RowCount())
            kept.push_back(r);
    selection_ = std::move(kept);
}

void BoundaryMarksPageModel::Select(std::vector<int> rows)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= RowCount(); }),
               rows.end());
    // Sorting brings duplicates together for unique, and Remove relies on the ascending order.
    // With 4 rows, {3, 0, 3, 9} becomes {0, 3}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    selection_ = std::move(rows);
}

BoundaryMarksPageModel::Buttons BoundaryMarksPageModel::GetButtons() const
{
    Buttons b;
    const int n = static_cast<int>(selection_.size());
    b.properties = n == 1;
    // What counts is the number left over: 5 marks with 2 selected leave 3 and may go, 4 with 2
    // selected would leave 2 and may not.
    b.remove = n > 0 && boundary_.GetMarkCount() - n >= 3;
    return b;
}

std::vector<BoundaryMarksPageModel::MenuItem> BoundaryMarksPageModel::ContextMenu() const
{
    const Buttons b = GetButtons();
    return {{1, "Add", true}, {2, "Properties", b.properties}, {3, "Remove", b.remove}};
}

// The new mark stays a local until the editor confirms it, so a cancelled edit leaves the boundary
// untouched.
bool BoundaryMarksPageModel::Add()
{
    BoundaryMarkDef mark;
    CBoundary::InitMark(mark);
    boundary_.MakeDefaultMarkName(mark.name);
    mark.labelMode = ProgramOptions.BoundaryLabelMode;
    if (!edit_ || !edit_(mark, boundary_))
        return false;
    if (boundary_.AddMark(mark) != 1) {
        ErrorMessage("Failed to add mark to boundary.");
        return false;
    }
    Refresh();
    selection_ = {RowCount() - 1};
    return true;
}

// The editor works on the boundary's own mark, and nothing here restores it, so an editor that
// returns false must have left the mark as it was. Only the edited row is rebuilt, since count and
// order stay the same.
bool BoundaryMarksPageModel::Properties()
{
    if (selection_.size() != 1 || !edit_)
        return false;
    const int i = selection_[0] + 1;
    BoundaryMarkDef* mark = boundary_.GetMark(i);
    if (!mark || !edit_(*mark, boundary_))
        return false;
    rows_[static_cast<std::size_t>(i - 1)] = TextsOf(i);
    return true;
}

bool BoundaryMarksPageModel::Remove()
{
    if (selection_.empty())
        return false;
    const bool several = selection_.size() > 1;
    if (GetYN(several ? "Are you sure you want to remove the selected marks?"
                      : "Are you sure you want to remove the selected mark?") != notifex::kYes)
        return false;
    // A copy, because selection_ is cleared below while the first removed row is still needed to
    // choose the next selection.
    const std::vector<int> selected = selection_;
    bool failed = false;
    bool removed = false;
    // Goes from the highest row down, because removing a mark shifts those after it. For rows 0
    // and 2, mark 3 goes first and then mark 1; the other way round, the second removal would hit
    // the former mark 4.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (boundary_.RemoveMark(*it + 1) == 1)
            removed = true;
        else
            failed = true;
    }
    selection_.clear();
    Refresh();
    // Selects the row before the first removed one, held within the rows left. Removing rows 2 and
    // 3 of 5 selects row 1; removing row 0 selects the new row 0. With no rows left the upper
    // bound would be -1, hence the check.
    if (RowCount() > 0)
        selection_ = {std::min(std::max(selected.front() - 1, 0), RowCount() - 1)};
    if (failed)
        ErrorMessage("Some marks could not be removed.");
    // True as soon as one mark went, even when others failed, since the boundary has changed.
    return removed;
}

std::vector<std::string> BoundaryMarksPageModel::CsvLines() const
{
    std::vector<std::string> lines;
    for (const auto& row : rows_) {
        char line[512];
        if (grid_) {
            std::snprintf(line, sizeof line, "%s, %.3f, %.3f\n", row[1].substr(0, 79).c_str(),
                          std::atof(row[2].c_str()), std::atof(row[3].c_str()));
        } else {
            // The shown text is parsed back to radians and turned into decimal degrees, so the
            // listing is no more precise than the page. The digits given to ParseAngleText must
            // match those TextsOf gave to FormatAngle.
            std::snprintf(line, sizeof line, "%s, %.8f, %.8f\n", row[1].substr(0, 79).c_str(),
                          ParseAngleText(row[2], 5) * kDegreesPerRadian, ParseAngleText(row[3], 6) * kDegreesPerRadian);
        }
        lines.push_back(line);
    }
    // Whole lines are compared, name included: a last mark on the first one's position but with
    // another name still gets a closing line. A single mark is not repeated.
    if (lines.size() > 1 && lines.back() != lines.front())
        lines.push_back(lines.front());
    return lines;
}

std::string BoundaryMarksPageModel::CsvPath() const
{
    return GetDocumentsFolder("Boundary") + platform::SafeFileNameComponent(boundary_.name) + ".CSV";
}

bool BoundaryMarksPageModel::WriteCsvListing() const
{
    const std::string path = CsvPath();
    std::string bytes;
    for (std::string line : CsvLines()) {
        // Inserting before the last character relies on each line from CsvLines ending in a line
        // feed.
        line.insert(line.size() - 1, "\r");  // text files end their lines with CR LF
        bytes += line;
    }
    bool refused = false;
    if (!SaveCsvFile(path, bytes, &refused)) {
        // A refusal reported by SaveCsvFile gets no second message here, but the result is false
        // all the same.
        if (!refused)
            ErrorMessage("ERROR Writing\r\n" + path);
        return false;
    }
    InformationBox("Boundary File", " Written to\r\n" + path);
    return true;
}

// ---- The sheet ----

std::string TooFewMarksQuestion(const CBoundary& boundary)
{
    std::string q;
    const int n = boundary.GetMarkCount();
    if (n > 0)
        q = "Boundary - \"" + boundary.name + "\" only consists of " + std::to_string(n) + " mark(s). ";
    else
        q = "Boundary -\"" + boundary.name + "\" doesn't contain any marks. ";
    return q + "A Boundary must consist of at least 3 marks.\nDo you want to add the required mark(s)?";
}

int RunBoundarySheet(CBoundary& boundary, const std::function<int(CBoundary& working, int firstPage)>& run)
{
    // Copied once, outside the loop, so that what the user entered is still there when the sheet
    // runs again.
    CBoundary working(boundary);
    int firstPage = 0;
    for (;;) {
        const int result = run(working, firstPage);
        if (result != kIdOk)
            return result;
        if (working.GetMarkCount() >= 3) {
            boundary = working;
            return kIdOk;
        }
        // Declining gives cancel although the sheet itself was confirmed, and the copy is dropped.
        // With 2 marks, yes and one more mark in the second run, the count reaches 3 and the copy
        // is given back.
        if (GetYN(TooFewMarksQuestion(working)) != notifex::kYes)
            return kIdCancel;
        firstPage = 1;
    }
}
