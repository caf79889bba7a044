#include "app/ConsoleBoundaryAlarm.h"

#include "foundation/NotAvailable.h"
#include "routes/Boundary.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

constexpr double kDeg = 0.017453292519943;

// A square boundary of 1 degree with its south-west corner at (lon, lat) degrees.
std::unique_ptr<CBoundary> Square(const char* name, double lon, double lat, bool alarmOnEntry)
{
    auto b = std::make_unique<CBoundary>();
    b->name = name;
    b->alarmOnEntry = alarmOnEntry;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
        BoundaryMarkDef mark;
        mark.position = {(lon + x) * kDeg, (lat + y) * kDeg};
        b->AddMark(mark);
    }
    return b;
}

tagXY At(double lon, double lat) { return {lon * kDeg, lat * kDeg}; }

const BoundaryAlarmDisplay kHidden{};
BoundaryAlarmDisplay Vessel(const char* caption, const char* name) { return {true, caption, name, ConsoleColour::Error}; }
BoundaryAlarmDisplay Predictor(const char* caption, const char* name)
{
    return {true, caption, name, ConsoleColour::Warning};
}

// One watch step: the vessel's position, the predictor end (or none usable) and what the
// alarm row shows afterwards.
struct Step {
    tagXY vessel;
    std::optional<tagXY> predictor;
    BoundaryAlarmDisplay expected;
};

void RunSteps(const std::vector<CBoundary*>& list, const std::vector<Step>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        const Step& s = steps[i];
        const BoundaryAlarmDisplay got =
            UpdateBoundaryWatch(list, s.vessel, s.predictor ? &*s.predictor : nullptr);
        EXPECT_EQ(got.shown, s.expected.shown);
        EXPECT_EQ(got.caption, s.expected.caption);
        EXPECT_EQ(got.text, s.expected.text);
        EXPECT_EQ(got.colour, s.expected.colour);
    }
}

// Boundary A alarms on entry over 10-11 E, 50-51 N; B on exit over 12-13 E.
TEST(BoundaryWatch, EntryAlarmRaisedAtOnceAndHeldWhileInside)
{
    auto a = Square("Wind Farm", 10, 50, true);
    RunSteps({a.get()}, {
                       {At(10.5, 50.5), {}, Vessel("Entered Boundary", "Wind Farm")},  // inside at the first run
                       {At(10.6, 50.5), {}, Vessel("Entered Boundary", "Wind Farm")},  // held
                       {At(9.5, 50.5), {}, kHidden},                                   // left: ends
                       {At(9.4, 50.5), {}, kHidden},
                       {At(10.5, 50.5), {}, Vessel("Entered Boundary", "Wind Farm")},  // back in: again
                   });
}

TEST(BoundaryWatch, ExitAlarmRaisedOnLeavingAndHeldUntilBackInside)
{
    auto b = Square("Anchorage", 12, 50, false);
    RunSteps({b.get()}, {
                       {At(12.5, 50.5), {}, kHidden},  // inside at the start: no alarm
                       {At(13.5, 50.5), {}, Vessel("Exited Boundary", "Anchorage")},
                       {At(14.0, 50.5), {}, Vessel("Exited Boundary", "Anchorage")},
                       {At(12.5, 50.5), {}, kHidden},
                   });
}

TEST(BoundaryWatch, MissingPositionShowsNothingAndKeepsTheState)
{
    auto a = Square("A", 10, 50, true);
    RunSteps({a.get()}, {{At(10.5, 50.5), {}, Vessel("Entered Boundary", "A")}});
    RunSteps({a.get()}, {{{kNoValue, 50.5 * kDeg}, {}, kHidden}, {{10.5 * kDeg, kNoValue}, {}, kHidden}});
    EXPECT_EQ(a->vesselAlarmRaised, 1);
    RunSteps({a.get()}, {{At(10.5, 50.5), {}, Vessel("Entered Boundary", "A")}});
}

