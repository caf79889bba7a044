/*
 * Draws tide ports on the chart as icons cut from a shared image strip, with optional name labels.
 * The connected hook wraps the pass's chart in a mapping and hands it to DrawTidePorts(), which
 * filters the ports by visible extent, converts their positions to window points and chooses icon
 * and label colours by whether the port's code is in the standard list. The port data and that
 * list are held by pointer, so both must outlive the table's use of the layer.
 */
#include "tides/qt/TidePortLayer.h"

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/ChartMappingAdapter.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidePort.h"
#include "tides/qt/TidePortResources.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace {

constexpr int kLabelOffset = 8;
// In tenths of a point, so 80 is 8-point text.
constexpr int kLabelTenthsOfPoint = 80;

}  // namespace

// The strip holds the pictures in its upper row and their masks in the row below, one square for
// each index. Picture pixels are copied fully opaque where the mask is dark.
void DrawTidePortIcon(QPainter& painter, int x, int y, int index, const QImage& strip)
{
    const int s = kTidePortIconSize;
    QImage icon(s, s, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so pixels the mask leaves out must be cleared first.
    icon.fill(Qt::transparent);
    const int left = index * s;
    for (int row = 0; row < s; ++row) {
        const int maskRow = row + s;
        // A strip without a full mask row leaves the remaining rows transparent; a null strip has
        // height 0 and stops at the first row.
        if (maskRow >= strip.height())
            break;
        for (int column = 0; column < s; ++column) {
            const int sx = left + column;
            // An index outside the strip gives transparent columns instead of reading beyond the
            // image.
            if (sx < 0 || sx >= strip.width())
                continue;
            // Black in the mask is the icon; anything lighter keeps what is below.
            if (qGray(strip.pixel(sx, maskRow)) < 128)
                icon.setPixel(column, row, strip.pixel(sx, row) | 0xFF000000u);
        }
    }
    painter.drawImage(x, y, icon);
}

int DrawTidePorts(QPainter& painter, const CNP159& tides, CStandardPortList& standardPorts, IChartMapping& chart,
                  const std::function<bool(double, double)>& inView, const QImage& strip)
{
    // Counts icons only; labels do not add to it.
    int drawn = 0;
    for (const auto& port : tides.ports) {
        // Null entries are skipped, and an empty inView lets every port through. Its arguments are
        // longitude first, then latitude.
        if (!port || (inView && !inView(port->longitude, port->latitude)))
            continue;
        POINT at;
        if (!chart.GeoToScreen({port->longitude, port->latitude}, at, true))
            continue;
        const bool standard = standardPorts.FindPort(port->code) != nullptr;
        if (standard ? tides.displayStandardPorts : tides.displaySecondaryPorts) {
            DrawTidePortIcon(painter, at.x - 8, at.y - 8, standard ? 0 : 1, strip);
            ++drawn;
        }
        // Labels follow their own switch, so a port whose icon is switched off can still show its
        // name.
        if (tides.labelPorts)
            DrawTextLabel(painter, at.x, at.y, port->name, kLabelOffset, kLabelBelow, kLabelTenthsOfPoint,
                          standard ? kStandardPortLabelBackground : kSecondaryPortLabelBackground, 0x000000, true,
                          false);
    }
    return drawn;
}

void ConnectTidePortLayer(CChartLayerTable& table, CNP159& tides, CStandardPortList& standardPorts)
{
    CNP159* data = &tides;
    CStandardPortList* list = &standardPorts;
    table.AddSwitchReader([data](ChartLayerSwitches& s) {
        s.displayStandardPorts = data->displayStandardPorts;
        s.displaySecondaryPorts = data->displaySecondaryPorts;
    });
    // A marker held by the layer keeps the shared icon strip loaded while the layer is connected.
    CTidePortResources& resources = TidePortResources();
    // Copies of the hook share this one marker, which is released when the last copy goes.
    auto marker = std::make_shared<const CTidePort>();
    table.Connect(ChartLayer::TidePorts, [data, list, marker, &resources](ChartLayerPass& pass) {
        if (!pass.chart)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        // The filter captures the pass by reference, which works because it is used only during
        // this call.
        DrawTidePorts(*pass.painter, *data, *list, chart,
                      [&pass](double longitude, double latitude) { return pass.InVisibleExtent(longitude, latitude); },
                      resources.IconStrip());
        return 1;
    });
}
