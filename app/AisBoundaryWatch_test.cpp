// The boundary watch on AIS targets: one message per crossing, per target and boundary;
// static reports and positions not available change nothing; overlapping boundaries keep
// their own state.
#include "app/AisBoundaryWatch.h"

#include <gtest/gtest.h>

#include "app/AisTestSentences.h"
#include "app/SentenceDispatch.h"
#include "instruments/Ais.h"
#include "instruments/AisPayload.h"
#include "instruments/AisTarget.h"
#include "instruments/InstrumentTestSupport.h"
#include "foundation/DelimitedText.h"
#include "routes/BoundaryList.h"
#include "tests/support/TestSupport.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// A square boundary between the latitudes and longitudes given in degrees.
CBoundary Square(const std::string& name, double south, double north, double west, double east, bool watched)
{
    CBoundary b;
    b.name = name;
    b.SetLogAisTargets(watched);
    for (auto [lat, lon] : {std::pair{south, west}, {north, west}, {north, east}, {south, east}}) {
        BoundaryMarkDef mark;
        mark.position = {lon * kDegree, lat * kDegree};
        b.AddMark(mark);
    }
    return b;
}

CAisTarget Report(double lat, double lon)
{
    CAisTarget t;
    t.SetMmsi(235000001);
    t.name = "SEA DOG";
    t.SetPosition(true, lat, lon);
    return t;
}

class AisBoundaryWatchTest : public ::testing::Test {
protected:
    AisBoundaryWatchTest()
    {
        // A and B overlap between 50.2 and 50.3 N; C is not watched.
        boundaries.Add(Square("A", 50.0, 50.3, -1.0, -0.5, true));
        boundaries.Add(Square("B", 50.2, 50.5, -1.0, -0.5, true));
        boundaries.Add(Square("C", 49.0, 49.5, -1.0, -0.5, false));
        stored.SetMmsi(235000001);
        stored.name = "SEA DOG";
    }
    CBoundaryList boundaries;
    CAisTarget stored;
};

TEST_F(AisBoundaryWatchTest, OneMessagePerCrossingOfEachWatchedBoundary)
{
    struct Step {
        const char* what;
        int type;
        double lat, lon;  // NaN: the record carries no position
        std::vector<std::string> messages;
    };
    const double none = std::nan("");
    const Step steps[] = {
        {"outside everything", 1, 49.9, -0.7, {}},
        {"static report", 5, none, none, {}},
        {"into A", 1, 50.1, -0.7, {"T\n SEA DOG has ENTERED A"}},
        {"staying in A", 3, 50.15, -0.7, {}},
        {"into the overlap", 1, 50.25, -0.7, {"T\n SEA DOG has ENTERED B"}},
        {"inside both", 18, 50.26, -0.7, {}},
        {"static report inside both", 24, none, none, {}},
        {"static report keeps its stored position", 5, 50.26, -0.7, {}},
        {"B only", 1, 50.4, -0.7, {"T\n SEA DOG has EXITED A"}},
        {"out of both", 1, 50.6, -0.7, {"T\n SEA DOG has EXITED B"}},
        {"into the unwatched C", 1, 49.2, -0.7, {}},
        {"back across both at once", 1, 50.25, -0.7, {"T\n SEA DOG has ENTERED A", "T\n SEA DOG has ENTERED B"}},
    };
    int stamps = 0;
    const auto stamp = [&stamps] {
        ++stamps;
        return std::string("T");
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        CAisTarget record = std::isnan(s.lat) ? CAisTarget{} : Report(s.lat, s.lon);
        record.SetMmsi(235000001);
        EXPECT_EQ(WatchAisBoundaries(boundaries, stored, record, s.type, stamp), s.messages);
    }
    EXPECT_EQ(stamps, 6);  // the time is only asked for a message that goes out
}

TEST_F(AisBoundaryWatchTest, TargetsKeepTheirOwnState)
{
    CAisTarget other;
    other.SetMmsi(235000002);
    const auto stamp = [] { return std::string("T"); };
    EXPECT_EQ(WatchAisBoundaries(boundaries, stored, Report(50.1, -0.7), 1, stamp).size(), 1u);
    CAisTarget otherRecord = Report(50.1, -0.7);
    otherRecord.SetMmsi(235000002);
    EXPECT_EQ(WatchAisBoundaries(boundaries, other, otherRecord, 1, stamp),
              std::vector<std::string>{"T\n 235000002 has ENTERED A"});
    ASSERT_EQ(stored.insideBoundaries.size(), 1u);
    EXPECT_EQ(stored.insideBoundaries[0], boundaries.GetAt(1)->GetSerial());
}

// Two boundaries of one name are still two boundaries: each has its own crossing.
TEST_F(AisBoundaryWatchTest, BoundariesOfOneNameKeepTheirOwnState)
{
    CBoundaryList twins;
    twins.Add(Square("ANCHORAGE", 50.0, 50.3, -1.0, -0.5, true));
    twins.Add(Square("ANCHORAGE", 50.0, 50.3, -0.4, 0.0, true));
    const auto stamp = [] { return std::string("T"); };
    EXPECT_EQ(WatchAisBoundaries(twins, stored, Report(50.1, -0.7), 1, stamp),
              std::vector<std::string>{"T\n SEA DOG has ENTERED ANCHORAGE"});
    // Straight from the first into the second: out of one, into the other.
    EXPECT_EQ(WatchAisBoundaries(twins, stored, Report(50.1, -0.2), 1, stamp),
              (std::vector<std::string>{"T\n SEA DOG has EXITED ANCHORAGE", "T\n SEA DOG has ENTERED ANCHORAGE"}));
    EXPECT_EQ(WatchAisBoundaries(twins, stored, Report(50.1, -0.2), 1, stamp), std::vector<std::string>{});
}

