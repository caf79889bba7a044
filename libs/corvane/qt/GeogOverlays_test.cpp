// DXF drawings, dividers, bearing lines and digitised lines drawn over the geographic view.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <fstream>
#include <map>

#include "libs/corvane/Dxf.h"
#include "libs/corvane/Measures.h"
#include "libs/corvane/qt/GeogView.h"
#include "tests/support/TestSupport.h"

using namespace corvane;
using quorl::test::RunCommand;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A reader of the DXF entities the view draws, as a host's reader fills the drawing: group
// codes and values in pairs; arc angles turned into bearings; solid corners in outline order.
class TestDxfReader {
public:
    bool Read(const std::string& path, CDxf& dxf)
    {
        std::ifstream in(path);
        std::vector<std::pair<int, std::string>> pairs;
        std::string code, value;
        while (std::getline(in, code) && std::getline(in, value)) {
            const auto trim = [](std::string s) {
                while (!s.empty() && (s.back() == '\r' || s.back() == ' '))
                    s.pop_back();
                while (!s.empty() && s.front() == ' ')
                    s.erase(s.begin());
                return s;
            };
            pairs.emplace_back(std::stoi(trim(code)), trim(value));
        }
        if (pairs.empty())
            return false;
        for (int i = 0; i < 256; ++i)
            dxf.palette[i] = AciColours()[i];
        for (int i = 0; i < 8; ++i)
            dxf.baseColours[i] = AciColours()[i];
        std::string section;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& [c, v] = pairs[i];
            if (c == 2 && i > 0 && pairs[i - 1].second == "SECTION")
                section = v;
            if (section == "HEADER" && c == 9 && (v == "$EXTMIN" || v == "$EXTMAX")) {
                const double x = std::stod(pairs[i + 1].second), y = std::stod(pairs[i + 2].second);
                (v == "$EXTMIN" ? dxf.minX : dxf.maxX) = x;
                (v == "$EXTMIN" ? dxf.minY : dxf.maxY) = y;
            }
            if (section == "TABLES" && c == 0 && v == "LAYER") {
                CDxfLayer layer;
                for (std::size_t j = i + 1; j < pairs.size() && pairs[j].first != 0; ++j) {
                    if (pairs[j].first == 2)
                        layer.name = pairs[j].second;
                    if (pairs[j].first == 62)
                        layer.colour = std::stoi(pairs[j].second);
                }
                layers_[layer.name] = layer;
            }
            if (section == "ENTITIES" && c == 0)
                ReadEntity(pairs, i, dxf);
        }
        dxf.valid = 1;
        return true;
    }

