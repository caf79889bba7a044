/*
 * Paints the geographic view into an image in memory, then looks for pixels of a known colour at
 * places worked out beforehand from the scale or taken from cs2cs. The fixture supplies a datum on
 * UTM zone 31 north and helpers that paint, count or locate a colour and move the mouse. What a
 * test lends the view (datum, routes, trail, layers) is a local or a fixture member and has to
 * exist whenever the view is painted. Other tests send keys and commands, check the grid copy of a
 * shape layer, and put the view's pane into a main window.
 */
#include "libs/corvane/qt/GeogView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <fstream>
#include <shapefil.h>
#include <sstream>

#include "foundation/RegisteredMessages.h"
#include "geodesy/Datum.h"
#include "libs/corvane/qt/CorvaneStatusBar.h"
#include "libs/corvane/qt/GeogViewPane.h"
#include "libs/corvane/qt/ShapeGridCache.h"
#include "libs/tessaly/RouteList.h"
#include "outside/buoys/Buoys.h"
#include "outside/zadov/ZadovGrid.h"
#include "overlays/Shape.h"
#include "platform/qt/MessagePosting.h"
#include "tests/support/TestSupport.h"

using corvane::CCorvaneStatusBar;
using corvane::CGeogView;
using corvane::CGeogViewPane;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

// Radians per degree. Trail and route points are given in radians, while the reference file and
// the shape files hold degrees.
constexpr double kDeg = 0.017453292519943295;

// A WGS 84 position in UTM zone 31 north, as cs2cs gives it (EPSG:32631).
struct GridReference {
    // Easting and northing are in metres, longitude and latitude in degrees.
    double easting, northing, lon, lat;
};

std::vector<GridReference> Utm31References()
{
    // tools/projection_references/cs2cs_points.txt, made by its script with PROJ's cs2cs.
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/tools/projection_references/cs2cs_points.txt");
    std::vector<GridReference> out;
    std::string line;
    while (std::getline(in, line)) {
        // The bar belongs to the prefix, so a longer code that merely starts with 32631 is not
        // taken.
        if (line.rfind("32631|", 0) != 0)
            continue;
        std::replace(line.begin(), line.end(), '|', ' ');
        std::istringstream fields(line);
        // Read only to step over the first field, so that the four numbers after it land in the
        // right members.
        int code = 0;
        GridReference r{};
        fields >> code >> r.easting >> r.northing >> r.lon >> r.lat;
        out.push_back(r);
    }
    return out;
}

// A line along 50N, from 2.999E to 3.001E, appended to an open shape file of lines.
void WriteCableAt50N(SHPHandle handle)
{
    // 0.002 degrees of longitude at 50N is about 143 m. A 200-pixel window at 8 pixels per metre
    // shows 25 m, so the line runs out of it on both sides.
    double x[2] = {2.999, 3.001}, y[2] = {50.0, 50.0};
    SHPObject* object = SHPCreateSimpleObject(SHPT_ARC, 2, x, y, nullptr);
    // Shape number -1 appends a record. The object stays the caller's after the write and is freed
    // below.
    SHPWriteObject(handle, -1, object);
    SHPDestroyObject(object);
}

// Gives each test its own scratch folder and a datum built on one grid. A test may edit the grid
// afterwards and expect the datum's results to follow.
class GeogViewTest : public testing::Test {
protected:
    TempDir drive;
    // Takes its value from `drive`, which therefore has to be declared, and so built, before it.
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    CSpheroid spheroid;
    CGrid grid;  // UTM zone 31 north
    CDatum datum;

    void SetUp() override
    {
        grid.SetSpheroid(&spheroid);
        datum.SetGrid(&grid);
        // No test creates none.gsb, so the datum is pointed at a file that is not there.
        datum.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
    }

    // An image of 4000 pixels per metre, which the view takes as its screen.
    static QImage Screen(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // With this density a scale of 1:n gives 4000 / n pixels per grid metre: 200 at 1:20, 20
        // at 1:200. The pixel positions expected in the tests rest on it.
        image.setDotsPerMeterX(4000);
        image.setDotsPerMeterY(4000);
        return image;
    }

    // Calls the drawing code directly, so the view need not be shown. The image has the view's
    // size, which makes an image pixel and a mouse position in the view the same point.
    static QImage Paint(CGeogView& view)
    {
        QImage image = Screen(view.width(), view.height());
        QPainter painter(&image);
        view.OnDraw(painter);
        return image;
    }

    // Matches the exact colour, so a blended shade at a smoothed edge does not count. The top byte
    // is masked off on both sides, as it holds alpha and not colour.
    static int CountColour(const QImage& image, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return count;
    }

