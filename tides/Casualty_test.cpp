/*
 * Checks how casualties drift with the tidal stream, and their range, bearing and saved settings.
 * A fixture links one casualty to one diamond of constant stream, so that distances can be worked
 * out by hand. The drift tests step the clock through UpdateDrift and compare the predicted
 * position, track and times; the last test needs only the settings environment.
 */
#include "tides/Casualty.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/NotAvailable.h"
#include "tides/DiamondTestSupport.h"
#include "tides/NP159.h"
#include "tides/TideTestSupport.h"

namespace {
constexpr double kDeg = 0.017453292519943;

// A diamond whose stream sets 090° at 0.5 m/s at every hour.
struct ConstantStream {
    // The diamond and the casualty list are given the addresses of sibling members, so an object
    // of this type must not be copied or moved. The casualty is added before SetPosition, which
    // needs an existing index.
    ConstantStream()
    {
        auto d = std::make_unique<TidalDiamondDef>();
        d->position = {-5.25 * kDeg, 51.5 * kDeg};
        d->entryCount = 13;
        // The hours run from -6 to +6 around high water. Both rates are equal, so the result does
        // not depend on how they are weighted.
        for (int i = 0; i < 13; ++i) d->entries[i] = {i - 6.0, 90, 0.5, 0.5};
        d->standardPort = &port;
        diamonds.diamonds.push_back(std::move(d));
        casualty.tides = &tides;
        casualty.diamonds = &diamonds;
        CasualtyDef c;
        c.Reset(1000.0);
        c.name = "Casualty 1";
        casualty.casualties.push_back(c);
        casualty.SetPosition(0, {-5.25 * kDeg, 51.5 * kDeg}, 1000.0);
    }
    // Declared first so that the test environment stands before the tides and the casualty list
    // read their settings on construction.
    tidetest::TideWorld world;
    CStandardPort port = tidetest::MakePort();
    CNP159 tides;
    CTidalDiamond diamonds;
    CCasualty casualty;
};
}  // namespace

TEST(CasualtyDrift, AnHourInAConstantStreamEndsWhereGeodSolvePutsIt)
{
    ConstantStream w;
    w.casualty.casualties[0].useTides = true;
    // 720 steps of 5 s make one hour, or 1800 m at 0.5 m/s. The tidal time stays at high water,
    // which is harmless as the stream is the same at every hour.
    for (int i = 1; i <= 720; ++i) w.casualty.UpdateDrift(1000.0 + 5.0 * i, tidetest::kHighWater);
    const CasualtyDef& c = w.casualty.casualties[0];
    EXPECT_EQ(c.driftTrack.size(), 720u);
    EXPECT_NEAR(c.streamSet, 90, 1e-12);
    EXPECT_NEAR(c.streamRate, 0.5, 1e-12);
    // tools/drift-reference/make.sh
    std::ifstream ref(std::string(QUORL_SOURCE_DIR) + "/tools/drift-reference/drift-090-0.5ms-1h.txt");
    double lat = 0, lon = 0;
    ASSERT_TRUE(ref >> lat >> lon);
    // 2 mm at 51.5° N is about 2e-8 degrees of latitude and 3e-8 of longitude.
    EXPECT_NEAR(c.predictedPosition.y / kDeg, lat, 2e-8);
    EXPECT_NEAR(c.predictedPosition.x / kDeg, lon, 3e-8);
}

TEST(CasualtyDrift, FirstStepCoversTheTimeSinceTheReportAndMovingRestarts)
{
    ConstantStream w;
    w.casualty.UpdateDrift(1300.0, tidetest::kHighWater);  // not using tides: stays put
    CasualtyDef& c = w.casualty.casualties[0];
    EXPECT_EQ(c.updateTime, 1300.0);
    EXPECT_TRUE(c.driftTrack.empty());
    EXPECT_EQ(c.predictedPosition, c.reportedPosition);

    c.useTides = true;  // switched on 10 minutes after the report
    w.casualty.UpdateDrift(1600.0, tidetest::kHighWater);
    double distance = 0;
    w.casualty.ellipsoid.GetCourse(c.reportedPosition.x, c.reportedPosition.y, c.predictedPosition.x,
                                   c.predictedPosition.y, &distance, nullptr, nullptr, 0);
    // The step runs from the report at 1000 to 1600, not from the update at 1300: 600 s at 0.5 m/s
    // is 300 m.
    EXPECT_NEAR(distance, 300.0, 1e-3);
    EXPECT_EQ(c.driftTrack.size(), 1u);

    ASSERT_TRUE(w.casualty.SetPosition(0, {-5.0 * kDeg, 51.0 * kDeg}, 2000.0));
    EXPECT_TRUE(c.driftTrack.empty());
    EXPECT_EQ(c.reportedTime, 2000.0);
    EXPECT_EQ(c.driftTime, 2000.0);
    EXPECT_EQ(c.updateTime, 2000.0);
    EXPECT_EQ(c.predictedPosition, (tagXY{-5.0 * kDeg, 51.0 * kDeg}));
    // Only index 0 exists, so a position for index 5 is refused.
    EXPECT_FALSE(w.casualty.SetPosition(5, {}, 0));

    // The one diamond lies 31 miles off: too far to tell the stream here, so none, and no move.
    w.casualty.UpdateDrift(2050.0, tidetest::kHighWater);
    EXPECT_EQ(c.predictedPosition, (tagXY{-5.0 * kDeg, 51.0 * kDeg}));
    EXPECT_EQ(c.streamRate, kNoValue);
    EXPECT_EQ(c.streamSet, kNoValue);

    w.diamonds.diamonds.clear();  // no diamond: no stream, no move
    w.casualty.UpdateDrift(2100.0, tidetest::kHighWater);
    EXPECT_EQ(c.predictedPosition, (tagXY{-5.0 * kDeg, 51.0 * kDeg}));
}

TEST(Casualty, RangeBearingAndSettings)
{
    tidetest::TideWorld world;
    {
        CCasualty fresh;
        EXPECT_TRUE(fresh.showTides);
        EXPECT_FALSE(fresh.showRangeBearing);
        EXPECT_TRUE(fresh.showGeogPosition);
        EXPECT_FALSE(fresh.showGridPosition);
        EXPECT_FALSE(fresh.showComment);
        // Both values are the opposite of their defaults, so the second object can only have them
        // from the saved file.
        fresh.showComment = true;
        fresh.showTides = false;
        EXPECT_TRUE(fresh.WriteSettings());
    }
    CCasualty back;
    EXPECT_TRUE(back.showComment);
    EXPECT_FALSE(back.showTides);

    CasualtyDef c;
    c.Reset(0);
    back.casualties.push_back(c);
    back.SetPosition(0, {0.0, 1.0 * kDeg}, 0);
    back.UpdateRangeBearing({0.0, 0.0});
    // One degree of latitude due north along the meridian, hence the bearing of 0.
    EXPECT_NEAR(back.casualties[0].range, 110574.3885577987, 1e-3);  // GeodSolve -i 0 0 1 0
    EXPECT_NEAR(back.casualties[0].bearing, 0.0, 1e-9);
}
