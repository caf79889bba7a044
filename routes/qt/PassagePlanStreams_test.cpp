// The streams of the planning page with automatic tides: the live display's stream at the same
// instant in every time zone, no stream (shown as unknown) where the nearest diamond has no
// standard port, and the diamond nearest to the leg itself, not only to its ends and middle.
#include "routes/qt/RoutePassagePlanningPP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QRadioButton>

#include "controls/ListCtrl.h"
#include "routes/BestDepartureList.h"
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

// The time of a universal instant the departure pickers (labelled UTC) hold for it.
double ClockOf(int year, int month, int day, int hour, int minute)
{
    return UtcSecondsOfInstant(static_cast<double>(tidetest::Utc(year, month, day, hour, minute)));
}

// "HH:MM" of an instant in universal time.
std::string UtcClockText(std::int64_t instant)
{
    const std::time_t t = static_cast<std::time_t>(instant);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", utc.tm_hour, utc.tm_min);
    return text;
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
        EXPECT_EQ(leg.Plan().comment, "049A") << zone;
        EXPECT_NEAR(leg.Plan().value4, live.first, 1e-6) << zone;
        EXPECT_NEAR(leg.Plan().value5, live.second * kKnotsPerMetrePerSecond, 1e-6) << zone;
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
    EXPECT_EQ(leg.Plan().value2 - leg.Plan().value1, std::round(leg.legDistance / 1852.0 / 5.0 * 3600.0));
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
    EXPECT_EQ(leg.Plan().comment, "049A");
    EXPECT_EQ(page.Table()->GetItemText(1, Column(page, "Tidal\nDiamond")), "049A");
    EXPECT_GT(leg.Plan().value5, 0.0);
}