private:
    void ReadEntity(const std::vector<std::pair<int, std::string>>& pairs, std::size_t i, CDxf& dxf)
    {
        static const std::map<std::string, int> kinds = {{"LINE", DXF_LINE},   {"CIRCLE", DXF_CIRCLE},
                                                         {"ARC", DXF_ARC},     {"LWPOLYLINE", DXF_LWPOLYLINE},
                                                         {"SOLID", DXF_SOLID}, {"TEXT", DXF_TEXT}};
        const auto kind = kinds.find(pairs[i].second);
        if (kind == kinds.end())
            return;
        CDxfEntity e;
        e.kind = kind->second;
        double corners[8] = {};
        for (std::size_t j = i + 1; j < pairs.size() && pairs[j].first != 0; ++j) {
            const int c = pairs[j].first;
            const std::string& v = pairs[j].second;
            const double d = c == 8 || c == 1 ? 0.0 : std::atof(v.c_str());
            switch (c) {
            case 8: e.layer = &layers_[v]; break;
            case 62: e.colour = std::atoi(v.c_str()); break;
            case 10:
                if (e.kind == DXF_LWPOLYLINE)
                    e.vertices.push_back({d, 0.0, 0.0});
                e.start.x = e.centre.x = e.insertion.x = corners[0] = d;
                break;
            case 20:
                if (e.kind == DXF_LWPOLYLINE)
                    e.vertices.back().y = d;
                e.start.y = e.centre.y = e.insertion.y = corners[1] = d;
                break;
            case 11: e.end.x = corners[2] = d; break;
            case 21: e.end.y = corners[3] = d; break;
            case 12: corners[4] = d; break;
            case 22: corners[5] = d; break;
            case 13: corners[6] = d; break;
            case 23: corners[7] = d; break;
            case 40: e.radius = e.height = d; break;
            case 41: e.width = d; break;
            case 50: (e.kind == DXF_TEXT ? e.rotation : e.startAngle) = d; break;
            case 51: e.endAngle = d; break;
            case 70: e.flags = std::atoi(v.c_str()); break;
            case 1: e.text = v; break;
            default: break;
            }
        }
        if (e.kind == DXF_ARC) {
            // Counter-clockwise from east into bearings: the arc from a1 to a2 runs clockwise
            // from bearing 90 - a2 to 90 - a1.
            const auto bearing = [](double a) { return std::fmod(std::fmod(90.0 - a, 360.0) + 360.0, 360.0); };
            const double first = bearing(e.startAngle), second = bearing(e.endAngle);
            e.startAngle = first;
            e.endAngle = second;
        }
        if (e.kind == DXF_SOLID) {
            const int order[4] = {0, 1, 3, 2};
            for (int k = 0; k < 4; ++k)
                e.corners[k] = {corners[2 * order[k]], corners[2 * order[k] + 1], 0.0};
        }
        dxf.entities.push_back(e);
    }

    std::map<std::string, CDxfLayer> layers_;
};

class GeogOverlaysTest : public testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    CGeogView view;

    void SetUp() override
    {
        view.resize(200, 200);
        view.SetCentreScreen(1000.0, 2000.0);
        view.SetScaleIndex(12);  // 1:2000 at 4000 px/m: 2 px/m
        view.SetTickMode(TICK_NONE);
    }

    // The view painted, then the overlay drawn over it by the host's painter.
    template <typename Draw>
    QImage PaintWith(Draw draw)
    {
        QImage image(200, 200, QImage::Format_RGB32);
        image.setDotsPerMeterX(4000);
        image.setDotsPerMeterY(4000);
        QPainter painter(&image);
        view.OnDraw(painter);
        draw(painter);
        return image;
    }

    static std::uint32_t At(const QImage& image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return static_cast<std::uint32_t>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    }

    static int Count(const QImage& image, std::uint32_t colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += At(image, x, y) == colour;
        return n;
    }
};

TEST(Dxf, PointTransformAndColourTables)
{
    CDxf dxf;
    dxf.offset = {100.0, 200.0};
    EXPECT_EQ(TransformDxfPoint(dxf, 10.0, 5.0), (tagXY{110.0, 205.0}));
    dxf.scale = 2.0;
    dxf.rotation = 90.0;
    dxf.sine = 1.0;
    dxf.cosine = 0.0;
    const tagXY turned = TransformDxfPoint(dxf, 10.0, 0.0);  // clockwise: east turns south
    EXPECT_NEAR(turned.x, 100.0, 1e-12);
    EXPECT_NEAR(turned.y, 180.0, 1e-12);

    for (int i = 0; i < 256; ++i)
        dxf.palette[i] = 0x010000u * static_cast<std::uint32_t>(i);
    for (int i = 0; i < 8; ++i)
        dxf.baseColours[i] = 0x000100u * static_cast<std::uint32_t>(i);
    CDxfLayer off{"OFF", -5};
    CDxfLayer wide{"WIDE", 300};
    struct Case {
        int colour;
        const CDxfLayer* layer;
        std::uint32_t expected;
    } cases[] = {
        {3, nullptr, 0x000300},   // a base colour
        {10, nullptr, 0x0A0000},  // ACI 10 is palette entry 10
        {256, &off, 0x050000},    // by layer, the layer switched off
        {0, &wide, 0x000100},     // a layer colour beyond the table: base colour 1
        {256, nullptr, 0x000100}, {-4, nullptr, 0x000100},
    };
    for (const Case& k : cases) {
        CDxfEntity e;
        e.colour = k.colour;
        e.layer = k.layer;
        EXPECT_EQ(DxfEntityColour(dxf, e), k.expected) << k.colour;
    }

    CDxfEntity arc;
    arc.startAngle = 350.0;
    arc.endAngle = 10.0;
    double start = 0.0, end = 0.0;
    DxfArcBearings(arc, 20.0, start, end);
    EXPECT_NEAR(start * 180.0 / kPi, 10.0, 1e-9);
    EXPECT_NEAR(end * 180.0 / kPi, 30.0, 1e-9);
}

