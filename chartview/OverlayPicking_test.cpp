/*
 * Puts small hand-made lists of ports, diamonds, wrecks, turbines and plotter items at 51 N 1 W,
 * which the test chart shows at (100, 100), and asks the matching picker about points at and
 * around it. Most tests pair the furthest offset that still hits with the first that misses, and
 * switch the display flags between calls to show that hidden objects are not picked. The hit list
 * is cleared before a repeated query so that a result can only come from the next call. The
 * wind-farm test also looks up a boundary by name.
 */
#include "chartview/OverlayPicking.h"

#include "chartview/LinearChartTestSupport.h"
#include "chartview/PickQueryTestSupport.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/Olex.h"
#include "overlays/WindFarms.h"
#include "overlays/Wrecks.h"
#include "tides/NP159.h"
#include "tides/TidalDiamond.h"
#include "tides/TidalPort.h"

#include <gtest/gtest.h>

namespace {

using chartview::test::Deg;
using chartview::test::LinearChart;

using chartview::test::Query;

}  // namespace

TEST(OverlayPicking, TidalPortsByTheirShownKind)
{
    TestSettingsDrive drive;
    CNP159 tides;
    tides.ports.clear();
    // Both ports stand on the same spot, so only the display flags and the port code can decide
    // which of them is picked.
    for (const auto& [name, code] : {std::pair{"PORTSMOUTH", "65"}, std::pair{"COWES", "64"}}) {
        auto port = std::make_unique<CTidalPort>();
        port->name = name;
        port->code = code;
        port->longitude = Deg(51.0, -1.0).x;
        port->latitude = Deg(51.0, -1.0).y;
        tides.ports.push_back(std::move(port));
    }
    // The picker asks about the port's code, not its name: 65 makes PORTSMOUTH standard, and 64
    // leaves COWES secondary.
    auto standard = [](const std::string& code) { return code == "65"; };
    // The 16-pixel box reaches 7 pixels from its middle: (107, 93) is 7 off on both axes and hits,
    // while (108, 100) is 8 off on one axis and misses although both kinds are shown.
    struct Case {
        bool standardShown, secondaryShown;
        POINT at;
        std::vector<std::string> labels;
    } cases[] = {
        {false, false, {100, 100}, {}},
        {true, false, {100, 100}, {"Tidal Port - PORTSMOUTH"}},
        {true, true, {107, 93}, {"Tidal Port - PORTSMOUTH", "Tidal Port - COWES"}},
        {true, true, {108, 100}, {}},
    };
    for (const Case& c : cases) {
        tides.displayStandardPorts = c.standardShown;
        tides.displaySecondaryPorts = c.secondaryShown;
        Query query(c.at);
        std::vector<tagSelectedChartObj> hits;
        PickTidalPorts(query.q, tides, standard, hits);
        std::vector<std::string> labels;
        for (const auto& h : hits) labels.push_back(h.label);
        // Comparing the whole vectors checks the number and order of the hits as well as their
        // text; two ports on one spot come out in list order.
        EXPECT_EQ(labels, c.labels) << c.at.x;
    }
}

TEST(OverlayPicking, TidalDiamondsWhileShown)
{
    TestSettingsDrive drive;
    CTidalDiamond diamonds;
    diamonds.diamonds.clear();
    auto d = std::make_unique<TidalDiamondDef>();
    d->label = "049A";
    d->portName = "PORTSMOUTH";
    d->position = Deg(51.0, -1.0);
    diamonds.diamonds.push_back(std::move(d));
    diamonds.displayOn = false;
    std::vector<tagSelectedChartObj> hits;
    // 15 pixels off on both axes, the furthest whole offset that a 32-pixel box takes; the later
    // query at (116, 100) is 16 off and misses.
    Query at({115, 85});
    PickTidalDiamonds(at.q, diamonds, hits);
    EXPECT_TRUE(hits.empty());
    diamonds.displayOn = true;
    PickTidalDiamonds(at.q, diamonds, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].kind, kPickTidalDiamond);
    EXPECT_EQ(hits[0].label, "Tidal Diamond 049A (PORTSMOUTH)");
    hits.clear();
    Query off({116, 100});
    PickTidalDiamonds(off.q, diamonds, hits);
    EXPECT_TRUE(hits.empty());
}