    // The mean position of the pixels of one colour, cut to whole pixels. (-1, -1) stands for a
    // colour that does not occur, since no pixel has negative coordinates.
    static QPoint Centroid(const QImage& image, QRgb colour)
    {
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        return n ? QPoint(static_cast<int>(sx / n), static_cast<int>(sy / n)) : QPoint(-1, -1);
    }

    // sendEvent returns after the widget has handled the event, so the caller can read the status
    // bar straight away.
    static void MoveMouse(QWidget& widget, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    }
};

// Goes both ways through the view: a geographic position is drawn, then the mouse is put on the
// drawn pixel and the bar has to give the grid position cs2cs has for it.
TEST_F(GeogViewTest, StatusBarShowsTheGridPositionOfWhatIsDrawnThere)
{
    QMainWindow frame;
    CCorvaneStatusBar bar;
    ASSERT_EQ(bar.Create(&frame), 1);
    EXPECT_EQ(bar.GetPaneText(1), " Eng: ");
    // The text before any mouse movement. Later the easting is read from pane 2 and the northing
    // from pane 4.
    EXPECT_EQ(bar.GetPaneText(4), " 0.0");
    for (const GridReference& r : Utm31References()) {
        SCOPED_TRACE(testing::Message() << r.lon << ", " << r.lat);
        CGeogView view;
        view.resize(200, 160);
        view.SetDatum(&datum);
        view.SetStatusBar(&bar);
        view.SetNorthUp(true);
        view.SetScaleIndex(2);  // 1:20 at 4000 px/m: 200 pixels per metre
        // Centred a few metres from the point, so the point is drawn off the centre.
        view.SetCentreScreen(r.easting + 0.1, r.northing - 0.07);
        // Two equal points make a trail of no length, so the red gathers around one pixel. The
        // centre lies 0.1 m east and 0.07 m south of it, which at 200 pixels per metre puts it 20
        // pixels left of and 14 above the middle, near (80, 66).
        CXYArray trail{{r.lon * kDeg, r.lat * kDeg}, {r.lon * kDeg, r.lat * kDeg}};
        view.SetTrail(&trail);
        const QImage image = Paint(view);
        const QPoint drawn = Centroid(image, qRgb(255, 0, 0));
        ASSERT_GE(drawn.x(), 0) << "the trail point is not on the image";
        MoveMouse(view, drawn);
        // 1.5 / 200 is 0.0075 m: the mouse can stand only on whole pixels, and the centroid is cut
        // to one too.
        const double tolerance = 1.5 / view.GetScaleFactor();  // a pixel and a half
        EXPECT_NEAR(bar.GetPaneText(2).toDouble(), r.easting, tolerance);
        EXPECT_NEAR(bar.GetPaneText(4).toDouble(), r.northing, tolerance);
        EXPECT_EQ(bar.GetPaneText(2).section('.', 1).size(), 3);  // three decimals
        MoveMouse(view, QPoint(500, 10));  // outside the view
        EXPECT_EQ(bar.GetPaneText(2), "");
        EXPECT_EQ(bar.GetPaneText(4), "");
    }
}

TEST_F(GeogViewTest, TicksPointToGridNorthWhenRotated)
{
    CGeogView view;
    view.resize(200, 200);
    view.SetTickMode(corvane::TICK_TICKS);
    // Puts a grid crossing in the middle. The window covers half a metre at 400 pixels per metre,
    // less than one step, so no second crossing can add green.
    view.SetCentreScreen(0.0, 0.0);
    view.SetScaleIndex(1);  // 1:10, step 1 m, 400 px/m: one crossing at the centre
    const QRgb green = qRgb(0, 128, 0);
    QImage image = Paint(view);
    // North up: the long arm goes up from the centre (100, 100).
    EXPECT_EQ(image.pixel(100, 92) & 0xFFFFFF, green & 0xFFFFFF);
    // The pixel as far below the centre has to stay clear, or a cross with equal arms would pass
    // too.
    EXPECT_NE(image.pixel(100, 108) & 0xFFFFFF, green & 0xFFFFFF);
    view.SetBowUp();
    view.SetOrientationAngle(90);
    image = Paint(view);
    // Turned by 90 degrees, the arm that reached 8 pixels up to (100, 92) now reaches 8 pixels
    // left to (92, 100).
    EXPECT_EQ(image.pixel(92, 100) & 0xFFFFFF, green & 0xFFFFFF);  // grid north is to the left
    EXPECT_NE(image.pixel(108, 100) & 0xFFFFFF, green & 0xFFFFFF);
}

