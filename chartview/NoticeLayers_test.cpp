#include "chartview/NoticeLayers.h"
#include "foundation/Units.h"

#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "charts/qt/DemoChartTestSupport.h"
#include "charts/qt/GeoPolygon.h"
#include "chartview/LinearChartTestSupport.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/NotAvailable.h"
#include "platform/qt/Gdi.h"
#include "tides/Casualty.h"

#include <QImage>
#include <QPainter>

#include <vector>

#include <gtest/gtest.h>

namespace {

using chartview::test::Deg;
using chartview::test::LinearChart;
using chartviewtest::kGround;

// A 200 x 200 window over 50-52 N, 2-0 W: 100 pixels per degree.
LinearChart Chart() { return LinearChart(-2.0, 52.0, 0.0, 50.0, 100.0); }
NoticeExtentDef WholeWindow() { return {Deg(50.0, -2.0), Deg(52.0, 0.0)}; }

int Inked(const QImage& image, QRect area = {})
{
    if (area.isNull()) area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) != kGround;
    return count;
}

bool HasColour(const QImage& image, QRgb colour, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour) return true;
    return false;
}

std::unique_ptr<CNTM> Notice(CXYArray points, int type, bool area)
{
    auto n = std::make_unique<CNTM>();
    n->m_number = "1234";
    n->m_year = "2026";
    n->m_points = std::move(points);
    n->m_category = type;
    n->m_area = area ? 1 : 0;
    return n;
}

class NoticeLayersTest : public ::testing::Test {
protected:
    TestSettingsDrive drive;
};

// A person in the water at 51N 1W and a casualty list that shows no position and no tides.
CasualtyDef Mob()
{
    CasualtyDef c;
    c.Reset(0);
    c.name = "MOB";
    c.predictedPosition = Deg(51.0, -1.0);
    return c;
}

CCasualty CasualtiesWithoutPositionsOrTides()
{
    CCasualty casualties;
    casualties.showTides = casualties.showGeogPosition = false;
    return casualties;
}

}  // namespace

TEST_F(NoticeLayersTest, GeoPolygonNeedsThreeConvertedPoints)
{
    LinearChart chart = Chart();
    struct Case {
        CXYArray points;
        bool drawn;
    } cases[] = {
        {{Deg(51.5, -1.5), Deg(50.5, -0.5)}, false},
        {{Deg(51.5, -1.5), Deg(50.5, -0.5), {-1.0 * chartview::test::kDeg, kNoValue}}, false},
        {{Deg(51.5, -1.5), Deg(50.5, -0.5), Deg(51.5, -0.5)}, true},
    };
    for (const Case& c : cases) {
        QImage image = chartviewtest::Ground(200, 200);
        QPainter painter(&image);
        EXPECT_EQ(DrawGeoPolygon(painter, c.points, 0x0000FF, -1, chart), 1);
        painter.end();
        EXPECT_EQ(Inked(image) > 0, c.drawn) << c.points.size();
        if (c.drawn) {
            EXPECT_EQ(image.pixel(140, 60), qRgb(255, 0, 0));  // inside, solid red
        }
    }
}

TEST_F(NoticeLayersTest, ChartNoticeCellsAndLabels)
{
    EXPECT_EQ(ChartNoticeCell(7, true), 7);
    EXPECT_EQ(ChartNoticeCell(33, true), 33);
    EXPECT_EQ(ChartNoticeCell(34, true), 0);
    EXPECT_EQ(ChartNoticeCell(0, true), 0);
    EXPECT_EQ(ChartNoticeCell(7, false), 0);
    EXPECT_EQ(ChartNoticeLabel("1234", "2026"), "1234/26");
    EXPECT_EQ(ChartNoticeLabel("99", "6"), "99/6");
}

