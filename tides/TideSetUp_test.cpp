// The tide objects as the program starts them: the standard ports' high and low waters are
// those of the ports the program uses (the user's files included), continue from the last
// day of the previous year and lie on one continuous tide across month boundaries; the
// built-in data start without a word.
#include "tides/TideSetUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "foundation/DateTime.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"
#include "tides/TideDataFiles.h"
#include "tides/TideTestSupport.h"
#include "tides/TurningPoints.h"

namespace {

using tidetest::TideWorld;

struct ProgramTides {
    CNP159 tides;
    CStandardPortList ports;
    CTidalDiamond diamonds;
    std::vector<std::string> missing;

    explicit ProgramTides(int year)
    {
        missing = SetUpProgramTides(tides, ports, diamonds, DiamondSource::BuiltIn, year);
    }

    // The listed turning points between two instants of the tables' time base.
    std::vector<const TurningPointDef*> Listed(const std::string& code, std::int64_t from, std::int64_t to)
    {
        std::vector<const TurningPointDef*> found;
        CStandardPort* port = ports.FindPort(code);
        if (!port)
            return found;
        for (const auto& day : port->days)
            for (const auto& point : day->points)
                if (point->time >= from && point->time <= to)
                    found.push_back(point.get());
        return found;
    }
};

// Started in the small hours of 1 January, before the year's first turning point, the stream at
// 049A runs west as the water does (257-262 degrees), not east as at high water.
TEST(TideSetUp, OnNewYearsNightTheStreamFollowsTheLastTideOfTheOldYear)
{
    TideWorld world;
    for (const char* zone : {"UTC", "Europe/London", "Europe/Berlin"}) {
        tidetest::ScopedTimeZone scoped(zone);
        ProgramTides program(2027);
        TidalDiamondDef* diamond = program.diamonds.diamonds.at(0).get();
        ASSERT_NE(diamond->standardPort, nullptr);
        for (int hour = 1; hour <= 6; ++hour) {
            ComputeDiamondStream(LocalStandardTimeT(2027, 1, 1, hour, 0), program.tides, diamond);
            EXPECT_GE(diamond->currentSet, 255.0) << zone << " " << hour << ":00";
            EXPECT_LE(diamond->currentSet, 263.0) << zone << " " << hour << ":00";
        }
    }
}

// Avonmouth's monthly M2 amplitude and seasonal level change at midnight of the 1st; its high
// water of 1 March 2027 a quarter of an hour after midnight is listed there, not at the last
// minute of February.
TEST(TideSetUp, TurningPointsAtAMonthBoundaryLieOnOneContinuousTide)
{
    TideWorld world;
    for (const char* zone : {"UTC", "Europe/Berlin"}) {
        tidetest::ScopedTimeZone scoped(zone);
        ProgramTides program(2027);
        const auto near = program.Listed("523", LocalStandardTimeT(2027, 2, 28, 22, 0),
                                         LocalStandardTimeT(2027, 3, 1, 2, 0));
        ASSERT_EQ(near.size(), 1u) << zone;
        EXPECT_TRUE(near[0]->highWater);
        EXPECT_GE(near[0]->time, LocalStandardTimeT(2027, 3, 1, 0, 5)) << zone;
        EXPECT_LE(near[0]->time, LocalStandardTimeT(2027, 3, 1, 0, 25)) << zone;
    }
}

// A user's tide file for standard port 496 with other constants moves the high and low waters
// the diamonds key on with the tide curve; a file for a standard port that is not built in
// (509) gives it high and low waters.
TEST(TideSetUp, TheUsersTideFilesGiveTheStandardPortsTheirHighAndLowWaters)
{
    TideWorld world;
    const double milford[13] = {3.85, 208, 2.22, 252, 0.81, 131, 0.07, 355, 0.07, 320, 0.01, 354, 0.001};
    const double swansea[13] = {5.3, 190, 3.1, 240, 1.1, 140, 0.07, 355, 0.07, 320, 0.01, 354, 0.001};
    const std::string part3 = GetTideFilePath(2027, "Part3");
    std::filesystem::create_directories(std::filesystem::path(part3).parent_path());
    ASSERT_TRUE(quorl::test::WriteFileBytes(part3, tidetest::PortFileRecord("496", "MY MILFORD HAVEN", milford) +
                                                       tidetest::PortFileRecord("509", "MY SWANSEA", swansea)));
    ProgramTides program(2027);
    ASSERT_EQ(program.tides.FindPortByCode("496")->name, "MY MILFORD HAVEN");

    for (const char* code : {"496", "509"}) {
        int index = -1;
        for (std::size_t i = 0; i < program.tides.ports.size(); ++i)
            if (program.tides.ports[i]->code == code)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << code;
        const CTidalPort* port = program.tides.SelectPort(index);
        ASSERT_NE(port, nullptr);
        CStandardPort* standard = program.ports.FindPort(code);
        ASSERT_NE(standard, nullptr) << code;
        // The curve's high and low waters of January are the listed ones, to the minute or two.
        int compared = 0;
        for (const TideTurningPoint& curve : FindTurningPoints(port->curve)) {
            const std::int64_t at = SecondsToTimeT(curve.time);
            if (at > LocalStandardTimeT(2027, 2, 1, 0, 0))
                break;
            const auto listed = program.Listed(code, at - 1800, at + 1800);
            ASSERT_EQ(listed.size(), 1u) << code << " " << at;
            EXPECT_EQ(listed[0]->highWater, curve.highWater);
            EXPECT_LE(std::llabs(listed[0]->time - at), 120) << code << " " << at;
            ++compared;
        }
        EXPECT_GT(compared, 100) << code;
    }
    EXPECT_TRUE(program.missing.empty());  // every diamond finds its standard port
}

// The built-in data are the program's own: Barry is built with its table's mean level of 0,
// and a start without the user's files has nothing to say.
TEST(TideSetUp, TheBuiltInDataStartWithoutAWord)
{
    TideWorld world;
    ProgramTides program(2027);
    const CTidalPort* barry = program.tides.FindPortByCode("513");
    ASSERT_NE(barry, nullptr);
    EXPECT_EQ(barry->meanLevel, 0.0);
    EXPECT_FALSE(barry->meanLevels.present);
    EXPECT_EQ(program.tides.TakeMessages(), std::vector<std::string>{});
    EXPECT_EQ(program.ports.TakeMessages(), std::vector<std::string>{});
    EXPECT_TRUE(program.missing.empty());
}

}  // namespace