TEST_F(GeogViewTest, RoutesNeedTwoPointsAndAGridDatum)
{
    CBuoys buoys;
    struct OwnedRoutes : tessaly::CRouteList {
        ~OwnedRoutes() override { RemoveAll(); }  // the list leaves its routes to its owner
    } routes;
    auto* route = new tessaly::CRoute;
    // Magenta is the same number whether red is the high or the low byte.
    route->m_normalColour = 0xFF00FF;  // magenta
    route->m_lineWidth = 3;
    tessaly::RouteDef a, b;
    a.Longitude = b.Longitude = 3.0 * kDeg;
    a.Latitude = 50.0 * kDeg;
    b.Latitude = 50.0003 * kDeg;  // about 33 m north
    route->Add(a);
    routes.Add(route);

    // Declared after the routes and buoys it is lent, so it is destroyed before them.
    CGeogView view;
    view.resize(200, 200);
    view.SetDatum(&datum);
    view.SetBuoys(&buoys);
    view.SetRouteList(&routes);
    // The centre is 16 m north of the first point, about halfway up the line. The window shows 10
    // m, so the line crosses it from bottom to top.
    view.SetCentreScreen(500000.0, 5538630.70 + 16.0);
    view.SetScaleIndex(7);  // 1:200: 20 px/m
    const QRgb magenta = qRgb(255, 0, 255);
    EXPECT_EQ(CountColour(Paint(view), magenta), 0);  // one point: nothing, not even its symbol
    route->Add(b);
    const int drawn = CountColour(Paint(view), magenta);
    // A full crossing gives about 3 * 200 = 600 pixels; 450 leaves some slack.
    EXPECT_GT(drawn, 3 * 150);  // a 3-pixel line down the window
    datum.SelectDatum(-1, 0, 1);
    // Makes sure the type really changed before the empty picture is put down to it.
    ASSERT_EQ(datum.GetDatumType(), -1);
    EXPECT_EQ(CountColour(Paint(view), magenta), 0);
}

TEST_F(GeogViewTest, PolylineShapeFilesDrawnWhereTheirCoordinatesFall)
{
    const std::string base = (drive.path() / "cable").string();
    SHPHandle handle = SHPCreate(base.c_str(), SHPT_ARC);
    ASSERT_NE(handle, nullptr);
    WriteCableAt50N(handle);
    // Closing writes the file's header and index, so it has to come before the file is read back.
    SHPClose(handle);

    CShapeFileList list;
    auto shape = std::make_unique<CShape>();
    shape->path = base + ".shp";
    ASSERT_TRUE(shape->ReadHeader());
    ASSERT_TRUE(shape->LoadRecords());
    // Red is the low byte here, the other way round from qRgb.
    shape->colour = 0x0000FF;  // red
    shape->lineWidth = 1;
    list.push_back(std::move(shape));

    CGeogView view;
    view.resize(200, 200);
    view.SetDatum(&datum);
    view.SetShapeFileList(&list);
    view.SetScaleIndex(9);  // 1:500: 8 px/m
    // 3E is the zone's central meridian, where a parallel runs level on the grid, so the line is
    // drawn as a horizontal row.
    view.SetCentreScreen(500000.0, 5538630.702867 + 5.0);  // cs2cs: 3E 50N
    const QImage image = Paint(view);
    // The line runs along 50N, 5 m (40 pixels) below the centre row.
    const QPoint at = Centroid(image, qRgb(255, 0, 0));
    EXPECT_NEAR(at.y(), 140, 1);
    // A one-pixel line across the window gives about 200 red pixels.
    EXPECT_GT(CountColour(image, qRgb(255, 0, 0)), 190);

    // The datum edited in place (5 m of false northing): the layer is drawn where it now falls.
    grid.SetOrigin(0.0, 3.0, 500000.0, 5.0, 0.9996);
    // The added 5 m lift the line by 40 pixels, from row 140 to row 100. The layer, its records,
    // the datum pointer and the datum type are unchanged, so only a fresh conversion of a vertex
    // can reveal that the kept positions are out of date.
    EXPECT_NEAR(Centroid(Paint(view), qRgb(255, 0, 0)).y(), 100, 1);

    // The line's records stay loaded, so the empty picture that follows is due to the type alone.
    list.front()->shapeType = SHPT_POINT;  // points are not drawn
    EXPECT_EQ(CountColour(Paint(view), qRgb(255, 0, 0)), 0);
}

