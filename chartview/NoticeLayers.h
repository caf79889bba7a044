#pragma once
// Three layers of the chart picture: the notices to mariners of the open chart, the notices and
// notes the user entered by hand, and the casualties drifting with the tidal stream; and the
// geographic polygon they share with the overlay layers. Every routine draws onto a window or a
// printed page through the chart mapping and leaves the painter as it found it.

#include <cstdint>
#include <string>

#include <QImage>

#include "charts/qt/GeoPolygon.h"
#include "foundation/XY.h"

class CCasualty;
class CChartLayerTable;
class CDatum;
class CManualNtmList;
class CNtmList;
class IChartMapping;
class QPainter;
struct CasualtyDef;
struct ManualNtmDef;

// The symbol strips: notices (cells of 24 pixels, image above mask) and casualties (four cells
// of 24 pixels). Resources 383 and 543, or drawn ones when the program has no such resource.
inline constexpr int kNoticeSymbolResource = 383;
inline constexpr int kCasualtySymbolResource = 543;
const QImage& NoticeSymbolStrip();
const QImage& CasualtySymbolStrip();
// The strips the program draws for missing resources: a notice cell per type 0-33, each type
// its own picture (chartview/NoticeSymbols.h), and the four casualty kinds.
QImage DrawnNoticeSymbolStrip();
QImage DrawnCasualtySymbolStrip();

// The window's extent as positions of its lower-left and upper-right corners.
struct NoticeExtentDef {
    tagXY lowerLeft;
    tagXY upperRight;
    // Bounds included.
    bool Contains(const tagXY& p) const;
};


// "%s/%s": the notice number and the last two characters of the year text.
std::string ChartNoticeLabel(const std::string& number, const std::string& year);
// The strip cell of a notice: its type with "Symbols" on and the type 1 to 33, otherwise 0.
int ChartNoticeCell(int type, bool symbols);
// The chart's notices, when the list's "Show" is on: area notices hatched in red, a symbol at
// every point in the extent and on the chart, and with "Annotate" its label. The number of
// symbols drawn. Highlighted, every notice is drawn (whatever "Show") over a bright ring.
int DrawChartNtms(QPainter& painter, const CNtmList& notices, IChartMapping& chart, const NoticeExtentDef& extent,
                  const QImage& strip, bool highlight = false);

// Whether a manual notice is drawn on the open chart: every-chart notices always, one-chart
// notices when the chart's number and panel key equal theirs ignoring case.
bool ManualNoticeOnChart(const ManualNtmDef& notice, const std::string& chartNumber, const std::string& chartKey);
// The label of a manual notice at its reference position (empty: none drawn).
std::string ManualNoticeLabel(const ManualNtmDef& notice);
// The manual notices for the open chart; the number of notices drawn.
int DrawManualNtms(QPainter& painter, const CManualNtmList& notices, IChartMapping& chart,
                   const std::string& chartNumber, const std::string& chartKey);

// The label of a casualty with the list's display settings (lines separated by CR LF).
std::string CasualtyLabel(const CasualtyDef& casualty, const CCasualty& settings, CDatum* datum);
// The user's units and position style, each kept in a settings file: read once for all the
// casualties of a drawing.
struct CasualtyLabelUnits {
    CasualtyLabelUnits();
    int distanceUnit, speedUnit;
    int latitudeStyle = 0, latitudeDecimals = 0, longitudeStyle = 0, longitudeDecimals = 0;
    char latitudeHemisphere = 0, longitudeHemisphere = 0;
};
std::string CasualtyLabel(const CasualtyDef& casualty, const CCasualty& settings, CDatum* datum,
                          const CasualtyLabelUnits& units);
// The casualties: drift tracks in green dots, their symbols and labels; the number drawn.
int DrawCasualties(QPainter& painter, const CCasualty& casualties, IChartMapping& chart, CDatum* datum,
                   const QImage& strip);

// Connects the three layers: the chart's notices of the painting view's document, and the
// manual notices and casualties the chart view's links name.
void ConnectNoticeLayers(CChartLayerTable& table);
