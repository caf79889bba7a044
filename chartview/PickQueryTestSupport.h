#pragma once
// For pick tests: a question about one point of a 200 x 200 window over 50-52 N, 2-0 W
// (100 pixels per degree); (100, 100) is 51 N 1 W.

#include "chartview/LinearChartTestSupport.h"
#include "chartview/ObjectPicking.h"

namespace chartview::test {

struct Query {
    LinearChart chart{-2.0, 52.0, 0.0, 50.0, 100.0};
    PickQueryDef q;
    explicit Query(POINT at, bool pointsOnly = false)
    {
        q.point = at;
        q.chart = &chart;
        q.pointsOnly = pointsOnly;
        q.lowerLeft = Deg(50.0, -2.0);
        q.upperRight = Deg(52.0, 0.0);
    }
};

}  // namespace chartview::test