TEST_F(GeogViewTest, ShapeLayerOfEmptyRecordsKeepsGridPositionsOnlyForItsLines)
{
    // An index of hundreds of thousands of empty entries beside one line: the view's grid copy
    // of the layer is one record, not one per index entry.
    const std::string base = (drive.path() / "sparse").string();
    SHPHandle handle = SHPCreate(base.c_str(), SHPT_ARC);
    ASSERT_NE(handle, nullptr);
    for (int i = 0; i < 300000; ++i) {
        SHPObject* empty = SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr);
        SHPWriteObject(handle, -1, empty);
        SHPDestroyObject(empty);
    }
    // Comes after the empty entries, so it is found only if they are passed over and not taken as
    // the end.
    WriteCableAt50N(handle);
    SHPClose(handle);

    CShape shape;
    shape.path = base + ".shp";
    ASSERT_TRUE(shape.ReadHeader());
    ASSERT_TRUE(shape.LoadRecords());
    // The count includes the empty entries, which proves that they reached the file before the
    // single grid record is checked below.
    ASSERT_EQ(shape.recordCount, 300001);
    corvane::ShapeGridCache cache;
    const auto& records = cache.Get(shape, &datum);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].points.size(), 2u);
    EXPECT_FALSE(records[0].empty);
}

TEST_F(GeogViewTest, LabelBoxEdgesByPosition)
{
    // Anchor (100, 50), text 40 by 10 and gap 6, with y growing downwards. Positions 1 to 5 put
    // the box above, below, left, right and centred. The edges are left as sums to show each term:
    // position 1 spans 75 to 125 across and 33 to 45 down.
    struct Case {
        int position;
        RECT box;
    } cases[] = {
        {1, {100 - 20 - 5, 50 - 10 - 6 - 1, 100 + 20 + 5, 50 - 6 + 1}},
        {2, {100 - 20 - 5, 50 + 6 - 1, 100 + 20 + 5, 50 + 6 + 10 + 1}},
        {3, {100 - 40 - 6 - 1, 50 - 5 - 1, 100 - 6 - 1, 50 + 5 + 1}},
        {4, {100 + 6 + 1, 50 - 5 - 1, 100 + 6 + 40 + 1, 50 + 5 + 1}},
        {5, {100 - 20 - 5, 50 - 5 - 1, 100 + 20 + 5, 50 + 5 + 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.position);
        EXPECT_EQ(corvane::GeogLabelBoxRect(100, 50, 40, 10, 6, k.position), k.box);
    }
    QImage image = Screen(100, 60);
    // A new QImage has undefined pixels. On white, a black pixel can come only from the label.
    image.fill(Qt::white);
    QPainter painter(&image);
    corvane::DrawLabelBox(painter, "A & B", 50, 30, 0, 0, 0x000000, 0xFFFFFF);
    painter.end();
    EXPECT_EQ(CountColour(image, qRgb(0, 0, 0)), 0);  // position 0 draws nothing
}

TEST_F(GeogViewTest, TrailMarksEveryFiftyPixels)
{
    CGeogView view;
    view.resize(400, 100);
    view.SetDatum(&datum);
    view.SetScaleIndex(7);  // 20 px/m
    view.SetCentreScreen(500000.0, 5538630.702867);
    // Points half a metre (10 pixels) apart eastwards along 50N.
    CXYArray trail;
    // Half a metre is 10 pixels, so the 16 points run from column 120 to column 270 on row 50, a
    // trail of 150 pixels.
    for (int i = 0; i < 16; ++i) {
        const tagXY g{500000.0 - 4.0 + 0.5 * i, 5538630.702867};
        // Converted back through the same datum that the view draws with, so the points land on
        // the chosen columns.
        trail.push_back(GetGeogFromGrid(g.x, g.y, &datum));
    }
    view.SetTrail(&trail);
    const QImage image = Paint(view);
    // Large circles (radius 5) have red pixels 4 rows above the line; dots (radius 2) do not.
    int large = 0;
    for (int x = 0; x < image.width(); ++x)
        large += (image.pixel(x, 50 - 4) & 0xFFFFFF) == 0xFF0000;
    EXPECT_GE(large, 3);  // circles at 0, 50 and 100 pixels from the start, one drawn twice
    // Painted inside the lambda, while the empty array lent to the view still exists.
    const QImage none = [&] {
        CXYArray empty;
        view.SetTrail(&empty);
        return Paint(view);
    }();
    EXPECT_EQ(CountColour(none, qRgb(255, 0, 0)), 0);
}

TEST_F(GeogViewTest, KeysCommandsAndGoTo)
{
    CGeogView view;
    view.resize(200, 200);
    view.SetScaleIndex(1);
    QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(&view, &pageUp);
    // Page Up leaves the index at 1, while the keypad minus below raises it to 2, from 1:10 to
    // 1:20.
    EXPECT_EQ(view.GetScaleIndex(), 1u);
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier);
    QApplication::sendEvent(&view, &minus);
    EXPECT_EQ(view.GetScaleIndex(), 2u);
    view.SetCentreScreen(10.0, 10.0);
    view.KeyPress(&view, Qt::Key_Right);
    // One press moves the centre by 1 m at this scale, from 10 to 11.
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 11.0);
    view.KeyPress(&view, Qt::Key_Insert);  // not one of the view's keys
    EXPECT_EQ(view.GetScaleIndex(), 2u);
    view.KeyPress(&view, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 0.0);
    EXPECT_TRUE(view.OnCommand(corvane::ID_GEOG_GRID_LINES));
    EXPECT_EQ(view.GetTickMode(), corvane::TICK_LINES);
    // False tells the caller that the view did not take the command.
    EXPECT_FALSE(view.OnCommand(30003));

    // Answers the position question in place of a user and keeps the title it was asked with.
    struct Scripted : zadov::GridAsker {
        bool answer = true;
        std::string title;
        bool Ask(std::string_view t, tagXY& position, int, QWidget*) override
        {
            title = t;
            // Filled in even when the answer is no, so the test shows that the view drops a
            // refused position.
            position = {1234.5, 6789.25};
            return answer;
        }
    } asker;
    zadov::InstallGridAsker(&asker);
    asker.answer = false;
    view.OnCommand(corvane::ID_GEOG_GOTO);
    // Still the 0 that Home set.
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 0.0);
    asker.answer = true;
    view.OnCommand(corvane::ID_GEOG_GOTO);
    // The installed pointer is to a local, so it is taken back before the asker goes out of scope.
    zadov::InstallGridAsker(nullptr);
    EXPECT_EQ(asker.title, "Go To .....");
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().y, 6789.25);
    // Read while the view is still alive, so the new centre has to be saved by the command and not
    // first on destruction. A view outside a pane keeps its settings under "GeogPlot".
    const std::string saved = quorl::test::ReadFileBytes(CConfigFile().MakeFilePath("GeogPlot"));
    EXPECT_NE(saved.find("Centre Northing = 6789.250\r\n"), std::string::npos);
}

