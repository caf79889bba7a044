/*
 * Checks the course-to-steer model by itself, then the window that shows its text. Neither test
 * supplies tides, so the courses expected are those without a stream. The steps share one model or
 * window and build on the state left by earlier ones, so their order matters.
 */
#include "outside/tide/CourseToSteer.h"
#include "outside/tide/CourseToSteerDlg.h"

#include <gtest/gtest.h>

#include "foundation/AngleText.h"
#include "foundation/NotAvailable.h"

namespace {

// Takes degrees with latitude first and returns radians with longitude as x: At(50.0, -1.0) gives
// x -0.01745 and y 0.8727.
tagXY At(double latitude, double longitude)
{
    return {longitude * kRadiansPerDegree, latitude * kRadiansPerDegree};
}

TEST(CourseToSteer, TrackAndCourseWithoutStream)
{
    CCourseToSteer model;
    EXPECT_FALSE(model.Compute());
    model.SetVessel(At(50.0, -1.0), 6.0);
    EXPECT_FALSE(model.Compute());  // no waypoint
    EXPECT_NE(model.Text().find("No Active Waypoint"), std::string::npos);

    // The eastward case covers 30 minutes of longitude, which shrink by the cosine of the
    // latitude: 30 * 0.6428 is about 19.28 miles.
    const struct {
        tagXY to;
        double track, distance;
    } cases[] = {
        {At(50.5, -1.0), 0.0, 30.0},    // due north, 30 minutes of latitude
        {At(49.5, -1.0), 180.0, 30.0},  // due south
        {At(50.0, -0.5), 90.0, 30.0 * std::cos(50.0 * kRadiansPerDegree)},
    };
    for (const auto& c : cases) {
        model.SetWaypoint(true, "WP", c.to);
        const auto result = model.Compute();
        ASSERT_TRUE(result);
        EXPECT_NEAR(result->track, c.track, 0.01);
        EXPECT_NEAR(result->distance, c.distance, 0.01);
        ASSERT_TRUE(result->course);
        EXPECT_NEAR(*result->course, c.track, 0.01);  // no stream: steer the track
        EXPECT_NEAR(result->speedOverGround, 6.0, 1e-9);
    }
    // The loop leaves its last waypoint set, the one due east, hence 090.0.
    EXPECT_NE(model.Text().find("Course to Steer: 090.0"), std::string::npos) << model.Text();
    // No diamond near: the stream is shown as none, not as a stream of 0.
    EXPECT_EQ(model.Compute()->set, kNoValue);
    EXPECT_EQ(model.Compute()->rate, kNoValue);
    EXPECT_NE(model.Text().find("Tidal Stream: none"), std::string::npos) << model.Text();

    // Without a vessel position nothing is computed.
    model.SetVessel({kNoValue, kNoValue}, 6.0);
    // The waypoint is still active here, so the absent position alone empties the result.
    EXPECT_FALSE(model.Compute());
    // A vessel that does not move makes nothing good.
    model.SetVessel(At(50.0, -1.0), 0.0);
    const auto still = model.Compute();
    ASSERT_TRUE(still);
    // Track and distance need no speed, so a result still exists and only its course is empty.
    EXPECT_FALSE(still->course);
}

TEST(CourseToSteer, WindowShowsTheModel)
{
    CCourseToSteerDlg window;
    EXPECT_NE(window.ShownText().indexOf(QStringLiteral("No Active Waypoint")), -1);
    window.SetVessel(At(50.0, -1.0), 5.0);
    window.SetWaypoint(true, "NAB", At(50.5, -1.0));
    EXPECT_NE(window.ShownText().indexOf(QStringLiteral("Waypoint: NAB")), -1);
    EXPECT_NE(window.ShownText().indexOf(QStringLiteral("Course to Steer: 000.0")), -1);
    // The name and position are still passed; the false flag alone must bring the message back.
    window.SetWaypoint(false, "NAB", At(50.5, -1.0));
    EXPECT_NE(window.ShownText().indexOf(QStringLiteral("No Active Waypoint")), -1);
}

}  // namespace
