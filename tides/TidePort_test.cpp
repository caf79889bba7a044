#include "tides/TidePort.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/GeoTiffChart.h"

#include <gtest/gtest.h>

namespace {

class TidePortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(chart.Open(std::string(QUORL_SOURCE_DIR) + "/tools/demo-chart/SOLENT-0.GTX"), 1);
        chart.SetViewRect({0, 0, 400, 300});
        // The view is sized and scrolled before the centre is read, so the port lies inside the
        // window.
        const POINT middle{chart.m_imageWidth / 2, chart.m_imageHeight / 2};
        chart.SetScrollPosition(&middle);
        chart.FixScrollPosition();
        double centre[2];
        ASSERT_EQ(chart.GetCentrePosition(centre), 1);
        port.position = {centre[0], centre[1]};
        // The expected pixel comes from the same projection HitTest uses, so the offsets in the
        // tests are exact.
        ASSERT_EQ(chart.GeoToScreen(centre, &at, 0), 1);
    }

    charttest::PrivateDrive drive;
    CGeoTiffChart chart;
    CTidePort port;
    POINT at{};
};

TEST_F(TidePortTest, HitStrictlyWithinEightPixels)
{
    struct Case {
        int dx, dy;
        // The limit of 8 is exclusive: an offset of 7 hits on both axes together, while 8 on
        // either axis alone misses.
        bool hit;
    } cases[] = {{0, 0, true}, {7, 7, true}, {-7, -7, true}, {8, 0, false}, {0, 8, false}, {-8, 0, false}, {0, -8, false}};
    for (const Case& c : cases)
        EXPECT_EQ(port.HitTest(POINT{at.x + c.dx, at.y + c.dy}, chart), c.hit) << c.dx << "," << c.dy;
}

TEST_F(TidePortTest, PortWithoutPositionIsNeverHit)
{
    CTidePort none;
    EXPECT_FALSE(none.HasPosition());
    EXPECT_EQ(none.index, -1);
    EXPECT_FALSE(none.HitTest(at, chart));
}

TEST_F(TidePortTest, CopyTakesEveryField)
{
    port.flag = true;
    port.index = 4;
    port.firstText = "MILFORD HAVEN";
    port.secondText = "0496";
    CTidePort copy;
    copy.Copy(port);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.index, 4);
    EXPECT_EQ(copy.firstText, "MILFORD HAVEN");
    EXPECT_EQ(copy.secondText, "0496");
    // A new marker has no position, so a hit here shows that the position was copied too.
    EXPECT_TRUE(copy.HitTest(at, chart));
}

}  // namespace

namespace {

// Counts what the markers ask of their shared resources.
struct RecordingResources : ITidePortResources {
    int loads = 0, releases = 0, creates = 0, deletes = 0;
    void LoadBitmaps() override { ++loads; }
    void ReleaseBitmaps() override { ++releases; }
    void CreatePenAndFont() override { ++creates; }
    void DeletePenAndFont() override { ++deletes; }
};

class TidePortResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A marker left alive would make SetResources load at once and shift every expected count.
        ASSERT_EQ(CTidePort::InstanceCount(), 0);
        previous = CTidePort::SetResources(&recorded);
    }
    // Puts the earlier resources back before the recorder is destroyed, so the shared pointer
    // never outlives it.
    void TearDown() override { CTidePort::SetResources(previous); }

    RecordingResources recorded;
    ITidePortResources* previous = nullptr;
};

TEST_F(TidePortResourcesTest, SharedWhileAnyMarkerExistsAndRemadeForANewOne)
{
    {
        CTidePort first;
        EXPECT_EQ(recorded.loads, 1);
        EXPECT_EQ(recorded.creates, 1);
        {
            CTidePort second;
            // Copy construction counts as a marker of its own, which makes three.
            const CTidePort copy(second);
            EXPECT_EQ(CTidePort::InstanceCount(), 3);
            EXPECT_EQ(recorded.loads, 1);  // made once for all
        }
        EXPECT_EQ(recorded.releases, 0);  // one marker is left
    }
    EXPECT_EQ(CTidePort::InstanceCount(), 0);
    EXPECT_EQ(recorded.releases, 1);
    EXPECT_EQ(recorded.deletes, 1);

    const CTidePort again;
    EXPECT_EQ(recorded.loads, 2);
    EXPECT_EQ(recorded.creates, 2);
}

TEST_F(TidePortResourcesTest, RefreshRemakesPenAndFontOnlyWhileMarkersExist)
{
    // With no marker this deletes once and creates nothing; the marker below then creates once,
    // and the second refresh brings both counters to 2.
    CTidePort::RefreshResources();
    EXPECT_EQ(recorded.creates, 0);
    {
        const CTidePort marker;
        CTidePort::RefreshResources();
        EXPECT_EQ(recorded.deletes, 2);  // each refresh drops what exists, none or one
        EXPECT_EQ(recorded.creates, 2);
        EXPECT_EQ(recorded.loads, 1);  // the bitmaps stay
    }
}

}  // namespace
