#pragma once
// The pictures of the chart's notices to mariners, one per kind of notice, so that a skipper
// tells a changed light from a new wreck at a glance. Kinds as the notice reader gives them
// from the subject's key words (charts/NoticeText.cpp): 1 buoy, 2 wreck, 3 explosives or
// firing practice, 4 instruments and data, 5 jetty or pier, 6 beacon, 7 light, 8 radio
// reporting or pilot, 9 spoil ground, 10 restricted or dangerous area, 11 reclamation,
// 12 obstruction or foul ground, 13 fish or marine farm, 14 cable, 15 pipeline or outfall,
// 16 route, 17 bridge, 18 platform, 19 wind turbine, 20 channel, 21 virtual aid or leading
// line, 22 AIS, 23 general information, 24 nature reserve, 25 coastline or islet,
// 26 development or marina, 27 maritime limit, 28 vessel traffic service, 29 dredging,
// 30 anchorage or mooring, 31 works, 32 depth or clearance, 33 rock. Any other kind (0) is the
// plain notice mark, a red diamond.

class QPainter;
class QRect;

inline constexpr int kNoticeSymbolKinds = 34;  // 0 and the kinds 1-33

// Draws the picture of a kind into a 24 by 24 cell: a white disc ringed in red with the kind's
// sign inside, or the red diamond for kind 0 and kinds out of range. The painter is left as
// it was found.
void DrawNoticeSymbol(QPainter& painter, int kind, const QRect& cell);
