/*
 * Keeps range, bearing and drift of the listed casualties up to date. A reported position sets the
 * predicted one too and restarts the drift; each UpdateDrift pass then carries the predicted
 * position on with the stream and adds it to the track. Range and bearing are worked out from the
 * reported position, so drift does not change them. The tides and diamonds pointers must be set
 * before a casualty can drift.
 */
#include "tides/Casualty.h"
#include "foundation/NotAvailable.h"

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "tides/TidalDiamond.h"

namespace {
constexpr double kDegreesPerRadian = 57.2957795131;
}

// Clears the name as well, so a name has to be given after this call. Equal times keep the first
// drift step from reaching back to zero.
void CasualtyDef::Reset(double now)
{
    *this = CasualtyDef{};
    reportedTime = driftTime = updateTime = now;
}

CCasualty::CCasualty()
{
    CConfigFile settings;
    // Without the file the defaults of the class stand. The reads name no setting, so they must
    // keep the order in which WriteSettings writes.
    if (settings.OpenForRead(kSettingsName)) {
        showTides = settings.ReadBool(showTides);
        showRangeBearing = settings.ReadBool(showRangeBearing);
        showGeogPosition = settings.ReadBool(showGeogPosition);
        showGridPosition = settings.ReadBool(showGridPosition);
        showComment = settings.ReadBool(showComment);
    }
}

bool CCasualty::WriteSettings() const
{
    CConfigFile settings;
    if (!settings.OpenForWrite(kSettingsName)) return false;
    settings.WriteBool("Show Tides", showTides);
    settings.WriteBool("Show Range Bearing", showRangeBearing);
    settings.WriteBool("Show Geog Position", showGeogPosition);
    settings.WriteBool("Show Grid Position", showGridPosition);
    settings.WriteBool("Show Comment", showComment);
    return settings.Close();
}

// If no course can be found, the old range and bearing are kept.
void CCasualty::ComputeRangeBearing(CasualtyDef& c) const
{
    double distance = 0.0, bearing = 0.0;
    if (ellipsoid.GetCourse(referencePosition.x, referencePosition.y, c.reportedPosition.x, c.reportedPosition.y,
                            &distance, &bearing, nullptr, 0)) {
        c.range = distance;
        c.bearing = bearing * kDegreesPerRadian;
    }
}

bool CCasualty::SetPosition(std::size_t index, const tagXY& position, double now)
{
    if (index >= casualties.size()) return false;
    CasualtyDef& c = casualties[index];
    // Predicted and reported position start out the same; the drift moves only the predicted one.
    c.reportedPosition = c.predictedPosition = position;
    c.reportedTime = c.driftTime = c.updateTime = now;
    ComputeRangeBearing(c);
    c.driftTrack.clear();
    return true;
}

bool CCasualty::SetPosition(std::size_t index, const tagXY& position)
{
    return SetPosition(index, position, GetLocalSeconds());
}

void CCasualty::UpdateRangeBearing(const tagXY& reference)
{
    // Must be stored first, because ComputeRangeBearing reads it.
    referencePosition = reference;
    for (CasualtyDef& c : casualties) ComputeRangeBearing(c);
}

void CCasualty::UpdateDrift(double now, std::int64_t tideTime)
{
    for (CasualtyDef& c : casualties) {
        c.updateTime = now;
        if (!c.useTides || !diamonds || !tides)
            continue;
        // Without a diamond within reach, or one without its standard port, there is no stream
        // to move with: none is shown and the casualty stays put.
        if (!diamonds->HasStreamAt(c.predictedPosition.x, c.predictedPosition.y)) {
            c.streamSet = c.streamRate = kNoValue;
            // Time spent without a stream is dropped, not made up in one leap when a stream is
            // found again.
            c.driftTime = now;
            continue;
        }
        const auto [set, rate] =
            diamonds->GetStreamAt(c.predictedPosition.x, c.predictedPosition.y, tideTime, *tides);
        // Stored before the check, so that a missing value reaches the editor, which shows it as
        // n/a.
        c.streamSet = set;
        c.streamRate = rate;
        // No diamond within reach: no stream is known there, and the casualty is not moved by
        // a stream of some far-off place.
        if (set == kNoValue || rate == kNoValue) {
            c.driftTime = now;
            continue;
        }
        double lat = c.predictedPosition.y, lon = c.predictedPosition.x;
        // Metres per second times seconds gives metres: 0.5 m/s over 5 s moves it 2.5 m. Latitude
        // comes first here, whereas GetCourse above takes longitude first.
        if (ellipsoid.GetGreatCirclePosition(c.predictedPosition.y, c.predictedPosition.x,
                                             rate * (now - c.driftTime), set / kDegreesPerRadian, &lat, &lon)) {
            c.predictedPosition = {lon, lat};
        }
        c.driftTime = now;
        c.driftTrack.push_back(c.predictedPosition);
    }
}

bool CCasualty::UpdateDrift()
{
    // Elapsed time runs on the program clock, while the tide is looked up by system time.
    UpdateDrift(GetLocalSeconds(), GetSystemTimeAsTimeT());
    return false;
}
