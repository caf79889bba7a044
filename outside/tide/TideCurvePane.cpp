/*
 * Draws one day's predicted tide for one port and keeps the texts it drew for callers to read. The
 * setters just store the port or the day and ask for a repaint; paintEvent then computes the
 * samples afresh, scales the axes to them and paints the grid, clearance shading, curve, high and
 * low water marks and present-time line in that order, later ones on top. The tide data is shared
 * through a raw pointer, and its current port is put back after the high and low waters are
 * listed.
 */
#include "outside/tide/TideCurvePane.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "foundation/DateTime.h"
#include "outside/tide/HighLowWaters.h"
#include "outside/tide/TideText.h"
#include "platform/qt/Text1252.h"
#include "tides/Clearance.h"
#include "tides/NP159.h"

namespace {
constexpr int kSamplesPerDay = 145;  // every 10 minutes, both midnights
// 144 steps of 600 s make 86400 s, so the last of the 145 samples falls at exactly 24 hours.
constexpr double kSampleStep = 600.0;
constexpr int kMarkRadius = 4;

// The hour of the day now on the clock of the tide tables (universal time, on the program's
// clock) and its day and year; the tables list their times in it, and the day shown is a day
// of the same clock (TodayInTideYear).
double HoursNow(int& dayOfYear, int& year)
{
    double secondsOfDay = 0.0;
    SecondsToDayOfYear(GetUtcSeconds(), &dayOfYear, &year, &secondsOfDay);
    return secondsOfDay / 3600.0;
}

// A step of the height axis that gives a handful of labelled lines.
double HeightStep(double span)
{
    // A span of 5 m gets whole-metre lines, six of them, where half metres would give eleven.
    if (span <= 3.0) return 0.5;
    if (span <= 12.0) return 1.0;
    return 2.0;
}

}  // namespace

CTideCurvePane::CTideCurvePane(CNP159* tides, CStandardPortList* standardPorts, CClearance* clearance,
                               QWidget* parent)
    : QWidget(parent), tides_(tides), standardPorts_(standardPorts), clearance_(clearance)
{
    // Room for 24 hour labels and the high and low water labels at the default font.
    setMinimumSize(480, 240);
}

QSize CTideCurvePane::sizeHint() const
{
    return {760, 300};
}

// The index is not checked here. Samples and Caption test it at each drawing, so a port may be set
// before the list of ports is filled.
void CTideCurvePane::SetCurrentPortNumber(int port)
{
    port_ = port;
    update();
}

void CTideCurvePane::SetDay(int dayOfYear)
{
    day_ = dayOfYear;
    update();
}

// A positive stored day wins. With 0 the day is worked out anew at each call, so the pane is not
// tied to the date on which it was opened. Without tide data the answer is 1.
int CTideCurvePane::Day() const
{
    if (day_ > 0 || !tides_) return day_ > 0 ? day_ : 1;
    return TodayInTideYear(*tides_);
}

// An empty result covers missing tide data, an index out of range and a null port entry alike;
// paintEvent stops on it.
std::vector<double> CTideCurvePane::Samples() const
{
    std::vector<double> heights;
    if (!tides_ || port_ < 0 || port_ >= static_cast<int>(tides_->ports.size())) return heights;
    const CTidalPort* port = tides_->ports[static_cast<std::size_t>(port_)].get();
    if (!port) return heights;
    const int day = Day();
    const int month = MonthOfDayOfYear(day, TideLeapYear(tides_->year));
    // Sample i lies i * 600 / 3600 hours after midnight: i = 6 is 01:00, and i = 144 is asked as
    // hour 24 of the same day, not as hour 0 of the next.
    for (int i = 0; i < kSamplesPerDay; ++i)
        heights.push_back(tides_->ComputeHeight(month, day, port, i * kSampleStep / 3600.0));
    return heights;
}

QString CTideCurvePane::Caption() const
{
    if (!tides_ || port_ < 0 || port_ >= static_cast<int>(tides_->ports.size()) ||
        !tides_->ports[static_cast<std::size_t>(port_)])
        return QStringLiteral("No Tidal Port");
    return platform::qt::FromWindows1252(tides_->ports[static_cast<std::size_t>(port_)]->name + "  " +
                                  TideDayText(tides_->year, Day()) + " (" + kTideClockLabel + ")");
}