TEST_F(GeogOverlaysTest, DxfWrittenByEzdxfIsDrawnWhereItsCoordinatesFall)
{
    const std::string path = (drive.path() / "farm.dxf").string();
    const std::string script = std::string(QUORL_SOURCE_DIR) + "/tools/corvane-reference/write_dxf_fixture.py";
    RunCommand("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1");
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    CDxf dxf;
    TestDxfReader reader;  // holds the layers the entities point at
    ASSERT_TRUE(reader.Read(path, dxf));
    ASSERT_EQ(dxf.entities.size(), 7u);
    const tagXY origin = view.GetCentreScreen();
    QImage image = PaintWith([&](QPainter& p) { view.DrawDxf(p, origin, 0.0, &dxf); });
    // Window pixel of a drawing point: centre (100, 100), 2 px/m.
    const auto px = [](double x) { return 100 + static_cast<int>(2 * x); };
    const auto py = [](double y) { return 100 - static_cast<int>(2 * y); };
    EXPECT_EQ(At(image, px(0), py(20)), 0x0000FFu);    // red line (ACI 1)
    EXPECT_GT(Count(image, 0xFF0000u), 100);  // blue circle, by layer (ACI 5)
    // The green arc: the north-east quarter only (the rows of the green line above left out).
    const auto green = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(image, x, y) == 0x00FF00u;
        return n;
    };
    EXPECT_GT(green(100, 36, 165, 101), 80);
    EXPECT_EQ(green(35, 100, 100, 165), 0);
    EXPECT_EQ(At(image, px(0), py(-20)), AciColours()[30]);  // polyline straight past its far vertex
    EXPECT_EQ(At(image, px(-35), py(-35)), 0xFF00FFu);        // magenta solid
    EXPECT_EQ(At(image, px(0), py(35)), 0x00FF00u);           // line on a switched-off layer
    EXPECT_GT(Count(image, 0x00FFFFu), 0);                     // yellow text

    // Monochrome: the lines black, the solid keeps its colour.
    view.SetMonocrome(true);
    image = PaintWith([&](QPainter& p) { view.DrawDxf(p, origin, -30.0, &dxf); });
    EXPECT_EQ(dxf.rotation, 0.0);  // a negative rotation draws unrotated
    EXPECT_EQ(At(image, px(0), py(20)), 0x000000u);
    EXPECT_EQ(At(image, px(-35), py(-35)), 0xFF00FFu);
    view.SetMonocrome(false);

    // Rotated 90 degrees clockwise, the line at y = 20 stands at x = 20.
    image = PaintWith([&](QPainter& p) { view.DrawDxf(p, origin, 90.0, &dxf); });
    int redInColumn = 0;
    for (int x = px(20) - 1; x <= px(20) + 1; ++x)
        for (int y = py(30); y < py(-30); ++y)
            redInColumn += At(image, x, y) == 0x0000FFu;
    EXPECT_GT(redInColumn, 110);
    dxf.valid = 0;
    image = PaintWith([&](QPainter& p) { view.DrawDxf(p, origin, 0.0, &dxf); });
    EXPECT_EQ(Count(image, 0x0000FFu), 0);
}