// A passage of nine legs across the change of clock in spring and autumn, in zones of one and
// two hours: every leg meets the live stream of its own instant, every time shown is the
// departure plus the time the legs took (UTC), and the best-departure rows are 25 instants an
// hour apart, each timed through the streams of its own instants.
TEST_F(PassagePlanStreamsTest, APassageAcrossAChangeOfClockStaysOnOneInstantScale)
{
    for (const char* zone : {"Europe/London", "Europe/Berlin"}) {
        ScopedTimeZone scoped(zone);
        for (const std::int64_t departureInstant :
             {tidetest::Utc(2027, 10, 30, 21, 0), tidetest::Utc(2027, 3, 27, 21, 0)}) {
            SCOPED_TRACE(std::string(zone) + " departing " + std::to_string(departureInstant));
            tides.RemoveAllPorts();
            ports.RemoveAll();
            diamonds.diamonds.clear();
            route.RemoveAllPoints();
            SetUpTides(2027, true);
            const tagXY at = Diamond().position;
            for (int i = 0; i <= 9; ++i)
                AddWaypoint(at.y / kDeg + (i % 2 ? 5.0 / 60.0 : 0.0), at.x / kDeg);
            ASSERT_EQ(route.GetPointCount(), 10);
            const double departure = UtcSecondsOfInstant(static_cast<double>(departureInstant));

            // The stream the chart shows at an instant for the leg's diamond.
            const auto live = [&](const std::string& label, std::int64_t instant) {
                for (const auto& d : diamonds.diamonds)
                    if (d->label == label) return diamonds.GetStreamAt(d->position.x, d->position.y,
                                                                       TideTimeOfInstant(instant), tides);
                ADD_FAILURE() << "no diamond " << label;
                return std::pair<double, double>{0.0, 0.0};
            };
            // The passage timed leg by leg through the live streams: the instant at each point.
            const auto instantsFrom = [&](const CRoute& legs, std::int64_t start) {
                std::vector<std::int64_t> instants{start};
                for (int k = 1; k < legs.GetPointCount(); ++k) {
                    const RoutePointDef& p = *legs.GetPointAt(k);
                    const auto stream = live(p.Plan().comment, instants.back());
                    const LegTiming timing =
                        TimeLegThroughStream(p.bearing, 5.0, stream.first, stream.second * kKnotsPerMetrePerSecond);
                    EXPECT_TRUE(timing.stemmable);
                    instants.push_back(instants.back() + static_cast<std::int64_t>(std::round(
                                                             p.legDistance / 1852.0 / timing.speedMadeGood * 3600.0)));
                }
                return instants;
            };

            CRoutePassagePlanningPP page;
            Plan(page, departure);
            const CRoute& plan = page.WorkingRoute();
            const std::vector<std::int64_t> instants = instantsFrom(plan, departureInstant);
            ASSERT_GT(instants.back() - departureInstant, 8 * 3600);  // over the 01:00 UTC change
            const int time = Column(page, "Time");
            ASSERT_GE(time, 0);
            for (int k = 1; k < plan.GetPointCount(); ++k) {
                const RoutePointDef& p = *plan.GetPointAt(k);
                const std::int64_t instant = instants[static_cast<std::size_t>(k - 1)];
                const auto stream = live(p.Plan().comment, instant);
                EXPECT_NEAR(p.Plan().value4, stream.first, 1e-6) << "leg " << k;
                EXPECT_NEAR(p.Plan().value5, stream.second * kKnotsPerMetrePerSecond, 1e-6) << "leg " << k;
                EXPECT_EQ(page.Table()->GetItemText(2 * (k - 1), time), UtcClockText(instant) + " UTC") << "leg " << k;
            }
            EXPECT_EQ(page.Table()->GetItemText(2 * (plan.GetPointCount() - 1), time),
                      UtcClockText(instants.back()) + " UTC");
            EXPECT_DOUBLE_EQ(page.Result().arrival - departure, static_cast<double>(instants.back() - departureInstant));

            // Best departure: 25 instants an hour apart, each passage timed from its own.
            CRoute work = plan;
            const DepartureTable table =
                ComputeDepartureTable(work, departure, 5.0, NearestDiamondStreams(diamonds, tides));
            const std::vector<BestDepartureRow> rows = MakeBestDepartureRows(table);
            ASSERT_EQ(rows.size(), 25u);
            for (int i = 0; i < 25; ++i) {
                const std::int64_t start = departureInstant + (i - 12) * 3600;
                EXPECT_EQ(rows[static_cast<std::size_t>(i)].texts[1], UtcClockText(start)) << "row " << i;
                const std::vector<std::int64_t> passage = instantsFrom(plan, start);
                EXPECT_DOUBLE_EQ(table.rows[static_cast<std::size_t>(i)].duration,
                                 static_cast<double>(passage.back() - start))
                    << "row " << i;
                EXPECT_EQ(rows[static_cast<std::size_t>(i)].texts[3], UtcClockText(passage.back())) << "row " << i;
            }
            EXPECT_FALSE(table.someStreamUnknown);
        }
    }
}

// The departure pickers are labelled UTC and hold universal time: a new plan starts at the
// program's clock now, shown as the universal time of that instant, in summer time too.
TEST_F(PassagePlanStreamsTest, TheDeparturePickersHoldUniversalTime)
{
    ScopedTimeZone london("Europe/London");
    tidetest::ScopedProgramClock clock(tidetest::Utc(2027, 7, 2, 15, 0));  // 16:00 BST
    CRoutePassagePlanningPP page;
    page.SetData(&route, &tides, &diamonds, nullptr, nullptr, nullptr);
    page.OnSetActive();
    QDateTimeEdit* time = nullptr;
    for (QDateTimeEdit* edit : page.findChildren<QDateTimeEdit*>())
        if (edit->displayFormat().contains(QStringLiteral("HH"))) time = edit;
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->time().hour(), 15);
    EXPECT_EQ(time->time().minute(), 0);
    // 01:30 UTC on the morning the clocks go forward is no local time in London; the picker
    // still holds it.
    page.SetDeparture(ClockOf(2027, 3, 28, 1, 30));
    EXPECT_EQ(time->time().hour(), 1);
    EXPECT_EQ(time->time().minute(), 30);
    bool labelled = false;
    for (QLabel* label : page.findChildren<QLabel*>()) labelled = labelled || label->text() == QStringLiteral("UTC");
    EXPECT_TRUE(labelled);
}

}  // namespace
