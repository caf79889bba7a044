/*
 * Writes small photograph and plan files to a temporary folder, scans them into the two lists, and
 * checks picking, drawing and the preview's index limits against known window positions. No
 * preview is opened, since the indexes tried lie outside the lists.
 */
#include "chartview/PictureLayers.h"

#include "charts/PictureLists.h"
#include "charts/PictureTestFiles.h"
#include "chartview/LinearChartTestSupport.h"
#include "chartview/PickQueryTestSupport.h"
#include "controls/TestSettingsDrive.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using chartview::test::Deg;
using chartview::test::LinearChart;
using picturetest::PhotoKeys;
using picturetest::PlanKeys;
using picturetest::WritePicture;

using chartview::test::Query;

// Members are built in the order declared, so the settings drive and the folder exist before the
// lists and outlive them.
class PictureLayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // On the window these are (100, 100), (150, 100) and a point 100 pixels above the top
        // edge.
        const tagXY a = Deg(51.0, -1.0), b = Deg(51.0, -0.5), off = Deg(53.0, -1.0);
        WritePicture(dir.folder() + "1.PTX", PhotoKeys("Pier", "7", a.x, a.y));
        // Shares its position with 1.PTX, so a pick there must choose between them. The expected
        // indexes follow the file numbers: 3.PTX is index 2.
        WritePicture(dir.folder() + "2.PTX", PhotoKeys("Pier head", "7", a.x, a.y));
        WritePicture(dir.folder() + "3.PTX", PhotoKeys("Light", "7", b.x, b.y));
        WritePicture(dir.folder() + "4.PTX", PhotoKeys("North of the window", "7", off.x, off.y));
        WritePicture(dir.folder() + "1.PLX", PlanKeys("Marina", "7", b.x, b.y));
        ASSERT_TRUE(photos.ScanPhotosIn(dir.folder(), "7"));
        ASSERT_TRUE(plans.ScanPlansIn(dir.folder(), "7"));
    }
    TestSettingsDrive drive;
    quorl::test::TempDir dir;
    CPhotoList photos;
    CPlanList plans;
};

}  // namespace

TEST_F(PictureLayersTest, FirstPictureOfEachListWithinFourteenPixels)
{
    // The limit holds for each axis alone: 13 off on both hits, but 14 off on either one misses.
    struct Case {
        POINT at;
        std::vector<std::pair<int, std::string>> expected;  // kind, label
        int photoIndex;
    } cases[] = {
        {{100, 100}, {{kPickPhotograph, "Photograph - Pier"}}, 0},
        {{113, 87}, {{kPickPhotograph, "Photograph - Pier"}}, 0},
        {{114, 100}, {}, -1},
        {{100, 86}, {}, -1},
        {{150, 100}, {{kPickPhotograph, "Photograph - Light"}, {kPickPlan, "Plan - Marina"}}, 2},
        {{100, 10}, {}, -1},
    };
    for (const Case& c : cases) {
        Query query(c.at);
        std::vector<tagSelectedChartObj> hits;
        PickPhotographs(query.q, photos, hits);
        PickPlans(query.q, plans, hits);
        std::vector<std::pair<int, std::string>> got;
        for (const auto& hit : hits) got.emplace_back(hit.kind, hit.label);
        EXPECT_EQ(got, c.expected) << c.at.x << "," << c.at.y;
        if (!hits.empty()) {
            // Photographs are asked for first, and no case here hits a plan alone, so the first
            // hit is a photograph.
            EXPECT_EQ(hits[0].index, c.photoIndex);
            EXPECT_EQ(hits[0].subIndex, -1);
        }
        if (hits.size() > 1) {
            EXPECT_EQ(hits[1].index, 0);
        }
    }
}

TEST_F(PictureLayersTest, OneSymbolPerPictureOnTheWindow)
{
    LinearChart chart{-2.0, 52.0, 0.0, 50.0, 100.0};
    QImage window(200, 200, QImage::Format_RGB32);
    window.fill(Qt::white);
    QPainter painter(&window);
    // Four photographs less the one north of the window; the two on one spot are both drawn and
    // counted.
    EXPECT_EQ(DrawPhotographs(painter, photos, chart, DrawnPhotographSymbolStrip()), 3);
    EXPECT_EQ(DrawPlans(painter, plans, chart, DrawnPlanSymbolStrip()), 1);
    painter.end();
    // Eight pixels to the right lies on the camera's dark body. Its middle would not do, as the
    // lens there is as white as the background.
    EXPECT_NE(window.pixel(108, 100), qRgb(255, 255, 255));
    EXPECT_EQ(window.pixel(50, 50), qRgb(255, 255, 255));
}

TEST_F(PictureLayersTest, PreviewOfAnIndexOutsideTheListShowsNothing)
{
    // One below the first index, and for the single plan one past the last.
    EXPECT_EQ(PreviewPhotographsAt(photos, -1, nullptr), 0);
    EXPECT_EQ(PreviewPlansAt(plans, 1, nullptr), 0);
}
