/*
 * Checks the menu rules as a table: each row pairs a command and a small state with the whole item
 * expected, and one loop compares them. The helpers build those states by setting only the fields
 * a rule reads, so the others keep their defaults and cannot sway the result. A second test checks
 * which commands have a web page.
 */
#include "app/OverlayRules.h"

#include <gtest/gtest.h>

using namespace menurules;

namespace {

struct RuleCase {
    const char* what;
    int command;
    OverlayState state;
    // Compared as a whole: enabled, tick and text. An empty text means the rule sets none.
    ItemState expected;
};

OverlayState Mode(int mode)
{
    OverlayState s;
    s.programMode = mode;
    return s;
}

OverlayState Gpx(bool data, int tracks)
{
    OverlayState s;
    s.gpxHasData = data;
    s.gpxTracks = tracks;
    return s;
}

OverlayState Objects(int waypoints, int routes, int boundaries)
{
    OverlayState s;
    s.waypoints = waypoints;
    s.routes = routes;
    s.boundaries = boundaries;
    return s;
}

// The title is filled in even for 0 boundaries, so a row can show that the count decides and not
// the title.
OverlayState Farms(int boundaries, const char* title)
{
    OverlayState s;
    s.windFarmBoundaries = boundaries;
    s.windFarmTitle = title;
    return s;
}

OverlayState Structures(int n)
{
    OverlayState s;
    s.structures = n;
    return s;
}

TEST(OverlayRules, EachItemFollowsItsState)
{
    // Some rows separate conditions that are joined in the rule: Gpx(true, 0) has data but no
    // tracks and Gpx(false, 3) has tracks but no data, and both must leave the item off. For the
    // export, one boundary or two routes alone are enough.
    const RuleCase cases[] = {
        {"base station in AIS monitor mode", kAisBaseStation, Mode(2), {true, false, "AIS Base Station"}},
        {"base station in vessel mode", kAisBaseStation, Mode(1), {false, false, "AIS monitor mode only"}},
        {"base station offline", kAisBaseStation, Mode(0), {false, false, "AIS monitor mode only"}},
        {"GPX close without data", kGpxClose, Gpx(false, 0), {false, false, ""}},
        {"GPX close with data", kGpxClose, Gpx(true, 0), {true, false, ""}},
        {"tracks without tracks", kGpxSelectTracks, Gpx(true, 0), {false, false, ""}},
        {"tracks with tracks", kGpxSelectTracks, Gpx(true, 2), {true, false, ""}},
        {"track list with tracks", kGpxListTracks, Gpx(true, 1), {true, false, ""}},
        {"track list without data", kGpxListTracks, Gpx(false, 3), {false, false, ""}},
        {"export with nothing", kGpxExport, Objects(0, 0, 0), {false, false, ""}},
        {"export with a boundary", kGpxExport, Objects(0, 0, 1), {true, false, ""}},
        {"export with a route", kGpxExport, Objects(0, 2, 0), {true, false, ""}},
        {"wind farm file without boundaries", kWindFarmFile, Farms(0, "Farms 2026"), {true, false, "No Wind Farm Data"}},
        {"wind farm file with boundaries", kWindFarmFile, Farms(3, "Farms 2026"), {true, false, "Farms 2026"}},
        {"structure file without", kStructureFile, Structures(0), {true, false, "No Structures loaded"}},
        {"structure file with", kStructureFile, Structures(12), {true, false, "12 Structures Loaded"}},
        {"structure find without", kStructureFind, Structures(0), {false, false, ""}},
        {"structure properties with", kStructureProperties, Structures(1), {true, false, ""}},
        {"sea areas always", kSeaAreas, OverlayState{}, {true, false, ""}},
        {"GPX load always", kGpxLoad, OverlayState{}, {true, false, ""}},
    };
    // EXPECT and not ASSERT, so one failing row is named and the rest still run.
    for (const RuleCase& c : cases) EXPECT_EQ(OverlayItem(c.command, c.state), c.expected) << c.what;
}

TEST(OverlayRules, OnlyTheDownloadCommandsHaveWebPages)
{
    // Only the start of the address is checked, so a page may move without a change here.
    for (int command : {kSolentMarksPage, kFishSafePage, kKisOrcaPage})
        EXPECT_EQ(OverlayWebPageOf(command).rfind("https://", 0), 0u) << command;
    for (int command : {kGpxLoad, kSeaAreas, kKmlLoad}) EXPECT_TRUE(OverlayWebPageOf(command).empty()) << command;
}

}  // namespace
