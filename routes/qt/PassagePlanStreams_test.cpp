// The streams of the planning page with automatic tides: the live display's stream at the same
// instant in every time zone, no stream (shown as unknown) where the nearest diamond has no
// standard port, and the diamond nearest to the leg itself, not only to its ends and middle.
#include "routes/qt/RoutePassagePlanningPP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/ListCtrl.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DateTime.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"
#include "tides/TideTestSupport.h"

using quorl::test::ScopedTimeZone;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The program clock of a universal instant: what the departure pickers hold for it.
double ClockOf(int year, int month, int day, int hour, int minute)
{
    const std::time_t at = static_cast<std::time_t>(tidetest::Utc(year, month, day, hour, minute));
    std::tm local{};
    localtime_r(&at, &local);
    return DateTimeDef::FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec)
        .secondsSinceEpoch;
}

class PassagePlanStreamsTest : public ::testing::Test {
protected:
    TestSettingsDrive scratch;
    notifex::RecordingSink sink;
    CNP159 tides;
    CStandardPortList ports;
    CTidalDiamond diamonds;
    CRoute route;

    // The program's tide objects for `year` with the built-in diamonds; linked to their
    // standard ports unless `link` is false.
    void SetUpTides(int year, bool link)
    {
        tides.SetUpYear(year);
        diamonds.LoadBuiltInDiamonds();
        if (!link)
            return;
        LoadBuiltInHighLowWaters(ports, year);
        diamonds.WriteMissingPorts(ports, tides, (scratch.drive.path() / "Missing.txt").string());
        ASSERT_NE(diamonds.diamonds.at(0)->standardPort, nullptr);
    }

    const TidalDiamondDef& Diamond() const { return *diamonds.diamonds.at(0); }

    void AddWaypoint(double latDeg, double lonDeg)
    {
        CWaypoint w;
        w.name = "WP" + std::to_string(route.GetPointCount() + 1);
        w.position = {lonDeg * kDeg, latDeg * kDeg};
        route.AppendPoint(w);
    }

    // The page in automatic tides, departing at `departure`.
    void Plan(CRoutePassagePlanningPP& page, double departure)
    {
        page.SetData(&route, &tides, &diamonds, nullptr, nullptr, nullptr);
        page.OnSetActive();
        page.TidesCheck()->setChecked(true);
        page.AutomaticRadio()->setChecked(true);
        page.OnTideOptionChanged();
        ASSERT_EQ(page.TideMode(), kPlanAutomaticTides);
        page.SetDeparture(departure);
    }

    static int Column(const CRoutePassagePlanningPP& page, const std::string& title)
    {
        const auto& columns = page.Table()->Model()->columns;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].title == title)
                return static_cast<int>(i);
        return -1;
    }
};

// The same instant gives the plan the stream the chart and console show, whatever the zone
// of the machine's clock (summer time included).
TEST_F(PassagePlanStreamsTest, TheLegStreamIsTheLiveStreamOfTheSameInstantInEveryZone)
{
    for (const char* zone : {"UTC", "Europe/London", "Europe/Berlin"}) {
        ScopedTimeZone scoped(zone);
        tides.RemoveAllPorts();
        ports.RemoveAll();
        route.RemoveAllPoints();
        SetUpTides(2027, true);
        const tagXY at = Diamond().position;
        AddWaypoint(at.y / kDeg, at.x / kDeg);
        AddWaypoint(at.y / kDeg + 0.05, at.x / kDeg);
        const auto live = diamonds.GetStreamAt(at.x, at.y, LocalStandardTimeT(2027, 7, 2, 12, 0), tides);
        ASSERT_NE(live.second, kNoValue);
        EXPECT_NEAR(live.first, 262.0, 1.0) << zone;

        CRoutePassagePlanningPP page;
        Plan(page, ClockOf(2027, 7, 2, 12, 0));
        const RoutePointDef& leg = *page.WorkingRoute().GetPointAt(1);
        EXPECT_EQ(leg.comment, "049A") << zone;
        EXPECT_NEAR(leg.value4, live.first, 1e-6) << zone;
        EXPECT_NEAR(leg.value5, live.second * kKnotsPerMetrePerSecond, 1e-6) << zone;
    }
}

// A diamond without its standard port has no stream: the leg shows it as unknown and is
// timed in still water, with a word on the page; it is not a slack stream of 0 kn.
TEST_F(PassagePlanStreamsTest, ADiamondWithoutItsStandardPortGivesAnUnknownStream)
{
    SetUpTides(2027, false);
    const tagXY at = Diamond().position;
    AddWaypoint(at.y / kDeg, at.x / kDeg);
    AddWaypoint(at.y / kDeg + 0.05, at.x / kDeg);
    CRoutePassagePlanningPP page;
    Plan(page, ClockOf(2027, 7, 2, 12, 0));
    ASSERT_TRUE(page.Result().timed);
    const CMyListCtrl& table = *page.Table();
    const int diamondColumn = Column(page, "Tidal\nDiamond");
    ASSERT_GE(diamondColumn, 0);
    EXPECT_EQ(table.GetItemText(1, diamondColumn), "049A");
    EXPECT_EQ(table.GetItemText(1, Column(page, "Tidal\nSet")), "n/a");
    EXPECT_EQ(table.GetItemText(1, Column(page, "Tidal\nDrift")), "n/a");
    EXPECT_EQ(table.GetItemText(1, Column(page, "Tidal\nGain")), "n/a");
    const RoutePointDef& leg = *page.WorkingRoute().GetPointAt(1);
    EXPECT_EQ(leg.value2 - leg.value1, std::round(leg.legDistance / 1852.0 / 5.0 * 3600.0));
    EXPECT_NE(page.WarningLabel()->text().toStdString().find("leg 1"), std::string::npos)
        << page.WarningLabel()->text().toStdString();
}

// A long leg passing two miles from a diamond takes its stream, though its ends and middle
// lie fifteen miles and more from it.
TEST_F(PassagePlanStreamsTest, ALongLegPassingCloseToADiamondTakesItsStream)
{
    ScopedTimeZone utc("UTC");
    SetUpTides(2027, true);
    const tagXY at = Diamond().position;
    const double east = 2.0 / (60.0 * std::cos(at.y));  // two miles east, in degrees
    AddWaypoint(at.y / kDeg - 0.25, at.x / kDeg + east);
    AddWaypoint(at.y / kDeg + 0.75, at.x / kDeg + east);
    CRoutePassagePlanningPP page;
    Plan(page, ClockOf(2027, 7, 2, 12, 0));
    const RoutePointDef& leg = *page.WorkingRoute().GetPointAt(1);
    EXPECT_EQ(leg.comment, "049A");
    EXPECT_EQ(page.Table()->GetItemText(1, Column(page, "Tidal\nDiamond")), "049A");
    EXPECT_GT(leg.value5, 0.0);
}

}  // namespace
