#include "outside/tide/TideCurvePane.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "outside/tide/HighLowWaters.h"
#include "tides/NP159.h"

namespace {
constexpr int kSamplesPerDay = 145;  // every 10 minutes, both midnights
constexpr double kSampleStep = 600.0;

}  // namespace

CTideCurvePane::CTideCurvePane(CNP159* tides, CStandardPortList* standardPorts, CClearance* clearance,
                               QWidget* parent)
    : QWidget(parent), tides_(tides), standardPorts_(standardPorts), clearance_(clearance)
{
    setMinimumSize(160, 100);
}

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

int CTideCurvePane::Day() const
{
    if (day_ > 0 || !tides_) return day_ > 0 ? day_ : 1;
    return TodayInTideYear(*tides_);
}

std::vector<double> CTideCurvePane::Samples() const
{
    std::vector<double> heights;
    if (!tides_ || port_ < 0 || port_ >= static_cast<int>(tides_->ports.size())) return heights;
    const CTidalPort* port = tides_->ports[static_cast<std::size_t>(port_)].get();
    if (!port) return heights;
    const int day = Day();
    const int month = MonthOfDayOfYear(day, TideLeapYear(tides_->year));
    for (int i = 0; i < kSamplesPerDay; ++i)
        heights.push_back(tides_->ComputeHeight(month, day, port, i * kSampleStep / 3600.0));
    return heights;
}

QString CTideCurvePane::Caption() const
{
    if (!tides_ || port_ < 0 || port_ >= static_cast<int>(tides_->ports.size()) ||
        !tides_->ports[static_cast<std::size_t>(port_)])
        return QStringLiteral("No Tidal Port");
    return QString::fromStdString(tides_->ports[static_cast<std::size_t>(port_)]->name + "  " +
                                  TideDayText(tides_->year, Day()));
}

void CTideCurvePane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignLeft, Caption());
    const std::vector<double> heights = Samples();
    if (heights.empty()) return;
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    const double span = std::max(*high - *low, 0.1);
    const QRectF plot = QRectF(rect()).adjusted(6, 20, -6, -6);
    QPainterPath path;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const QPointF point(plot.left() + plot.width() * static_cast<double>(i) / (heights.size() - 1),
                            plot.bottom() - plot.height() * (heights[i] - *low) / span);
        if (i == 0) path.moveTo(point);
        else path.lineTo(point);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.drawPath(path);
}