TEST_F(GeogViewTest, PaneCarriesTheViewInItsHostWindow)
{
    QMainWindow frame;
    frame.resize(800, 600);
    CGeogViewPane pane;
    EXPECT_EQ(pane.GetView(), nullptr);
    pane.SetDatum(&datum);  // no view yet: nothing
    EXPECT_FALSE(pane.GetNightMode());
    ASSERT_EQ(pane.Create(&frame, 1234), 1);
    CGeogView* view = pane.GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(pane.windowTitle(), "Grid View Pane");
    EXPECT_EQ(view->GetSettingsName(), "Geog View Pane");
    EXPECT_TRUE(std::filesystem::exists(CConfigFile().MakeFilePath("Geog View Pane")));
    EXPECT_TRUE(pane.isHidden());  // never saved: starts hidden
    frame.addDockWidget(Qt::RightDockWidgetArea, &pane);
    pane.show();
    frame.show();
    pane.resize(300, 250);
    // Lets pending layout and resize events run before the sizes are compared.
    QApplication::processEvents();
    EXPECT_EQ(view->size(), pane.widget()->size());
    EXPECT_GT(view->width(), 100);
    pane.SetNightMode(true);
    EXPECT_TRUE(pane.GetNightMode());

    // Focus changes are posted to the host's main window with the view.
    std::vector<std::uintptr_t> focus;
    auto* map = new platform::qt::MessageMap(&frame);
    map->On(UM_SET_FOCUS, [&](const platform::RegisteredMessage& m) {
        focus.push_back(m.wParam);
        return 0;
    });
    // Sent by hand, so the result does not depend on the window system giving the view the focus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(view, &in);
    // The focus message is posted, not sent, and reaches the handler only when events are
    // processed.
    QApplication::processEvents();
    // back() on an empty vector is undefined, so the test stops here if no message came.
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back(), reinterpret_cast<std::uintptr_t>(view));
    frame.removeDockWidget(&pane);
    // removeDockWidget takes the pane out of the layout but leaves the frame as its parent. The
    // pane is a local, so the frame must not be left to delete it.
    pane.setParent(nullptr);
}

}  // namespace