// The tide has to make up what the charted depth lacks: a draft of 5 m, a clearance of 1 m and a
// depth of 4.5 m need 1.5 m of tide. A negative result means the depth alone is enough. When the
// answer is false, height is left untouched.
bool CTideCurvePane::ClearanceHeight(double& height) const
{
    if (!clearance_ || !clearance_->use) return false;
    height = clearance_->draft + clearance_->underKeelClearance - clearance_->depth;
    return true;
}

void CTideCurvePane::paintEvent(QPaintEvent*)
{
    // Emptied first, so that a drawing that stops early leaves just its caption here and not the
    // labels of the port drawn before.
    drawnTexts_.clear();
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QColor ink = palette().text().color();
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(ink);
    const QString caption = Caption();
    painter.drawText(QRect(6, 2, width() - 12, lineHeight + 2), Qt::AlignLeft | Qt::AlignVCenter, caption);
    drawnTexts_ << caption;
    painter.setFont(font());

    const std::vector<double> heights = Samples();
    // Samples has checked the tide data and the port entry, so the code below uses both without
    // testing for null.
    if (heights.empty()) return;
    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    // The axis starts at 0, or at the whole metre at or below a negative lowest sample, and ends
    // at least 0.25 m above the highest. Samples from 0.7 to 4.8 give 0 to 6, as 5.05 is rounded
    // up. Top therefore stays above bottom, and yOf does not divide by zero.
    double bottom = std::min(0.0, std::floor(*lowest));
    double top = std::ceil(*highest + 0.25);
    double needed = 0.0;
    const bool clearance = ClearanceHeight(needed);
    if (clearance) {
        // Widens the axis so that the clearance line falls inside the plot even when the tide does
        // not come near it.
        bottom = std::min(bottom, std::floor(needed));
        top = std::max(top, std::ceil(needed + 0.25));
    }
    const double step = HeightStep(top - bottom);

    // Labels left of the height axis, the hours under the time axis, and a line above the
    // curve for the high water labels.
    const int left = metrics.horizontalAdvance(QStringLiteral("-10.0 m")) + 10;
    // The minimum of 10 pixels keeps the plot's width and height positive in a very small widget.
    const QRectF plot(left, 2 * lineHeight + 8, std::max(10, width() - left - 16),
                      std::max(10, height() - 4 * lineHeight - 14));
    auto xOf = [&](double hours) { return plot.left() + plot.width() * hours / 24.0; };
    // Pixel rows count downwards, so the scaled height is taken off the bottom edge.
    auto yOf = [&](double metres) { return plot.bottom() - plot.height() * (metres - bottom) / (top - bottom); };

    // Height lines and labels.
    const QColor grid = ink.lighter(400) == ink ? QColor(Qt::lightGray) : QColor(210, 210, 210);
    // With the 2 m step an odd span has no line at its top edge: an axis from 0 to 13 has its last
    // line at 12.
    for (double h = bottom; h <= top + 1e-9; h += step) {
        const double y = yOf(h);
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        const QString text = platform::qt::FromWindows1252(TideNumberText(step < 1.0 ? "%.1f m" : "%.0f m", h));
        painter.setPen(ink);
        painter.drawText(QRectF(0, y - lineHeight / 2.0, left - 6, lineHeight), Qt::AlignRight | Qt::AlignVCenter, text);
        drawnTexts_ << text;
    }
    // Hour ticks; labels every hour when there is room, else every third hour.
    const int labelEvery = plot.width() / 24.0 >= metrics.horizontalAdvance(QStringLiteral("00")) * 1.8 ? 1 : 3;
    for (int hour = 0; hour <= 24; ++hour) {
        const double x = xOf(hour);
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(ink);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        if (hour % labelEvery) continue;
        const QString text = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
        painter.drawText(QRectF(x - 20, plot.bottom() + 5, 40, lineHeight), Qt::AlignHCenter | Qt::AlignTop, text);
        drawnTexts_ << text;
    }
    // The axes.
    painter.setPen(QPen(ink, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // Index 0 lands on hour 0 and the last index on hour 24, whatever the sample count, so
        // this needs more than one sample.
        const QPointF point(xOf(24.0 * static_cast<double>(i) / (heights.size() - 1)), yOf(heights[i]));
        if (i == 0) path.moveTo(point);
        else path.lineTo(point);
    }

    // Where the tide gives less than the clearance needs, the area under the line is shaded.
    if (clearance) {
        const double y = yOf(needed);
        painter.save();
        // Closing the curve along the clearance line also encloses the tide above that line. The
        // clip cuts those parts off, so just the shortfall below it is filled.
        painter.setClipRect(QRectF(plot.left(), y, plot.width(), plot.bottom() - y));
        QPainterPath below = path;
        below.lineTo(plot.right(), y);
        below.lineTo(plot.left(), y);
        below.closeSubpath();
        painter.fillPath(below, QColor(255, 120, 0, 60));
        painter.restore();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor::fromRgba(kClearanceColour), 2, Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setRenderHint(QPainter::Antialiasing);
        const QString text = QStringLiteral("Clearance needs %1").arg(platform::qt::FromWindows1252(TideNumberText("%.1f m", needed)));
        painter.drawText(QRectF(plot.left() + 4, y - lineHeight - 1, plot.width() / 2, lineHeight),
                         Qt::AlignLeft | Qt::AlignBottom, text);
        drawnTexts_ << text;
    }

    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.drawPath(path);

    // High and low waters: a dot on the curve, the time and height above (high) or below (low).
    if (port_ >= 0 && port_ < static_cast<int>(tides_->ports.size())) {
        // The listing of one day makes the port current; the tide data's choice is kept.
        const int current = tides_->currentPort;
        const std::vector<HighLowWaterRow> rows = PortHighLowWaters(*tides_, port_, Day(), 1);
        tides_->currentPort = current;
        for (const HighLowWaterRow& row : rows) {
            // Turns the row's time into hours of the day shown by taking off the whole days before
            // it: on day 3, a water 54 hours after yearStart lies at 54 - 48 = 6 hours.
            const double hours = (row.time - tides_->yearStart) / 3600.0 - 24.0 * (Day() - 1);
            const QPointF at(xOf(hours), yOf(row.height));
            const QColor colour = QColor::fromRgba(row.highWater ? kHighWaterColour : kLowWaterColour);
            painter.setPen(QPen(colour, 1));
            painter.setBrush(colour);
            painter.drawEllipse(at, kMarkRadius, kMarkRadius);
            painter.setBrush(Qt::NoBrush);
            const QString text = platform::qt::FromWindows1252(HighLowWaterText(row));
            const int textWidth = metrics.horizontalAdvance(text) + 4;
            // A label close to either midnight is moved sideways to stay inside the widget, so it
            // may not be centred on its dot.
            const double x = std::clamp(at.x() - textWidth / 2.0, 0.0, static_cast<double>(width() - textWidth));
            // A high water label goes no higher than the spare line kept over the plot, and a low
            // water label stops short of the time axis, where it would cover the hours.
            const double y = row.highWater ? std::max(at.y() - kMarkRadius - 2 - lineHeight, plot.top() - lineHeight - 2)
                                           : std::min(at.y() + kMarkRadius + 2, plot.bottom() - lineHeight - 2);
            painter.drawText(QRectF(x, y, textWidth, lineHeight), Qt::AlignCenter, text);
            drawnTexts_ << text;
        }
    }

    // The present moment, while the day shown is today.
    int today = 0, year = 0;
    const double hoursNow = HoursNow(today, year);
    // The year is compared too, since the same day number in another year is not the day drawn.
    if (today == Day() && year == tides_->year) {
        const double x = xOf(hoursNow);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor::fromRgba(kNowColour), 2));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const int month = MonthOfDayOfYear(today, TideLeapYear(tides_->year));
        // Computed for the exact moment instead of being read from the ten-minute samples.
        const double now = tides_->ComputeHeight(month, today, tides_->ports[static_cast<std::size_t>(port_)].get(), hoursNow);
        const QString text = QStringLiteral("Now %1").arg(platform::qt::FromWindows1252(TideNumberText("%.1f m", now)));
        const int textWidth = metrics.horizontalAdvance(text) + 4;
        painter.drawText(QRectF(std::min(x + 3, static_cast<double>(width() - textWidth)), plot.top() + 2,
                                textWidth, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        drawnTexts_ << text;
    }
}
