/*
 * Fills two panes of captioned values in a large font, one from an AIS record and one from the
 * GPS. Both hand their captions to the shared base, which owns the rows, and their Update methods
 * write values by row number. Values that depend on a lost fix are marked as lost instead of
 * keeping their old text.
 */
#include "outside/zivav/LargePanes.h"

#include "instruments/AisTarget.h"
#include "instruments/Gps.h"
#include "outside/panes/ValueRows.h"

#include <QVBoxLayout>

CAlphaPane::CAlphaPane(const std::vector<QString>& captions, QWidget* parent)
    : QWidget(parent), rows_(new panes::CValueRows(captions, kPointSize, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows_);
}

void CAlphaPane::Invalidate(bool erase)
{
    // repaint draws before it returns; update only queues a paint, so several calls can merge into
    // one.
    if (erase)
        repaint();
    else
        update();
}

// The captions must stand in the order of the Row enum, whose values number the rows.
CLargeAisPane::CLargeAisPane(QWidget* parent)
    : CAlphaPane({QStringLiteral("Name"), QStringLiteral("Range"), QStringLiteral("Bearing"), QStringLiteral("CPA"),
                  QStringLiteral("TCPA"), QStringLiteral("SOG"), QStringLiteral("COG")},
                 parent)
{
}

void CLargeAisPane::Update(const CAisTarget& record)
{
    mmsi_ = record.MMSI;
    rows_->SetValue(kName, record.GetName());
    rows_->SetValue(kSog, speeds_.Speed(record.SOG, record.position.y));
    rows_->SetValue(kCog, panes::DegreesText(record.COG));
    // Range, bearing, CPA and TCPA are relative to the own vessel and mean nothing without its
    // fix; name, speed and course come from the target's own report and stay.
    if (IsOwnFixLost()) {
        for (int row : {kRange, kBearing, kCpa, kTcpa})
            rows_->ShowLost(row);
        return;
    }
    rows_->SetValue(kRange, record.rangeText);
    rows_->SetValue(kBearing, record.bearingText);
    rows_->SetValue(kCpa, record.cpaText);
    rows_->SetValue(kTcpa, record.tcpaText);
}

void CLargeAisPane::Clear()
{
    mmsi_ = 0;
    rows_->ClearValues();
}

CLargeGpsPane::CLargeGpsPane(const CGps* gps, QWidget* parent)
    : CAlphaPane({QStringLiteral("Latitude"), QStringLiteral("Longitude"), QStringLiteral("SOG"), QStringLiteral("COG"),
                  QStringLiteral("Fix")},
                 parent),
      gps_(gps)
{
}

void CLargeGpsPane::Update()
{
    if (!gps_)
        return;
    const CGps& gps = *gps_;
    // Silence is tested first: then even the fix type is out of date, so all rows are marked.
    if (gps.HasGoneSilent()) {
        rows_->ShowLost();
        return;
    }
    static const char* const kFixTexts[] = {"No fix", "2D", "3D"};
    const int fix = gps.m_fixQuality;
    // Only 0 to 2 index the table; another quality, such as 4, is shown as its number.
    rows_->SetValue(kFix, fix >= 0 && fix <= 2 ? QString::fromLatin1(kFixTexts[fix]) : QString::number(fix));
    // A receiver that says it has no fix: its last position, speed and course are not current.
    if (gps.IsFixLost()) {
        for (int row : {kLatitude, kLongitude, kSog, kCog})
            rows_->ShowLost(row);
        return;
    }
    rows_->SetValue(kLatitude, positions_.Latitude(gps.m_latitude));
    rows_->SetValue(kLongitude, positions_.Longitude(gps.m_longitude));
    rows_->SetValue(kSog, speeds_.Speed(gps.m_sog, gps.m_latitude));
    rows_->SetValue(kCog, panes::DegreesText(gps.m_cog));
}
