#pragma once
// The tide ports on the chart: at each port of the tide data that lies in the window and on
// the chart, the standard-port or secondary-port icon (as the display settings ask) and, with
// "Label Ports", the port's name in a box below it.

#include <cstdint>
#include <functional>

class CChartLayerTable;
class CNP159;
class CStandardPortList;
class IChartMapping;
class QImage;
class QPainter;

inline constexpr std::uint32_t kStandardPortLabelBackground = 0xFFCC99;   // (153, 204, 255)
inline constexpr std::uint32_t kSecondaryPortLabelBackground = 0xFFFFCC;  // (204, 255, 255)

// Copies icon `index` (0 standard port, 1 secondary port) of the strip with its top-left corner
// at (x, y): the 16 x 16 cell of the icon's column from the upper row, its mask from the row
// below. Where the mask is white the picture below stays as it was; where it is black the
// icon shows. A strip of another size is still read by 16-pixel columns and rows; what lies
// outside it is left transparent.
void DrawTidePortIcon(QPainter& painter, int x, int y, int index, const QImage& strip);

// Every port in list order; `inView` says whether a position (longitude, latitude, radians)
// lies in the window's visible extent. A port whose code is a standard port's (ignoring case;
// the lookup leaves that port current in the list) is a standard port. Returns how many icons
// were drawn.
int DrawTidePorts(QPainter& painter, const CNP159& tides, CStandardPortList& standardPorts, IChartMapping& chart,
                  const std::function<bool(double, double)>& inView, const QImage& strip);

// Connects the TidePorts layer and its switches ("Display Standard Ports", "Display Secondary
// Ports"). The lists must outlive the table's use of them.
void ConnectTidePortLayer(CChartLayerTable& table, CNP159& tides, CStandardPortList& standardPorts);