// A boundary database replaced by another whose boundary is made where a freed one lay (as the
// allocator may hand the same memory back at once; here the new boundary is made in the freed
// one's place, so that every build puts what the marks are keyed by to the test): the new
// boundary is a new boundary. A target that was inside the old one and is outside the new one
// hears nothing, one inside both hears that it ENTERED the new one.
TEST_F(AisBoundaryWatchTest, ABoundaryMadeAtAFreedOnesPlaceInheritsNoMark)
{
    CBoundaryList list;
    list.Add(Square("SEP", 50.0, 50.3, -1.0, -0.5, true));
    CAisTarget other;
    other.SetMmsi(235000002);
    other.name = "KELPIE";
    CAisTarget otherInside = Report(50.1, -0.6);
    otherInside.SetMmsi(235000002);
    const auto stamp = [] { return std::string("T"); };
    EXPECT_EQ(WatchAisBoundaries(list, stored, Report(50.1, -0.9), 1, stamp),
              std::vector<std::string>{"T\n SEA DOG has ENTERED SEP"});
    EXPECT_EQ(WatchAisBoundaries(list, other, otherInside, 1, stamp),
              std::vector<std::string>{"T\n KELPIE has ENTERED SEP"});

    CBoundary* place = list.GetAt(1);
    const CBoundary made = Square("TSS", 50.0, 50.3, -0.7, -0.2, true);
    std::destroy_at(place);
    std::construct_at(place, made);
    ASSERT_EQ(list.GetAt(1), place);
    EXPECT_EQ(WatchAisBoundaries(list, stored, Report(50.1, -0.9), 1, stamp), std::vector<std::string>{});
    EXPECT_EQ(WatchAisBoundaries(list, other, otherInside, 1, stamp),
              std::vector<std::string>{"T\n KELPIE has ENTERED TSS"});
}

// Through the receive road: AIS lines of a target sailing into a watched boundary give one
// message to the sender, whatever the static reports in between.
TEST(AisBoundaryWatchDispatch, PositionReportsRaiseOneMessagePerCrossing)
{
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir temp;
    CAis ais{temp.folder() + "D.AIS"};
    CBoundaryList boundaries;
    boundaries.Add(Square("HARBOUR", 50.70, 50.80, -1.40, -1.20, true));
    CSentenceDispatch dispatch{DispatchDevices{nullptr, nullptr, nullptr, &ais, nullptr, nullptr, &boundaries},
                               [] { return std::int64_t{0}; }, [] { return 0.0; }};
    std::vector<std::string> sent;
    dispatch.SetBoundaryMessageSender([&sent](const std::string& text) { sent.push_back(text); });

    const auto position = [](double lat, double lon) { return AisPositionSentence(235000003, lat, lon); };
    // A static report: type 5 of the same station, no position in it.
    std::vector<std::pair<std::uint32_t, int>> fields{{5, 6}, {0, 2}, {235000003, 30}, {0, 2}, {0, 30}};
    for (int i = 0; i < 7 + 20; ++i)
        fields.emplace_back(1, 6);  // call sign and name "AAAA..."
    fields.insert(fields.end(), {{60, 8}, {0, 9}, {0, 9}, {0, 6}, {0, 6}, {1, 4}, {0, 4}, {0, 5}, {24, 5}, {60, 6}, {0, 8}});
    for (int i = 0; i < 20; ++i)
        fields.emplace_back(0, 6);
    fields.insert(fields.end(), {{0, 1}, {0, 1}});
    int fill = 0;
    const std::string payload = PackAisPayload(fields, fill);
    std::string part1 = "!AIVDM,2,1,7,A," + payload.substr(0, 60) + ",0";
    std::string part2 = "!AIVDM,2,2,7,A," + payload.substr(60) + "," + std::to_string(fill);
    AppendNmeaChecksum(part1);
    AppendNmeaChecksum(part2);

    dispatch.DispatchSentence(1, position(50.65, -1.30));  // outside
    dispatch.DispatchSentence(1, position(50.75, -1.30));  // in
    dispatch.DispatchSentence(1, part1);
    dispatch.DispatchSentence(1, part2);
    dispatch.DispatchSentence(1, position(50.76, -1.30));  // still in
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\n 235000003 has ENTERED HARBOUR"), std::string::npos) << sent[0];
    CAisTarget* stored = nullptr;
    ASSERT_TRUE(ais.FindTarget(235000003, &stored));
    EXPECT_EQ(stored->name, "AAAAAAAAAAAAAAAAAAAA");  // the static report did arrive
    dispatch.DispatchSentence(1, position(50.85, -1.30));  // out
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].find("\n AAAAAAAAAAAAAAAAAAAA has EXITED HARBOUR"), std::string::npos) << sent[1];
}

}  // namespace