TEST_F(NoticeLayersTest, ChartNoticesOnlyWhenShownAndInTheExtent)
{
    LinearChart chart = Chart();
    CNtmList notices;
    notices.push_back(Notice({Deg(51.0, -1.0)}, 3, false));
    notices.push_back(Notice({Deg(51.9, -1.9)}, 3, false));  // on the chart, outside the extent below
    const NoticeExtentDef inner{Deg(50.5, -1.5), Deg(51.5, -0.5)};
    notices.m_show = 0;
    {
        QImage image = chartviewtest::Ground(200, 200);
        QPainter painter(&image);
        EXPECT_EQ(DrawChartNtms(painter, notices, chart, inner, DrawnNoticeSymbolStrip()), 0);
        painter.end();
        EXPECT_EQ(Inked(image), 0);
    }
    notices.m_show = 1;
    notices.m_annotate = 1;
    QImage image = chartviewtest::Ground(200, 200);
    QPainter painter(&image);
    EXPECT_EQ(DrawChartNtms(painter, notices, chart, inner, DrawnNoticeSymbolStrip()), 1);
    painter.end();
    EXPECT_GT(Inked(image, QRect(90, 90, 21, 21)), 0);           // the symbol at (100, 100)
    EXPECT_TRUE(HasColour(image, qRgb(255, 0, 0), QRect(80, 113, 40, 20)));  // the red label below
    EXPECT_EQ(Inked(image, QRect(0, 0, 30, 30)), 0);              // the notice outside the extent
}

// The picture a notice of a kind gets on the chart, as the layer pass draws it (the program's
// own strip), with "Symbols" on or off.
QImage NoticeDrawn(int kind, bool symbols)
{
    LinearChart chart = Chart();
    CNtmList notices;
    notices.m_show = 1;
    notices.m_symbols = symbols ? 1 : 0;
    notices.push_back(Notice({Deg(51.0, -1.0)}, kind, false));
    QImage image = chartviewtest::Ground(200, 200);
    QPainter painter(&image);
    DrawChartNtms(painter, notices, chart, WholeWindow(), NoticeSymbolStrip());
    painter.end();
    return image.copy(QRect(88, 88, 24, 24));  // the symbol's cell about (100, 100)
}

// A skipper tells a changed light from a new wreck: with "Symbols" on every kind of notice has
// its own picture; with it off, and for a kind beyond 33, every notice has the plain mark.
TEST_F(NoticeLayersTest, EachKindOfNoticeHasItsOwnSymbol)
{
    const QImage wreck = NoticeDrawn(2, true);
    const QImage light = NoticeDrawn(7, true);
    EXPECT_GT(Inked(wreck), 0);
    EXPECT_NE(wreck, light);
    EXPECT_EQ(NoticeDrawn(2, false), NoticeDrawn(7, false));
    EXPECT_EQ(NoticeDrawn(34, true), NoticeDrawn(2, false));
    EXPECT_NE(NoticeDrawn(2, false), wreck);

    // No two kinds share a picture.
    std::vector<QImage> kinds;
    for (int kind = 0; kind <= 33; ++kind) kinds.push_back(NoticeDrawn(kind, true));
    for (std::size_t a = 0; a < kinds.size(); ++a)
        for (std::size_t b = a + 1; b < kinds.size(); ++b) EXPECT_NE(kinds[a], kinds[b]) << a << " and " << b;
}

TEST_F(NoticeLayersTest, AreaNoticeIsHatchedInRed)
{
    LinearChart chart = Chart();
    CNtmList notices;
    notices.m_show = 1;
    notices.push_back(Notice({Deg(51.8, -1.8), Deg(51.8, -0.2), Deg(50.2, -0.2), Deg(50.2, -1.8)}, 0, true));
    QImage image = chartviewtest::Ground(200, 200);
    QPainter painter(&image);
    DrawChartNtms(painter, notices, chart, WholeWindow(), DrawnNoticeSymbolStrip());
    painter.end();
    // Hatched: red lines with the ground showing between them.
    const QRect middle(80, 80, 40, 40);
    EXPECT_TRUE(HasColour(image, qRgb(255, 0, 0), middle));
    EXPECT_TRUE(HasColour(image, kGround, middle));
}

