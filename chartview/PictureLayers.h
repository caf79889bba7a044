#pragma once
// The photographs and plans of the open chart on the chart picture: a symbol at each entry's
// position, the first symbol of each list under the cursor, and the picture files shown when a
// symbol is clicked (every entry of that list standing at exactly the same position).

#include <string>
#include <vector>

#include <QImage>

#include "chartview/ObjectPicking.h"

class CChartLayerTable;
class CPhotoList;
class CPlanList;
class QPainter;
class QWidget;

// The symbol strips (one cell of 32 pixels, image above mask): resources 407 and 408, or drawn
// ones when the program has no such resource.
inline constexpr int kPhotographSymbolResource = 407;
inline constexpr int kPlanSymbolResource = 408;
const QImage& PhotographSymbolStrip();
const QImage& PlanSymbolStrip();
QImage DrawnPhotographSymbolStrip();
QImage DrawnPlanSymbolStrip();

// One symbol per entry whose position lies on the window; the count drawn.
int DrawPhotographs(QPainter& painter, const CPhotoList& photos, IChartMapping& chart, const QImage& strip);
int DrawPlans(QPainter& painter, const CPlanList& plans, IChartMapping& chart, const QImage& strip);

// The first entry within 14 pixels of the click on both axes: "Photograph - <title>" (kind 19)
// or "Plan - <title>" (kind 20), index 0-based.
void PickPhotographs(const PickQueryDef& query, const CPhotoList& photos, std::vector<tagSelectedChartObj>& hits);
void PickPlans(const PickQueryDef& query, const CPlanList& plans, std::vector<tagSelectedChartObj>& hits);

// Shows, one after the other in the Image library's preview, the files of every entry standing
// exactly where the entry `index` stands, each under its own title; the count shown. An index
// outside the list shows nothing.
int PreviewPhotographsAt(const CPhotoList& photos, int index, QWidget* parent);
int PreviewPlansAt(const CPlanList& plans, int index, QWidget* parent);

// The two layers, reading the lists of the painting view's document.
void ConnectPictureLayers(CChartLayerTable& table);
