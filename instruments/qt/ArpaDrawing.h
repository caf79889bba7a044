#pragma once
// Radar (ARPA) targets on a painter and the chart view's ARPA layer: each target a circle in
// its status colour (tracking green, query orange, lost red), its label box below it, and its
// course vector (a cross for a lost target).

class CArpa;
class CChartLayerTable;
class IChartMapping;
class QPainter;
struct ArpaTargetRecord;

inline constexpr int kArpaCircleRadius = 8;
inline constexpr int kArpaVectorLength = 40;
inline constexpr int kArpaCrossHalf = 12;
inline constexpr int kArpaLabelGap = 11;  // from the centre to the label's top

// One target centred on window point (x, y); `angle` (degrees) turns the vector with the chart.
// The painter's pen, brush and font are left as they were.
void DrawArpaTarget(QPainter& painter, const CArpa& arpa, int x, int y, const ArpaTargetRecord& target,
                    double angle);

// The target's trail points that lie on the chart, as dots of the trail's "Dot Size" in the
// list's trail colour.
void DrawArpaTrail(QPainter& painter, const CArpa& arpa, const ArpaTargetRecord& target, IChartMapping& chart);
// With "Enable Trail" and "Show Trail" on, the trails of all targets first, so no trail covers
// a symbol; then every target in list order whose position lies on the chart and which the
// range filter ("Filter Data", CArpa::IsBeyondRangeFilter) keeps: targets beyond it leave no
// trail dots either. Returns how many targets were drawn.
int DrawArpaTargets(QPainter& painter, const CArpa& arpa, IChartMapping& chart);

// Connects the ArpaTargets layer and the switch reader that follows "Enable Zadov". The list
// must outlive the table's use of it.
void ConnectArpaLayers(CChartLayerTable& table, CArpa& arpa);