TEST_F(NoticeLayersTest, OneChartManualNoticesMatchNumberAndKeyIgnoringCase)
{
    ManualNtmDef notice;
    notice.m_allCharts = 0;
    notice.m_chartDisplayNumber = "1234";
    notice.m_chartPanelSuffix = "A";
    EXPECT_TRUE(ManualNoticeOnChart(notice, "1234", "a"));
    EXPECT_TRUE(ManualNoticeOnChart(notice, "1234", "A"));
    EXPECT_FALSE(ManualNoticeOnChart(notice, "1234", "B"));
    EXPECT_FALSE(ManualNoticeOnChart(notice, "1235", "A"));
    notice.m_allCharts = 1;
    EXPECT_TRUE(ManualNoticeOnChart(notice, "9999", ""));
    notice.m_allCharts = 2;
    EXPECT_FALSE(ManualNoticeOnChart(notice, "1234", "A"));
}

TEST_F(NoticeLayersTest, ManualNoticeLabels)
{
    ManualNtmDef point;
    point.m_name = "Obstruction";
    point.m_latitude = Deg(51.0, -1.0).y;
    point.m_longitude = Deg(51.0, -1.0).x;
    point.m_text = "Reported";
    ManualNtmDef area = point;
    area.m_points = {Deg(51.0, -1.0), Deg(51.0, -0.5), Deg(50.5, -0.5)};

    point.m_labelStyle = ManualNtmDef::kLabelPosition;
    const std::string twoLines = ManualNoticeLabel(point);
    EXPECT_EQ(std::count(twoLines.begin(), twoLines.end(), '\n'), 1) << twoLines;
    EXPECT_EQ(twoLines.find("Obstruction"), std::string::npos);
    area.m_labelStyle = ManualNtmDef::kLabelPosition;
    EXPECT_EQ(ManualNoticeLabel(area), "");
    area.m_showText = 1;
    EXPECT_EQ(ManualNoticeLabel(area), "Reported");
    area.m_labelStyle = ManualNtmDef::kLabelNameAndPosition;
    EXPECT_EQ(ManualNoticeLabel(area), "Obstruction\r\nReported");
    point.m_labelStyle = ManualNtmDef::kLabelNameAndPosition;
    EXPECT_EQ(ManualNoticeLabel(point).substr(0, 12), "Obstruction\n");
}

TEST_F(NoticeLayersTest, ManualNoticesDrawnOnlyOnTheirChart)
{
    LinearChart chart = Chart();
    CManualNtmList list("/nonexistent/Manual.NTM");
    auto notice = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*notice);
    notice->m_name = "Here";
    notice->m_latitude = Deg(51.0, -1.0).y;
    notice->m_longitude = Deg(51.0, -1.0).x;
    notice->m_allCharts = 0;
    notice->m_chartDisplayNumber = "1234";
    notice->m_chartPanelSuffix = "A";
    list.push_back(std::move(notice));
    for (const auto& [number, key, drawn] : {std::tuple{"1234", "a", 1}, std::tuple{"4321", "a", 0}}) {
        QImage image = chartviewtest::Ground(200, 200);
        QPainter painter(&image);
        EXPECT_EQ(DrawManualNtms(painter, list, chart, number, key), drawn);
        painter.end();
        EXPECT_EQ(Inked(image, QRect(92, 92, 17, 17)) > 0, drawn == 1) << number;
        // The label below the symbol on its pale background.
        EXPECT_EQ(HasColour(image, qRgb(255, 255, 231), QRect(70, 108, 60, 30)), drawn == 1) << number;
    }
}