TEST_F(GeogOverlaysTest, DividerLineArrowsAndLabel)
{
    CDivider divider;
    divider.active = 1;
    divider.start = {1000.0 - 40.0, 2000.0};
    divider.end = {1000.0 + 40.0, 2000.0};
    divider.range = 80.0;
    divider.bearing = kPi / 2.0;
    QImage image = PaintWith([&](QPainter& p) { view.DrawDivider(p, &divider); });
    int fill = 0;  // the pale label box below the mid-point
    for (int x = 60; x < 140; ++x)
        fill += At(image, x, 100 + 3) == 0xE7FFFFu;
    EXPECT_GT(fill, 20);
    EXPECT_EQ(At(image, 100 - 40, 100), 0x000000u);  // black line on white
    // Single-ended with bearing 90: the label stands right of the end.
    divider.singleEnded = 1;
    image = PaintWith([&](QPainter& p) { view.DrawDivider(p, &divider); });
    EXPECT_EQ(At(image, 100 + 80 + 6, 100), 0xE7FFFFu);
    // 19 pixels both ways: a white point symbol at the start only.
    divider.end = {divider.start.x + 9.5, divider.start.y + 9.5};
    view.SetNightMode(true);
    image = PaintWith([&](QPainter& p) { view.DrawDivider(p, &divider); });
    EXPECT_EQ(Count(image, 0xE7FFFFu), 0);
    EXPECT_GT(Count(image, 0xFFFFFFu), 0);
    divider.active = 0;
    image = PaintWith([&](QPainter& p) { view.DrawDivider(p, &divider); });
    EXPECT_EQ(Count(image, 0xFFFFFFu), 0);
}

TEST_F(GeogOverlaysTest, BearingLinesAndDigitisedLines)
{
    EBLDef measured;
    measured.kind = 0;
    measured.start = {1000.0 - 30.0, 2000.0 + 10.0};
    measured.end = {1000.0 + 30.0, 2000.0 + 10.0};
    measured.colour = 0x0000FF;
    measured.bearing = kPi / 2.0;
    CEBLList list{&measured};
    QImage image = PaintWith([&](QPainter& p) { view.DrawEBL(p, &list, true); });
    EXPECT_EQ(Count(image, 0x0000FFu), 0);  // single-ended only: a two-ended line is not drawn
    image = PaintWith([&](QPainter& p) { view.DrawEBL(p, &list, false); });
    EXPECT_EQ(At(image, 100, 80), 0x0000FFu);

    CDig dig;
    dig.valid = 1;
    dig.records = {{1000.0 - 40.0, 2000.0 - 30.0, 2}, {1000.0 + 40.0, 2000.0 - 30.0, 2}};
    image = PaintWith([&](QPainter& p) { view.DrawDig(p, &dig); });
    EXPECT_EQ(At(image, 100, 160), 0x0000FFu);  // colour 2 is ACI 1, red
    // Without a leading move the set starts from the grid origin, far off to the south-west:
    // the line from there enters the window at its bottom-left corner region.
    EXPECT_GT(Count(image, 0x0000FFu), 160);
    dig.records.insert(dig.records.begin(), DigRecord{1000.0 - 40.0, 2000.0 - 30.0, -1});
    image = PaintWith([&](QPainter& p) { view.DrawDig(p, &dig); });
    EXPECT_LE(Count(image, 0x0000FFu), 162);
    dig.busy = 1;
    image = PaintWith([&](QPainter& p) { view.DrawDig(p, &dig); });
    EXPECT_EQ(Count(image, 0x0000FFu), 0);
    EXPECT_EQ(DigColour(256, 0x123456), 0x123456u);
    EXPECT_EQ(DigColour(258, 0x123456), 0u);
    EXPECT_EQ(RangeText(12.345), "12.35m");
    EXPECT_EQ(BearingText(kPi), " 180.00\xB0T");
    EXPECT_EQ(LabelSideForBearing(315.0 * kPi / 180.0), 1);
}

}  // namespace