TEST(BoundaryWatch, HiddenBoundariesTakeNoPart)
{
    auto a = Square("A", 10, 50, true);
    a->display = false;
    RunSteps({a.get()}, {{At(10.5, 50.5), At(10.5, 50.6), kHidden}});
    EXPECT_EQ(a->vesselAlarmRaised, 0);
}

TEST(BoundaryWatch, PredictorAlarmsWarnAndGiveWayToTheVessel)
{
    auto a = Square("A", 10, 50, true);
    auto b = Square("B", 12, 50, true);
    RunSteps({a.get(), b.get()},
        {
            {At(9.5, 50.5), At(9.8, 50.5), kHidden},
            {At(9.6, 50.5), At(10.2, 50.5), Predictor("Predictor Entered", "A")},
            {At(9.7, 50.5), At(10.3, 50.5), Predictor("Predictor Entered", "A")},  // held
            // The predictor's latch waits while it may not raise alarms, and shows again after.
            {At(9.7, 50.5), std::nullopt, kHidden},
            {At(9.7, 50.5), At(10.3, 50.5), Predictor("Predictor Entered", "A")},
            // A vessel crossing replaces the predictor alarm and clears its latch.
            {At(12.5, 50.5), At(10.3, 50.5), Vessel("Entered Boundary", "B")},
        });
    EXPECT_EQ(a->predictorAlarmRaised, 0);
    EXPECT_EQ(b->vesselAlarmRaised, 1);
}

TEST(BoundaryWatch, ExitOfThePredictor)
{
    auto b = Square("B", 12, 50, false);
    RunSteps({b.get()}, {
                       {At(12.2, 50.5), At(12.5, 50.5), kHidden},
                       {At(12.5, 50.5), At(13.2, 50.5), Predictor("Predictor Exited", "B")},
                       {At(12.6, 50.5), At(13.3, 50.5), Predictor("Predictor Exited", "B")},
                       {At(12.6, 50.5), At(12.9, 50.5), kHidden},
                   });
}

TEST(BoundaryWatch, TheFirstCrossingInListOrderWinsAndStopsTheScan)
{
    auto a = Square("A", 10, 50, true);
    auto a2 = Square("A2", 10, 50, true);  // the same area, later in the list
    RunSteps({a.get(), a2.get()}, {{At(10.5, 50.5), {}, Vessel("Entered Boundary", "A")}});
    EXPECT_EQ(a2->vesselInside, 0);  // not tested this time
    // Next time A holds nothing new; A2 is tested and crosses, replacing A's latch.
    RunSteps({a.get(), a2.get()}, {{At(10.5, 50.5), {}, Vessel("Entered Boundary", "A2")}});
    EXPECT_EQ(a->vesselAlarmRaised, 0);
    RunSteps({a.get(), a2.get()}, {{At(10.5, 50.5), {}, Vessel("Entered Boundary", "A2")}});
}

// While a held alarm no longer has its condition, or is an exit alarm being shown, the other
// boundaries forget where the vessel was: a boundary whose alarm condition still holds raises
// again at the next step, so no alarm stays silent while its condition lasts.
TEST(BoundaryWatch, HeldLatchRuleRaisesOtherConditionsAgain)
{
    auto c = Square("C", 10, 50, true);
    auto e = Square("E", 10, 50.5, false);  // overlaps the north half of C
    RunSteps({c.get(), e.get()},
        {
            {At(10.5, 50.7), {}, Vessel("Entered Boundary", "C")},  // inside both; the scan stops at C
            {At(10.5, 50.7), {}, Vessel("Entered Boundary", "C")},  // E learns the vessel is inside
            {At(10.5, 50.2), {}, Vessel("Exited Boundary", "E")},   // out of E, still in C
            {At(10.5, 50.2), {}, Vessel("Exited Boundary", "E")},   // held; C forgets
            {At(10.5, 50.2), {}, Vessel("Entered Boundary", "C")},  // C raises again
            {At(10.5, 50.2), {}, Vessel("Entered Boundary", "C")},  // and holds
        });
}

}  // namespace