TEST_F(NoticeLayersTest, CasualtyLabelParts)
{
    CCasualty settings;
    CasualtyDef c;
    c.Reset(0);
    c.name = "Dinghy";
    c.comment = "Two aboard";
    c.predictedPosition = Deg(51.0, -1.0);
    c.range = 1234.0;
    c.bearing = 45.0;
    c.streamSet = 90.0;
    c.streamRate = 0.5;
    settings.showComment = settings.showGeogPosition = settings.showGridPosition = true;
    settings.showRangeBearing = settings.showTides = true;
    // No datum: the grid lines are left out; name, comment, two position lines, range and
    // bearing, set and drift.
    const std::string label = CasualtyLabel(c, settings, nullptr);
    EXPECT_EQ(std::count(label.begin(), label.end(), '\n'), 5) << label;
    EXPECT_EQ(label.substr(0, 18), "Dinghy\r\nTwo aboard");
    EXPECT_NE(label.find(" Bng:45.0\xB0"), std::string::npos) << label;
    EXPECT_NE(label.find("\r\nSet:90.0\xB0 Drift:"), std::string::npos) << label;

    settings.showComment = settings.showGeogPosition = settings.showGridPosition = false;
    settings.showRangeBearing = settings.showTides = false;
    EXPECT_EQ(CasualtyLabel(c, settings, nullptr), "Dinghy");
}

// A drawing reads the units once for all its casualties: each label is the one the casualty
// gets alone, in the units chosen last.
TEST_F(NoticeLayersTest, CasualtyLabelsInTheUnitsChosenLast)
{
    CCasualty settings;
    settings.showGeogPosition = settings.showRangeBearing = settings.showTides = true;
    CasualtyDef c;
    c.Reset(0);
    c.name = "Dinghy";
    c.predictedPosition = Deg(51.0, -1.0);
    c.range = 1234.0;
    c.streamSet = 90.0;
    c.streamRate = 0.5;
    for (const auto& [distance, speed, shown] :
         {std::tuple{DISTANCE_METRES, SPEED_KPH, " Rng:1234m"}, std::tuple{DISTANCE_KILOMETRES, SPEED_KNOTS, "Km"}}) {
        ASSERT_TRUE(SetDistanceUnit(distance));
        ASSERT_TRUE(SetSpeedUnit(speed));
        const CasualtyLabelUnits units;
        const std::string label = CasualtyLabel(c, settings, nullptr, units);
        EXPECT_EQ(label, CasualtyLabel(c, settings, nullptr));
        EXPECT_NE(label.find(shown), std::string::npos) << label;
        EXPECT_NE(label.find(GetSpeedUnitLabelOf(speed)), std::string::npos) << label;
    }
}

TEST_F(NoticeLayersTest, CasualtiesWithTheirDriftTracks)
{
    LinearChart chart = Chart();
    CCasualty casualties = CasualtiesWithoutPositionsOrTides();
    CasualtyDef c = Mob();
    c.type = 3;
    c.driftTrack = {Deg(51.3, -1.3), Deg(51.2, -1.2)};
    casualties.casualties.push_back(c);
    QImage image = chartviewtest::Ground(200, 200);
    QPainter painter(&image);
    EXPECT_EQ(DrawCasualties(painter, casualties, chart, nullptr, DrawnCasualtySymbolStrip()), 1);
    painter.end();
    EXPECT_EQ(image.pixel(70, 70), qRgb(0, 128, 0));  // a track dot
    EXPECT_EQ(image.pixel(80, 80), qRgb(0, 128, 0));
    EXPECT_GT(Inked(image, QRect(90, 90, 21, 21)), 0);  // the symbol
    EXPECT_TRUE(HasColour(image, qRgb(0, 128, 0), QRect(80, 116, 40, 20)));  // the green label
}

