/*
 * Holds the logic of the casualty dialog and the casualty list without any widgets. The editor
 * changes its casualty in the list as the user types, so leaving without Accept does not restore
 * old values. Position changes pass through Report to CCasualty::SetPosition, which renews range,
 * bearing and drift. Open comes first and gives a default name; Accept comes last, storing the
 * comment, saving the display settings and logging. In the list editor, Add is followed by
 * FinishAdd, and an edit by FinishEdit.
 */
#include "tides/CasualtyEditor.h"
#include "foundation/NotAvailable.h"

#include <cmath>
#include <cstdio>

#include "foundation/AngleText.h"
#include "foundation/DateTimeText.h"
#include "foundation/SettingsSaves.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"

namespace {

constexpr int kDatumGeographicalsOnly = -1;
constexpr int kDatumOtherGridName = 2;  // this datum type names its grid by the zone label

// Indexes count from 0 and captions from 1, so index 0 is shown as 1. Text beyond the buffer would
// be cut off, not overrun it.
std::string Numbered(const char* format, std::size_t index)
{
    char text[48];
    std::snprintf(text, sizeof text, format, static_cast<int>(index + 1));
    return text;
}

std::string Metres(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.3lf", value);
    return text;
}

}  // namespace

// No datum counts as no grid, so a true answer also means that the pointer may be used.
bool DatumHasGrid(const CDatum* datum)
{
    return datum && datum->GetDatumType() != kDatumGeographicalsOnly;
}

// The clock gives every time the editor stamps and is called without a check, so it must not be
// empty.
CCasualtyEditor::CCasualtyEditor(CCasualty& list, CDatum* datum, std::size_t index, bool mayDelete,
                                 std::function<double()> clock)
    : list_(list), datum_(datum), index_(index), mayDelete_(mayDelete), clock_(std::move(clock))
{
}

void CCasualtyEditor::Open()
{
    // A name already given is kept when the dialog is opened again. Since IsOkVisible wants a
    // name, the default leaves only the position to be filled in.
    if (Casualty().name.empty())
        Casualty().name = Caption();
}

std::string CCasualtyEditor::Caption() const
{
    return Numbered("Casulty %d", index_);
}

std::string CCasualtyEditor::EllipsoidName() const
{
    if (!HasGrid() || !datum_->m_pToSpheroid)
        return {};
    return datum_->m_pToSpheroid->GetName();
}

std::string CCasualtyEditor::GridName() const
{
    if (!HasGrid() || !datum_->m_pToGrid)
        return {};
    return datum_->GetDatumType() == kDatumOtherGridName ? datum_->m_pToGrid->m_ZoneLabel
                                                          : datum_->m_pToGrid->m_GridLabel;
}

bool CCasualtyEditor::Report(const tagXY& position)
{
    // An unchanged value must not count as a new report, because SetPosition would reset the times
    // and wipe the drift track.
    if (position == Casualty().reportedPosition)
        return false;
    return list_.SetPosition(index_, position, clock_());
}

// Latitude is y and longitude x. Each half is reported at once, so between the two entries the
// casualty stands at the new latitude with the old longitude.
bool CCasualtyEditor::SetLatitude(double latitude)
{
    return Report({Casualty().reportedPosition.x, latitude});
}

bool CCasualtyEditor::SetLongitude(double longitude)
{
    return Report({longitude, Casualty().reportedPosition.y});
}

bool CCasualtyEditor::SetGridPosition(double easting, double northing)
{
    if (!HasGrid())
        return false;
    const tagXY position = GetGeogFromGrid(easting, northing, datum_);
    // Exactly 0, 0 is taken as no position, as in IsOkVisible, and the reported position stays as
    // it was.
    if (position.x == 0.0 && position.y == 0.0)
        return false;
    return Report(position);
}

tagXY CCasualtyEditor::ReportedGridPosition() const
{
    // Without a grid the answer is 0, 0, so callers ask HasGrid first if they need to tell the two
    // apart.
    if (!HasGrid())
        return {};
    const tagXY& p = Casualty().reportedPosition;
    return GetGridFromGeog(p.x, p.y, datum_);
}

void CCasualtyEditor::UpdateTime()
{
    CasualtyDef& c = Casualty();
    // Read once, so that the three times are equal: the time since the report starts at zero and
    // the next drift step counts from now.
    const double now = clock_();
    c.reportedTime = c.driftTime = c.updateTime = now;
    c.driftTrack.clear();
}

bool CCasualtyEditor::IsOkVisible() const
{
    const CasualtyDef& c = Casualty();
    // Only both coordinates at zero mean "not set". Longitude 0 with latitude 50.7, on the
    // Greenwich meridian, is accepted.
    return !c.name.empty() && !(c.reportedPosition.x == 0.0 && c.reportedPosition.y == 0.0);
}

std::string CCasualtyEditor::ReportDateText() const
{
    return FormatDateOfSeconds(Casualty().reportedTime, 1);
}

std::string CCasualtyEditor::ReportTimeText() const
{
    return FormatTimeOfDay(Casualty().reportedTime, 1, false);
}

