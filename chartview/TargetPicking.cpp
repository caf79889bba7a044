/*
 * Walks the AIS target list and appends a hit for each target whose drawn outline holds the query
 * point. The cheap tests of extent and type come before the conversion to pixels and the building
 * of the outline.
 */
#include "chartview/TargetPicking.h"

#include <QPolygon>

#include "instruments/Ais.h"
#include "charts/ChartMapping.h"

void PickAisTargets(const PickQueryDef& query, const CAis& ais, const std::function<double(const tagXY&)>& pixelsPerMetre,
                    std::vector<tagSelectedChartObj>& hits)
{
    if (!ais.settings.targetsShown || !query.chart) return;
    for (int i = 0; i < ais.GetCount(); ++i) {
        const CAisTarget* target = ais.GetTarget(i);
        if (!target || !query.InExtent(target->position) || !ais.IsTargetTypeShown(target)) continue;
        POINT at;
        if (!query.chart->GeoToScreen(target->position, at, true)) continue;
        const double scale = pixelsPerMetre ? pixelsPerMetre(target->position) : 0.0;
        QPolygon outline;
        for (const POINT& p : ais.BuildTargetOutline(at.x, at.y, target, scale)) outline << QPoint(p.x, p.y);
        // Fewer than three points enclose no area.
        if (outline.size() < 3 || !outline.containsPoint(QPoint(query.point.x, query.point.y), Qt::OddEvenFill))
            continue;
        const std::string name =
            target->name == "n/a" || target->name.empty() ? std::to_string(target->MMSI) : target->name;
        // The index is the place in the list, so it fits only while the list is unchanged.
        hits.push_back({kPickAisTarget, i, -1, "AIS Target - " + name});
    }
}