// A drift track draws one filled dot per point, whether the dot is drawn or copied: the image
// is the one the dots drawn one by one give, on a plain painter and on an antialiased one,
// with dots on the same pixel and dots across the window's edges.
TEST_F(NoticeLayersTest, DriftTrackDotsGiveThePixelsOfOneCircleEach)
{
    LinearChart chart = Chart();
    CCasualty casualties = CasualtiesWithoutPositionsOrTides();
    CasualtyDef c = Mob();
    for (int i = 0; i <= 400; ++i) c.driftTrack.push_back(Deg(52.0 - i * 0.005, -2.0 + i * 0.0049));
    c.driftTrack.push_back(Deg(51.999, -1.0));  // on the top edge
    c.driftTrack.push_back(Deg(51.0, -0.001));  // on the right edge
    for (const bool antialiased : {false, true}) {
        QImage drawn = chartviewtest::Ground(200, 200);
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing, antialiased);
            casualties.casualties = {c};
            DrawCasualties(painter, casualties, chart, nullptr, DrawnCasualtySymbolStrip());
        }
        QImage expected = chartviewtest::Ground(200, 200);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing, antialiased);
            painter.setPen(QPen(QColor(0, 128, 0), 1));
            painter.setBrush(QColor(0, 128, 0));
            for (auto it = c.driftTrack.rbegin(); it != c.driftTrack.rend(); ++it) {
                POINT at;
                if (chart.GeoToScreen(*it, at, true)) painter.drawEllipse(QPoint(at.x, at.y), 2, 2);
            }
            CasualtyDef trackless = c;
            trackless.driftTrack.clear();
            casualties.casualties = {trackless};
            DrawCasualties(painter, casualties, chart, nullptr, DrawnCasualtySymbolStrip());
        }
        EXPECT_EQ(drawn, expected) << "antialiased " << antialiased;
        EXPECT_GT(Inked(drawn, QRect(0, 0, 40, 40)), 0);
    }
}

// A tall hatched area is filled band by band on a plain image: the pixels are those of the
// polygon drawn in one go, for every fill, for shapes taller than a band, concave ones and
// ones reaching past the window's edges.
TEST_F(NoticeLayersTest, HatchedAreasGiveThePixelsOfOnePolygon)
{
    LinearChart chart = Chart();
    const std::vector<CXYArray> shapes = {
        {Deg(51.9, -1.9), Deg(50.05, -1.0), Deg(51.5, -0.1)},
        {Deg(51.95, -1.0), Deg(51.0, -1.3), Deg(50.02, -1.95), Deg(50.8, -1.0), Deg(50.02, -0.05), Deg(51.0, -0.7)},
        {Deg(52.5, -2.5), Deg(49.5, -1.0), Deg(52.3, 0.4), Deg(51.0, -1.0)},
        {Deg(51.9, -1.5), Deg(51.9, -0.5), Deg(50.1, -1.5), Deg(50.1, -0.5)},  // crossing itself
    };
    for (const bool antialiased : {false, true})
        for (const CXYArray& shape : shapes)
            for (const int fill : {-2, -1, 0, 1, 2, 3, 4, 5}) {
                QImage drawn = chartviewtest::Ground(200, 200);
                {
                    QPainter painter(&drawn);
                    painter.setRenderHint(QPainter::Antialiasing, antialiased);
                    DrawGeoPolygon(painter, shape, 0x0000FF, fill, chart);
                }
                QImage expected = chartviewtest::Ground(200, 200);
                {
                    QPainter painter(&expected);
                    painter.setRenderHint(QPainter::Antialiasing, antialiased);
                    QPolygon polygon;
                    for (const tagXY& p : shape) {
                        POINT at;
                        chart.GeoToScreen(p, at, false);
                        polygon << QPoint(at.x, at.y);
                    }
                    painter.setPen(QPen(QColor(255, 0, 0), 2));
                    painter.setBrush(platform::qt::ToFillBrush(fill, 0x0000FF));
                    painter.drawPolygon(polygon, Qt::WindingFill);
                }
                EXPECT_EQ(drawn, expected) << "shape " << (&shape - shapes.data()) << " fill " << fill
                                           << " antialiased " << antialiased;
            }
}
