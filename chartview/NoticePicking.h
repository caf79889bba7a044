#pragma once
// The notices, notes and casualties under a window point, at their places in the order of the
// objects under the cursor (ObjectPicking.h).

#include <functional>
#include <string>
#include <vector>

#include "chartview/ObjectPicking.h"

class CCasualty;
class CManualNtmList;
class CNtmList;
struct ManualNtmDef;

// Notices of the open chart: one entry per notice, its first position in the extent within 14
// pixels of the point ("Notice To Mariners - number/yy"; notice 0-based, position 0-based).
void PickChartNotices(const PickQueryDef& query, const CNtmList& notices, std::vector<tagSelectedChartObj>& hits);

// The window tests of a notice's outline (HitTestNoticeLine, HitTestNoticeArea); either may be
// empty (no outline is offered then).
struct NoticeOutlineTestsDef {
    std::function<int(const ManualNtmDef&)> line;   // 1-based segment or -1
    std::function<bool(const ManualNtmDef&)> area;
};
// Manual notices shown on the open chart: a point (64-pixel box) ends the tests of its notice,
// then with lines offered its outline and its area; a notice without points at its reference
// position (64-pixel box), the first such hit ending the tests of all manual notices.
void PickManualNotices(const PickQueryDef& query, const CManualNtmList& notices, const std::string& chartNumber,
                       const std::string& chartKey, const NoticeOutlineTestsDef& outline,
                       std::vector<tagSelectedChartObj>& hits);

// Casualties at their drifted positions, in the extent, 16-pixel box.
void PickCasualties(const PickQueryDef& query, const CCasualty& casualties, std::vector<tagSelectedChartObj>& hits);
