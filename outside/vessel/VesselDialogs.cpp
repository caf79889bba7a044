/*
 * Runs modal settings forms for a vessel and for a tender, with form lines bound to the fields of
 * the caller's object by address or through a getter and setter. The vessel form also has a
 * position line, which UpdatePosition fills from the GPS. The vessel form reports just whether it
 * was accepted, while the tender form also asks for its settings to be saved.
 */
#include "outside/vessel/VesselDialogs.h"

#include "controls/AskedSaves.h"
#include "controls/SettingsForm.h"
#include "instruments/Gps.h"
#include "instruments/Target.h"
#include "instruments/Tender.h"
#include "outside/panes/ValueRows.h"

bool DoVesselPropertySheet(const VesselSheetArgs& args, QWidget* parent)
{
    // Without a vessel the answer is the same as for a cancelled form.
    if (!args.vessel) return false;
    CTarget& v = *args.vessel;
    CSettingsForm form(QStringLiteral("Vessel Properties"), parent);
    form.AddText(QStringLiteral("Name"), &v.name);
    form.AddCheck(QStringLiteral("Active"), &v.active);
    form.AddCheck(QStringLiteral("Display Name"), &v.displayName);
    form.AddCheck(QStringLiteral("Projected Course"), &v.projectedCourse);
    form.AddCheck(QStringLiteral("Projected Heading"), &v.projectedHeading);
    form.AddNumber(QStringLiteral("Predictor Duration"), 0, 600, [&v] { return v.predictorDuration; },
                   [&v](std::int64_t x) { v.predictorDuration = static_cast<std::int32_t>(x); });
    form.AddCheck(QStringLiteral("Recentre Vessel On Screen"), &v.recentreVesselOnScreen);
    form.AddLine(QString::fromLatin1(kVesselPositionLine), QStringLiteral("-"));
    // Comes before the first fill, because UpdatePosition skips a form that does not show this
    // feed. Without a fix the line keeps its dash.
    form.FollowFeeds({kVesselSheetFeed});
    if (args.gps && args.gps->m_fixQuality != GPS_NO_FIX) UpdatePosition(form, *args.gps);
    return form.exec() == QDialog::Accepted;
}

void UpdatePosition(CSettingsForm& sheet, const CGps& gps)
{
    if (!sheet.ShowsFeed(kVesselSheetFeed)) return;
    sheet.SetLineText(QString::fromLatin1(kVesselPositionLine),
                      panes::LatitudeText(gps.m_latitude) + QStringLiteral("  ") + panes::LongitudeText(gps.m_longitude));
}

bool EditTender(CTender& tender, const std::vector<std::uint32_t>& sources, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("Tender Tracking"), parent);
    form.AddText(QStringLiteral("Name"), &tender.name);
    form.AddCheck(QStringLiteral("Show Label"), &tender.showLabel);
    // The stored number is the index in this list, so 2 is AIS. A value outside 0 to 3 is handed
    // to the form as -1, which is no entry.
    form.AddChoice(QStringLiteral("Source"), {"None", "NMEA", "AIS", "LOG"},
                   [&tender] { return tender.source >= 0 && tender.source <= 3 ? tender.source : -1; },
                   [&tender](int i) { tender.source = static_cast<std::int16_t>(i); });
    // The limit of nine digits fits in 32 bits, so the cast loses nothing.
    form.AddNumber(QStringLiteral("MMSI"), 0, 999999999, [&tender] { return tender.mmsi; },
                   [&tender](std::int64_t x) { tender.mmsi = static_cast<std::uint32_t>(x); });
    // A tender fed by NMEA has its own input for its position and, optionally, its heading.
    std::vector<std::uint32_t> ports;
    // Source 0 is left out of the choices for both ports.
    for (std::uint32_t s : sources)
        if (s != 0) ports.push_back(s);
    form.AddPortChoice(QString::fromLatin1(kTenderPositionPortLine), ports, &tender.positionPort);
    form.AddPortChoice(QString::fromLatin1(kTenderHeadingPortLine), ports, &tender.headingPort);
    if (form.exec() != QDialog::Accepted) return false;
    // Reached on acceptance only. The function returns true however the save turns out.
    SaveAskedFor("tender settings", [&tender] { return tender.SaveSettings(); }, parent);
    return true;
}