TEST(OverlayPicking, WrecksOfTheShownKinds)
{
    TestSettingsDrive drive;
    CWreckList list;
    // Only the first gets a wreck category. The second keeps its default category and has to be
    // treated as an obstruction.
    WreckDef wreck, obstruction;
    wreck.name = "Mary Rose";
    wreck.data.SetWreckCategory(2);
    wreck.data.SetPosition(Deg(51.0, -1.0).x, Deg(51.0, -1.0).y);
    obstruction.name = "Rock";
    obstruction.data.SetPosition(Deg(51.0, -1.0).x, Deg(51.0, -1.0).y);
    list.AddResult(&wreck);
    list.AddResult(&obstruction);
    list.showWrecks = true;
    // The two objects share one position, so this flag alone keeps "Rock" out; once it is on, the
    // same click must return both.
    list.showObstructions = false;
    Query at({115, 100});
    std::vector<tagSelectedChartObj> hits;
    PickWrecks(at.q, list, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].kind, kPickWreck);
    EXPECT_EQ(hits[0].label, "Wreck - Mary Rose");
    list.showObstructions = true;
    hits.clear();
    PickWrecks(at.q, list, hits);
    EXPECT_EQ(hits.size(), 2u);
    hits.clear();
    Query off({116, 100});
    PickWrecks(off.q, list, hits);
    EXPECT_TRUE(hits.empty());
    // The list was given the addresses of two local objects. They are declared after it and so
    // destroyed before it, which is why it is emptied while they still exist.
    list.ClearResults();
}

TEST(OverlayPicking, OneTurbinePerWindFarm)
{
    CTurbineList farms{CTurbineList::NoLoad{}};
    auto farm = std::make_unique<CTurbine>();
    farm->name = "Rampion";
    // Both turbines lie in the box, but a farm gives one hit: the first turbine in its list, so
    // the label names T1 and the sub-index is 0.
    for (const char* name : {"T1", "T2"}) {
        auto turbine = std::make_unique<TurbineDef>();
        turbine->name = name;
        turbine->position = Deg(51.0, -1.0);
        farm->push_back(std::move(turbine));
    }
    farms.push_back(std::move(farm));
    farms.showTurbines = true;
    Query at({100, 110});
    std::vector<tagSelectedChartObj> hits;
    PickWindFarms(at.q, farms, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].label, "Wind Farm - Rampion (T1)");
    EXPECT_EQ(hits[0].subIndex, 0);
    farms.showTurbines = false;
    hits.clear();
    PickWindFarms(at.q, farms, hits);
    EXPECT_TRUE(hits.empty());

    CWindFarmBoundaryList boundaries{CWindFarmBoundaryList::NoLoad{}};
    // The match comes second and in capitals, so the result 1 shows both that "Other" is passed
    // over and that case is ignored. It also relies on the list starting out empty.
    for (const char* name : {"Other", "RAMPION"}) {
        boundaries.push_back(std::make_unique<CWindFarmBoundary>());
        boundaries.back()->name = name;
    }
    EXPECT_EQ(FindWindFarmBoundary(boundaries, "Rampion"), 1);
    EXPECT_EQ(FindWindFarmBoundary(boundaries, "None"), -1);
}

TEST(OverlayPicking, FishingPlotterItemsOfShownCategories)
{
    COlex overlay;
    OlexDef object;
    // This number is the index into the overlay's categories, whose entry 3 is switched on further
    // down.
    object.category = 3;
    // All three lie on the same spot. "AB" is too short to be picked, and of the two that qualify
    // "Snag" comes first, so the sub-index is 1 and not 0.
    for (const char* name : {"AB", "Snag", "Pipe"}) {
        OlexDataDef item;
        item.name = name;
        item.longitude = Deg(51.0, -1.0).x;
        item.latitude = Deg(51.0, -1.0).y;
        object.points.push_back(item);
    }
    overlay.objects.push_back(object);
    // 13 pixels off on both axes is still within the limit; (114, 87) below is 14 off on one axis
    // and misses.
    Query at({113, 87});
    std::vector<tagSelectedChartObj> hits;
    PickOlexItems(at.q, overlay, kPickFishSafe, "FishSafe", hits);
    EXPECT_TRUE(hits.empty());  // category not shown
    overlay.categories[3].shown = true;
    PickOlexItems(at.q, overlay, kPickFishSafe, "FishSafe", hits);
    ASSERT_EQ(hits.size(), 1u);  // one per object; the two-letter name is passed over
    EXPECT_EQ(hits[0].label, "FishSafe - Snag");
    EXPECT_EQ(hits[0].subIndex, 1);
    hits.clear();
    Query off({114, 87});
    PickOlexItems(off.q, overlay, kPickOrca, "Orca", hits);
    EXPECT_TRUE(hits.empty());
}