CasualtyPredictionTexts CCasualtyEditor::PredictionTexts() const
{
    const CasualtyDef& c = Casualty();
    if (!c.useTides) {
        const std::string na = kNotAvailableText;
        // The texts fill the struct in the order of its members, so this list must change along
        // with it.
        return {na, na, na, na, na, na, na, na, na};
    }
    CasualtyPredictionTexts t;
    t.updateDate = FormatDateOfSeconds(c.updateTime, 1);
    t.updateTime = FormatTimeOfDay(c.updateTime, 1, false);
    t.sinceReported = FormatTimeOfDay(c.updateTime - c.reportedTime, 1, false);
    t.latitude = FormatAngle(c.predictedPosition.y, ANGLE_LATITUDE, ANGLE_PREFERRED);
    t.longitude = FormatAngle(c.predictedPosition.x, ANGLE_LONGITUDE, ANGLE_PREFERRED);
    // Without a grid these two texts stay empty, unlike the n/a shown when tides are off.
    if (HasGrid()) {
        const tagXY grid = GetGridFromGeog(c.predictedPosition.x, c.predictedPosition.y, datum_);
        t.easting = Metres(grid.x);
        t.northing = Metres(grid.y);
    }
    const double latitude = c.predictedPosition.y;
    if (c.streamRate == kNoValue || c.streamSet == kNoValue) {
        // No diamond near enough: no stream is known, shown as not available, never as 0.
        t.drift = t.set = "n/a";
        return t;
    }
    // The stream is held in metres per second and handed on in knots: 0.5 m/s is about 0.97 knots.
    t.drift = FormatSpeed(c.streamRate * kKnotsPerMetrePerSecond, false, &latitude);
    char set[32];
    // Whole degrees padded to three digits, as bearings are written: 7.4 becomes 007.
    std::snprintf(set, sizeof set, "%03.0f", c.streamSet);
    t.set = set;
    return t;
}

bool CCasualtyEditor::Accept(const std::string& comment, const CasualtyLogger& log)
{
    // Refused before anything is stored, logged or saved.
    if (!IsOkVisible())
        return false;
    CasualtyDef& c = Casualty();
    c.comment = comment;
    // Writes the display flags only, not the casualty. A failed save does not stop the acceptance.
    SayIfSettingsNotSaved("casualty display settings", [&] { return list_.WriteSettings(); });
    if (log)
        log({c.reportedPosition, c.useTides, c.streamSet, c.streamRate, c.comment});
    return true;
}

CCasualtyListEditor::CCasualtyListEditor(CCasualty& list, CDatum* datum, std::function<double()> clock)
    : list_(list), datum_(datum), clock_(std::move(clock))
{
}

std::vector<std::string> CCasualtyListEditor::Columns() const
{
    std::vector<std::string> columns{"Name", "Latitude", "Longitude"};
    // The same test decides the grid cells in Rows; both must agree, or the cells would slip under
    // the wrong headings.
    if (DatumHasGrid(datum_)) {
        columns.emplace_back("Easting");
        columns.emplace_back("Northing");
    }
    columns.emplace_back("Comment");
    return columns;
}

std::vector<std::vector<std::string>> CCasualtyListEditor::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    for (const CasualtyDef& c : list_.casualties) {
        std::vector<std::string> row{c.name, FormatAngle(c.reportedPosition.y, ANGLE_LATITUDE, ANGLE_PREFERRED),
                                     FormatAngle(c.reportedPosition.x, ANGLE_LONGITUDE, ANGLE_PREFERRED)};
        if (DatumHasGrid(datum_)) {
            const tagXY grid = GetGridFromGeog(c.reportedPosition.x, c.reportedPosition.y, datum_);
            row.push_back(Metres(grid.x));
            row.push_back(Metres(grid.y));
        }
        row.push_back(c.comment);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The name is left empty for the editor's Open to fill in. The index returned is the one to pass
// to FinishAdd.
std::size_t CCasualtyListEditor::Add()
{
    CasualtyDef c;
    c.Reset(clock_());
    list_.casualties.push_back(std::move(c));
    return list_.casualties.size() - 1;
}

void CCasualtyListEditor::FinishAdd(std::size_t index, bool accepted)
{
    if (accepted)
        SayIfSettingsNotSaved("casualty display settings", [&] { return list_.WriteSettings(); });
    else
        Remove(index);
}

// Acceptance wins over deletion, and a plain cancel leaves the casualty in the list.
void CCasualtyListEditor::FinishEdit(std::size_t index, bool accepted, bool deleted)
{
    if (accepted)
        SayIfSettingsNotSaved("casualty display settings", [&] { return list_.WriteSettings(); });
    else if (deleted)
        Remove(index);
}

void CCasualtyListEditor::Remove(std::size_t index)
{
    if (index >= list_.casualties.size())
        return;
    // Later casualties move down by one, so indexes to them taken before this call no longer fit.
    list_.casualties.erase(list_.casualties.begin() + static_cast<std::ptrdiff_t>(index));
    // With three casualties and the last selected (2), removing one leaves two; 2 is then past the
    // end and the selection becomes -1, none.
    if (list_.selected >= static_cast<std::int32_t>(list_.casualties.size()))
        list_.selected = -1;
}

std::string CCasualtyListEditor::MenuTitle(std::size_t index)
{
    return Numbered("Casaulty %d", index);
}
