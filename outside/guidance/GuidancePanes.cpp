/*
 * Paints the two steering panes from values pushed in by the caller. Update and ShowLost only
 * store state and call update(); Qt runs paintEvent later, which reads that state. Both panes
 * divide the cross-track error by GuidanceFullScale to place the vessel's mark, so the scale
 * changes in steps as the error grows. Lost data is shown as a red "n/a" in place of a mark, and
 * the next Update lifts it.
 */
#include "outside/guidance/GuidancePanes.h"

#include "controls/ApplicationColours.h"
#include "platform/qt/Text1252.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kPortRed = 0x0000FF;         // Windows colour values: 0x00BBGGRR
constexpr std::uint32_t kStarboardGreen = 0x00C000;
constexpr std::uint32_t kLostRed = 0x0000FF;  // a value whose source is lost: "n/a" in red
const QString kLostText = QStringLiteral("n/a");
// Values at or above this are the "no value" marker (the largest double), not distances.
constexpr double kUnsetFloor = 1e300;

}  // namespace

// Never returns less than 0.1, so callers can divide by it even when the value is zero.
double GuidanceFullScale(double value)
{
    const double magnitude = std::fabs(value);
    double scale = 0.1;
    // The factors 2, 2.5, 2 repeat and make ten together. For -3 the scale climbs 0.1, 0.2, 0.5,
    // 1, 2, 5 and stops at 5. The limit of 60 steps ends the loop for huge or infinite values, at
    // about 1e19; NaN fails the comparison at once and gives 0.1.
    for (int step = 0; scale < magnitude && step < 60; ++step)
        scale *= (step % 3 == 1) ? 2.5 : 2.0;  // 0.1, 0.2, 0.5, 1, 2, 5, ...
    return scale;
}

CLeftRightIndicatorView::CLeftRightIndicatorView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(120, 50);
}

void CLeftRightIndicatorView::Update(const std::string& waypoint, double crossTrack, const std::string& unit)
{
    // Catches NaN, infinities and the largest double, none of which could be placed on the bar.
    const bool known = std::isfinite(crossTrack) && std::fabs(crossTrack) < kUnsetFloor;
    lost_ = false;
    crossTrack_ = waypoint.empty() ? 0.0 : crossTrack;
    crossTrackKnown_ = !waypoint.empty() && known;
    if (waypoint.empty()) {
        caption_.clear();
    } else if (!known) {
        // Steering to a waypoint whose track is not known yet: say so, point nowhere.
        caption_ = QStringLiteral("%1  %2").arg(platform::qt::FromWindows1252(waypoint), kLostText);
    } else {
        // The sign moves into the letter and the number is printed without it: -0.12 in NM reads
        // "0.12 NM L". Exactly zero has no letter.
        const char* side = crossTrack < 0.0 ? " L" : crossTrack > 0.0 ? " R" : "";
        caption_ = QStringLiteral("%1  %2 %3%4")
                       .arg(platform::qt::FromWindows1252(waypoint))
                       .arg(std::fabs(crossTrack), 0, 'f', 2)
                       .arg(platform::qt::FromWindows1252(unit))
                       .arg(QString::fromLatin1(side));
    }
    update();
}

void CLeftRightIndicatorView::ShowLost(const std::string& waypoint)
{
    lost_ = true;
    // The old error is dropped, so CrossTrack() does not go on reporting a position from before
    // the loss.
    crossTrack_ = 0.0;
    crossTrackKnown_ = false;
    caption_ = QStringLiteral("%1  %2").arg(platform::qt::FromWindows1252(waypoint), kLostText);
    update();
}

void CLeftRightIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int w = width(), h = height();
    const int barTop = h / 2, barHeight = std::max(6, h / 5);
    painter.fillRect(QRect(0, barTop, w / 2, barHeight), DisplayModeQColor(kPortRed));
    // The right half takes w - w / 2, so an odd width leaves no unpainted column at the edge.
    painter.fillRect(QRect(w / 2, barTop, w - w / 2, barHeight), DisplayModeQColor(kStarboardGreen));
    painter.setPen(palette().windowText().color());
    painter.drawLine(w / 2, barTop - 4, w / 2, barTop + barHeight + 4);
    if (caption_.isEmpty())
        return;
    // Only a lost fix turns the caption red; a track not known yet shows the same "n/a" in the
    // ordinary text colour.
    if (lost_)
        painter.setPen(DisplayModeQColor(kLostRed));
    painter.drawText(QRect(0, 0, w, barTop), Qt::AlignCenter, caption_);
    if (!crossTrackKnown_)
        return;
    // The vessel's mark: off the centre to the side it is on, full scale at the bar's end.
    const double offset = crossTrack_ / GuidanceFullScale(crossTrack_);
    // The 6 pixels held back are half the mark's width, so at full scale its base still ends
    // inside the widget. With w = 200 and an error of -0.12 the scale is 0.2, the offset -0.6, and
    // x = 100 - 0.6 * 94 = 43.6.
    const double x = w / 2.0 + offset * (w / 2.0 - 6.0);
    const QPolygonF mark{{x, double(barTop)}, {x - 6.0, double(barTop + barHeight)}, {x + 6.0, double(barTop + barHeight)}};
    painter.setBrush(palette().windowText());
    painter.drawPolygon(mark);
}

CRollingRoadPane::CRollingRoadPane(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(100, 120);
}

void CRollingRoadPane::ResetLegs()
{
    // Only the legs go; the vessel's last position and direction stay until the next Update.
    legs_.clear();
    update();
}

void CRollingRoadPane::LoadLeg(const std::string& name, double length, double bearing)
{
    legs_.push_back({name, length, bearing});
    update();
}

void CRollingRoadPane::Update(double legDistance, double crossTrack, double direction)
{
    legDistance_ = legDistance;
    crossTrack_ = crossTrack;
    direction_ = direction;
    lost_ = false;
    update();
}

void CRollingRoadPane::ShowLost()
{
    // The stored values are kept, so Direction() and CrossTrack() still give the last ones;
    // IsLost() tells that they are out of date.
    lost_ = true;
    update();
}

void CRollingRoadPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const double w = width(), h = height();
    // The road narrows to the horizon a fifth of the way down; its edges are full scale either
    // side of the track.
    const double horizon = h / 5.0, nearHalf = w * 0.4, farHalf = w * 0.05;
    const QPolygonF road{{w / 2 - farHalf, horizon}, {w / 2 + farHalf, horizon}, {w / 2 + nearHalf, h}, {w / 2 - nearHalf, h}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().alternateBase());
    painter.drawPolygon(road);
    painter.setPen(QPen(palette().text().color(), 1, Qt::DashLine));
    painter.drawLine(QPointF(w / 2, horizon), QPointF(w / 2, h));
    painter.setPen(palette().text().color());
    // Only the first leg loaded is named, in the strip above the horizon.
    if (!legs_.empty())
        painter.drawText(QRectF(0, 0, w, horizon), Qt::AlignCenter, platform::qt::FromWindows1252(legs_.front().name));
    if (lost_) {
        painter.setPen(DisplayModeQColor(kLostRed));
        painter.drawText(QRectF(0, h - 16.0, w, 16.0), Qt::AlignRight | Qt::AlignVCenter, kLostText);
        return;
    }
    // The direction starts at -1, so no vessel is drawn before the first Update; a negative
    // direction passed later hides it too.
    if (direction_ < 0.0)
        return;
    const double scale = GuidanceFullScale(crossTrack_);
    // On a pane 160 wide nearHalf is 64. An error of -30 has scale 50 and ratio -0.6, so x = 80 -
    // 0.6 * 56 = 46.4. The clamp keeps the mark on the road for errors beyond the largest scale.
    const double x = w / 2 + std::clamp(crossTrack_ / scale, -1.0, 1.0) * (nearHalf - 8.0);
    const double y = h - 20.0;
    painter.setBrush(DisplayModeQColor(crossTrack_ < 0.0 ? kPortRed : kStarboardGreen));
    painter.drawPolygon(QPolygonF{{x, y - 14.0}, {x - 8.0, y + 8.0}, {x + 8.0, y + 8.0}});
    painter.drawText(QRectF(0, h - 16.0, w, 16.0), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(direction_, 'f', 0) + QChar(0x00B0));
}
