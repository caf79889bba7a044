#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "foundation/DataFolders.h"
#include "routes/RoutePositionList.h"
#include "routes/RoutePositionLists.h"
#include "routes/RoutePositionTable.h"
#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

constexpr double kPi = std::numbers::pi;

struct Drive {
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
};

CRPL FromCsv(const std::string& text)
{
    CRPL list;
    EXPECT_TRUE(list.ReadCsvText(text));
    return list;
}

// North 2000 m, a 500 m clockwise turn, east 2000 m. Tangent distance 500 m.
const char* kClockwise = "1000,1000,0\n1000,3000,500\n3000,3000,0\n";
// West 2000 m, a 500 m anticlockwise turn whose arc spans grid north from its centre, south.
const char* kAcrossNorth = "5000,5000,0\n3000,5000,500\n3000,3000,0\n";

TEST(RoutePositionList, TurnFromRadiusMatchesTheHandComputedFillet)
{
    CRPL list = FromCsv(kClockwise);
    list.portCorridor = 100;
    list.stbdCorridor = 50;
    list.ComputeCorridors();
    ASSERT_EQ(list.size(), 3u);
    const RPLTurnDef& t = list[1].turn;
    EXPECT_EQ(t.direction, 1);
    EXPECT_NEAR(t.tp1Easting, 1000, 1e-9);
    EXPECT_NEAR(t.tp1Northing, 2500, 1e-9);
    EXPECT_NEAR(t.tp2Easting, 1500, 1e-9);
    EXPECT_NEAR(t.tp2Northing, 3000, 1e-9);
    EXPECT_NEAR(t.centreEasting, 1500, 1e-9);
    EXPECT_NEAR(t.centreNorthing, 2500, 1e-9);
    EXPECT_NEAR(t.startAngle, 1.5 * kPi, 1e-12);
    EXPECT_NEAR(t.endAngle, 2 * kPi, 1e-12);
    EXPECT_NEAR(t.deflection, kPi / 2, 1e-12);
    EXPECT_NEAR(t.includedAngle, kPi / 2, 1e-12);
    EXPECT_NEAR(t.arcLength, 250 * kPi, 1e-9);
    EXPECT_NEAR(t.tp1KP, 1.5, 1e-12);
    EXPECT_NEAR(t.tp2KP, 1.5 + 0.25 * kPi, 1e-12);
    EXPECT_EQ(list[1].kp, 0.0);  // a turn point's place is given by its tangent points
    EXPECT_NEAR(list[2].kp, 3.0 + 0.25 * kPi, 1e-12);
    EXPECT_NEAR(list[0].legLength, 1500, 1e-9);
    EXPECT_NEAR(list[1].legLength, 1500, 1e-9);
    EXPECT_NEAR(list[1].legBearing, kPi / 2, 1e-12);
    EXPECT_NEAR(list[1].legReverseBearing, 1.5 * kPi, 1e-12);

    // Port is the outside of a right turn: radius + 100; starboard inside: radius - 50.
    EXPECT_NEAR(list[0].portOut.x, 900, 1e-9);
    EXPECT_NEAR(list[0].stbdOut.x, 1050, 1e-9);
    EXPECT_NEAR(list[1].portIn.x, 900, 1e-9);
    EXPECT_NEAR(list[1].portIn.y, 2500, 1e-9);
    EXPECT_NEAR(list[1].portOut.x, 1500, 1e-9);
    EXPECT_NEAR(list[1].portOut.y, 3100, 1e-9);
    EXPECT_NEAR(list[1].stbdIn.x, 1050, 1e-9);
    EXPECT_NEAR(list[1].stbdOut.y, 2950, 1e-9);
    EXPECT_NEAR(list[2].portIn.y, 3100, 1e-9);
    EXPECT_NEAR(list[2].stbdIn.y, 2950, 1e-9);
}

struct KpCase {
    const char* line;
    double e, n;
    int index;
    double kp, offset, toGo;
    bool onArc;
};

TEST(RoutePositionList, KilometrePointsBesideStraightsAndArcs)
{
    const double arc = 0.25 * kPi;  // km
    const double s = std::sqrt(0.5);
    const KpCase cases[] = {
        {kClockwise, 1100, 2000, 1, 1.0, 100, 500, false},
        {kClockwise, 1000, 1000, 1, 0.0, 0, 1500, false},
        {kClockwise, 1500 - 450 * s, 2500 + 450 * s, 1, 1.5 + arc / 2, 50, 0, true},     // inside: starboard
        {kClockwise, 1500 - 560 * s, 2500 + 560 * s, 1, 1.5 + arc / 2, -60, 0, true},    // outside: port
        {kClockwise, 2500, 2900, 2, 1.5 + arc + 1.0, 100, 500, false},
        {kClockwise, 3000, 3000, 2, 3.0 + arc, 0, 0, false},
        {kAcrossNorth, 3500 - 450 * s, 4500 + 450 * s, 1, 1.5 + arc / 2, -50, 0, true},  // inside: port
        {kAcrossNorth, 3500 - 530 * s, 4500 + 530 * s, 1, 1.5 + arc / 2, 30, 0, true},
        {kAcrossNorth, 3499, 4600, 1, 1.5 + (500 * std::atan2(1.0, 100.0)) / 1000.0, -(500 - std::hypot(1, 100)), 0, true},
    };
    for (const KpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.e << " " << c.n);
        const CRPL list = FromCsv(c.line);
        const RPLPosition at = list.ComputeKP(c.e, c.n);
        EXPECT_EQ(at.index, c.index);
        EXPECT_EQ(at.onArc, c.onArc);
        EXPECT_NEAR(at.kp, c.kp, 1e-9);
        EXPECT_NEAR(at.offset, c.offset, 1e-6);
        if (!c.onArc) {
            EXPECT_NEAR(at.toGo, c.toGo, 1e-6);
        }
    }
}

TEST(RoutePositionList, PositionsBesideNothingAndShortListsGiveNoIndex)
{
    const CRPL list = FromCsv(kClockwise);
    EXPECT_EQ(list.ComputeKP(1000, 500).index, -1);      // before the start
    EXPECT_EQ(list.ComputeKP(3500, 3100).index, -1);     // past the end
    EXPECT_EQ(list.ComputeKP(900, 3100).onArc, true);     // outside the turn, within its angles
    const CRPL corner = FromCsv("1000,1000,0\n1000,2000,0\n2000,2000,0\n");
    EXPECT_EQ(corner.ComputeKP(900, 2100).index, -1);     // outside a straight vertex
    CRPL one = FromCsv("1000,1000,0\n");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.ComputeKP(1000, 1000).index, -1);
    EXPECT_TRUE(one.CoordinatePoints().empty());
}

// KPs and offsets of positions beside lines with several turns, against shapely's project and
// distance on the same lines densified (tools/rpl-reference/make_rpl_reference.py).
TEST(RoutePositionList, KilometrePointsAgreeWithShapely)
{
    const std::map<std::string, std::string> lines{
        {"clockwise", kClockwise},
        {"anticlockwise_across_north", kAcrossNorth},
        {"three_turns", "100,100,0\n2100,1100,300\n2600,3100,800\n600,4100,250\n-900,2600,0\n"},
        {"straight_vertex", "200,200,0\n1200,900,0\n2500,1100,400\n2600,2600,0\n"},
    };
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/routes/testdata/rpl_kp_reference.txt");
    ASSERT_TRUE(in);
    std::string text;
    int compared = 0;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream row(text);
        std::string name;
        double e, n, kp, offset;
        row >> name >> e >> n >> kp >> offset;
        SCOPED_TRACE(text);
        const CRPL list = FromCsv(lines.at(name));
        const RPLPosition at = list.ComputeKP(e, n);
        ASSERT_GE(at.index, 1);
        EXPECT_NEAR(at.kp, kp, 1e-6);  // 1 mm
        EXPECT_NEAR(at.offset, offset, 1e-3);
        ++compared;
    }
    EXPECT_GT(compared, 600);
}

TEST(RoutePositionList, DoubtfulRadiiAndPointsGiveAStraightSoundLine)
{
    // A negative radius, a radius on the first and last point, and legs in line.
    CRPL list = FromCsv("1000,1000,300\n1000,2000,-200\n1000,3000,0\n2000,3000,400\n");
    list.portCorridor = list.stbdCorridor = 100;
    list.ComputeCorridors();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].turn.radius, 0.0);
    EXPECT_EQ(list[1].turn.radius, 0.0);
    EXPECT_EQ(list[3].turn.radius, 0.0);
    EXPECT_NEAR(list[0].legLength, 1000, 1e-9);
    EXPECT_NEAR(list[1].kp, 1.0, 1e-12);
    EXPECT_NEAR(list[2].kp, 2.0, 1e-12);
    EXPECT_NEAR(list[3].kp, 3.0, 1e-12);
    // Legs in line: the corridor corners lie beside the vertex, not at the grid origin.
    EXPECT_NEAR(list[1].portIn.x, 900, 1e-9);
    EXPECT_NEAR(list[1].portIn.y, 2000, 1e-9);
    EXPECT_NEAR(list[1].stbdIn.x, 1100, 1e-9);
    // Coordinate list without arcs: the points themselves.
    EXPECT_EQ(list.CoordinatePoints().size(), 4u);

    // Legs folding back: no turn of any radius.
    CRPL back = FromCsv("1000,1000,0\n1000,2000,100\n1000,1500,0\n");
    EXPECT_EQ(back[1].turn.radius, 0.0);
    EXPECT_NEAR(back[2].kp, 1.5, 1e-12);
}

TEST(RoutePositionList, TwoPointListsCarryTheirLengthToTheEnd)
{
    for (const char* text : {"1000,1000,0\n1000,2000,0\n", "1000,1000\n1000,2000\n"}) {
        CRPL list = FromCsv(text);
        list.portCorridor = list.stbdCorridor = 10;
        list.ComputeCorridors();
        ASSERT_EQ(list.size(), 2u) << text;
        EXPECT_NEAR(list[1].kp, 1.0, 1e-12) << text;
        EXPECT_NEAR(list[1].portIn.x, 990, 1e-9) << text;
        EXPECT_EQ(list.ComputeKP(1000, 1500).index, 1) << text;
    }
}

TEST(RoutePositionList, TangentPointLayoutFitsTheTurnsAndPlacesTheEnd)
{
    // Start, one pair of tangent points of a 500 m turn, end.
    CRPL list = FromCsv("1000,1000\n1000,2500\n1500,3000\n3000,3000\n");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NEAR(list[1].easting, 1000, 1e-9);
    EXPECT_NEAR(list[1].northing, 3000, 1e-9);
    EXPECT_NEAR(list[1].turn.radius, 500, 1e-9);
    EXPECT_NEAR(list[1].turn.centreEasting, 1500, 1e-9);
    EXPECT_NEAR(list[1].turn.tp1KP, 1.5, 1e-12);
    EXPECT_NEAR(list[2].kp, 3.0 + 0.25 * kPi, 1e-12);

    // The last pair ends the line when no end point follows.
    CRPL even = FromCsv("1000,1000\n1000,2500\n1500,3000\n");
    ASSERT_EQ(even.size(), 2u);
    EXPECT_NEAR(even[1].easting, 1500, 1e-9);

    // Tangent lines in line: a straight vertex midway between the tangent points.
    CRPL inLine = FromCsv("1000,1000\n1000,2000\n1000,2200\n1000,3000\n");
    ASSERT_EQ(inLine.size(), 3u);
    EXPECT_EQ(inLine[1].turn.radius, 0.0);
    EXPECT_NEAR(inLine[1].northing, 2100, 1e-9);
    EXPECT_NEAR(inLine[2].kp, 2.0, 1e-12);

    // Only a start: the end lies on it.
    CRPL start = FromCsv("1000,1000\nEasting,Northing\n");
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[1].easting, 1000);
}

TEST(RoutePositionList, TableLayoutFollowsTheFirstLineAndSkipsTangentAndCentreRows)
{
    // A five-field header with three-field rows is read in the five-field layout: the rows'
    // first field is a name, so "1000" is a point row whose KP field holds the easting.
    const std::string table =
        "Point,KP,Easting,Northing,Radius\n"
        "Start,0.000,1000,1000,\n"
        "tp 1,1.500,1000,2500,\n"
        "IP 1,,1000,3000,\n"
        "cp 1,,1500,2500,500\n"
        "TP 2,2.285,1500,3000,\n"
        "End,3.785,3000,3000,\n";
    CRPL list = FromCsv(table);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NEAR(list[1].turn.radius, 500, 1e-9);
    EXPECT_NEAR(list[2].kp, 3.0 + 0.25 * kPi, 1e-12);

    // A point row followed by another point row before any radius is replaced by it.
    CRPL replaced = FromCsv("Point,KP,E,N,R\nStart,0,1000,1000,\nIP 1,,5000,5000,\nIP 1,,1000,2000,0\nEnd,,1000,3000,\n");
    ASSERT_EQ(replaced.size(), 3u);
    EXPECT_EQ(replaced[1].northing, 2000);

    CRPL shortRows = FromCsv("a,b,c,d,e\n1000,2000,300\n");
    EXPECT_EQ(shortRows.size(), 0u);
}

TEST(RoutePositionList, FileLayoutsAndRefusals)
{
    CRPL list;
    EXPECT_FALSE(list.ReadCsvText(""));
    EXPECT_FALSE(list.ReadCsvText("1,2,3,4\n"));
    EXPECT_FALSE(list.ReadCsvText("1\n"));
    EXPECT_TRUE(list.ReadCsvText("Easting,Northing,Radius\n"));
    EXPECT_TRUE(list.empty());
    // An empty radius is 0; "?" is no value; rows at 0,0 are no position.
    ASSERT_TRUE(list.ReadCsvText("1000,1000,\n0,0,5\n?,2000,0\n1000,2000,\r\n1500,2500,\n"));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].turn.radius, 0.0);
    // An overflowing number is no position either.
    ASSERT_TRUE(list.ReadCsvText("1000,1000,0\n1e999,1000,0\n2000,1000,0\n"));
    EXPECT_EQ(list.size(), 2u);
}

// RLX: two header lines, then straight and arc segments (positive radius clockwise).
TEST(RoutePositionList, RlxSegmentsGiveStartTurnsAndEnd)
{
    const std::string rlx =
        "EVIA ROUTE\nName,1\n"
        "1000,1000,1000,2500,0,0,0\n"
        "1000,2500,1500,3000,0,0,500\n"
        "1500,3000,3000,3000,0,0,0\n"
        "3000,3000,3500,2500,0,0,500\n"
        "\n";
    CRPL list;
    ASSERT_TRUE(list.ReadRlxText(rlx));
    ASSERT_EQ(list.size(), 3u);  // start, one turn, and the last arc as the end
    EXPECT_EQ(list[0].kp, 0.0);
    EXPECT_NEAR(list[0].turn.tp1KP, 1.5, 1e-12);
    const RPLTurnDef& t = list[1].turn;
    EXPECT_EQ(t.direction, 1);
    EXPECT_NEAR(t.radius, 500, 1e-9);
    EXPECT_NEAR(t.centreEasting, 1500, 1e-9);
    EXPECT_NEAR(t.centreNorthing, 2500, 1e-9);
    EXPECT_NEAR(t.startAngle, 1.5 * kPi, 1e-12);
    EXPECT_NEAR(t.endAngle, 0.0, 1e-12);  // RLX turns keep the end angle within one turn
    EXPECT_NEAR(t.deflection, kPi / 2, 1e-12);
    EXPECT_NEAR(list[1].easting, 1000, 1e-9);  // the intersection point of the legs
    EXPECT_NEAR(list[1].northing, 3000, 1e-9);
    EXPECT_NEAR(t.tp2KP, 1.5 + 0.25 * kPi, 1e-12);
    // The last segment is an arc: the end record carries its turn and ends at its end.
    EXPECT_NEAR(list[2].easting, 3500, 1e-9);
    EXPECT_NEAR(list[2].northing, 2500, 1e-9);
    EXPECT_NEAR(list[2].turn.radius, 500, 1e-9);
    EXPECT_NEAR(list[2].turn.tp1KP, 3.0 + 0.25 * kPi, 1e-12);
    EXPECT_NEAR(list[2].kp, 3.0 + 0.5 * kPi, 1e-12);  // the final arc counts in the length
    const RPLPosition onFinalArc = list.ComputeKP(3000 + 400 * std::sqrt(0.5), 2500 + 400 * std::sqrt(0.5));
    EXPECT_TRUE(onFinalArc.onArc);
    EXPECT_EQ(onFinalArc.index, 2);
    EXPECT_NEAR(onFinalArc.kp, 3.0 + 0.25 * kPi + 0.125 * kPi, 1e-12);
    EXPECT_NEAR(list.CoordinatePoints().back().x, 3500, 1e-9);

    // Anticlockwise arc.
    ASSERT_TRUE(list.ReadRlxText("h\nh\n5000,5000,3500,5000,0,0,0\n3500,5000,3000,4500,0,0,-500\n"
                                 "3000,4500,3000,3000,0,0,0\n"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].turn.direction, -1);
    EXPECT_NEAR(list[1].easting, 3000, 1e-9);
    EXPECT_NEAR(list[1].northing, 5000, 1e-9);
    EXPECT_NEAR(list[2].kp, 3.0 + 0.25 * kPi, 1e-12);

    EXPECT_FALSE(list.ReadRlxText("only one line"));
    EXPECT_FALSE(list.ReadRlxText("h\nh\n"));
    EXPECT_FALSE(list.ReadRlxText("h\nh\n\n,,,\n"));
    // One straight segment: a start and an end.
    ASSERT_TRUE(list.ReadRlxText("h\nh\n1000,1000,1000,2000,0,0,0\n"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list[1].kp, 1.0, 1e-12);
}

// Writes a list as an RLX file: the straight parts and arcs in order.
std::string ToRlx(const CRPL& list)
{
    std::ostringstream out;
    out.precision(17);
    out << "RLX\nwritten by the test\n";
    const auto parts = list.StraightParts();
    for (const auto& part : parts) {
        out << part.start.x << ',' << part.start.y << ',' << part.end.x << ',' << part.end.y << ",0,0,0\n";
        if (part.turnIndex >= 0) {
            const RPLTurnDef& t = list[part.turnIndex].turn;
            out << t.tp1Easting << ',' << t.tp1Northing << ',' << t.tp2Easting << ',' << t.tp2Northing << ",0,0,"
                << t.radius * t.direction << '\n';
        }
    }
    return out.str();
}

// Writes a list as a tangent-point file: start, each turn's pair, end.
std::string ToTangentPoints(const CRPL& list)
{
    std::ostringstream out;
    out.precision(17);
    out << list.front().easting << ',' << list.front().northing << '\n';
    for (std::size_t i = 1; i + 1 < list.size(); ++i)
        out << list[i].turn.tp1Easting << ',' << list[i].turn.tp1Northing << '\n'
            << list[i].turn.tp2Easting << ',' << list[i].turn.tp2Northing << '\n';
    out << list.back().easting << ',' << list.back().northing << '\n';
    return out.str();
}

TEST(RoutePositionList, EveryLayoutRoundTripsTheSameLine)
{
    const CRPL original = FromCsv("100,100,0\n2100,1100,300\n2600,3100,800\n600,4100,250\n-900,2600,0\n");
    ASSERT_EQ(original.size(), 5u);
    CRPL fromTable = FromCsv("Point,KP (km),Easting (m),Northing (m),Radius (m)\r\n" +
                             FormatRPLTableCsv(MakeRPLTableRows(original)));
    CRPL fromTangents = FromCsv(ToTangentPoints(original));
    CRPL fromRlx;
    ASSERT_TRUE(fromRlx.ReadRlxText(ToRlx(original)));
    for (const CRPL* copy : {&fromTable, &fromTangents, &fromRlx}) {
        ASSERT_EQ(copy->size(), original.size());
        for (std::size_t i = 0; i < original.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR((*copy)[i].easting, original[i].easting, 0.01);
            EXPECT_NEAR((*copy)[i].northing, original[i].northing, 0.01);
            EXPECT_NEAR((*copy)[i].turn.radius, original[i].turn.radius, 0.01);
            if (i > 0 && i + 1 < original.size()) {
                EXPECT_NEAR((*copy)[i].turn.tp1KP, original[i].turn.tp1KP, 1e-5);
                EXPECT_NEAR((*copy)[i].turn.tp2KP, original[i].turn.tp2KP, 1e-5);
            }
        }
        EXPECT_NEAR(copy->back().kp, original.back().kp, 1e-5);
    }
}

TEST(RoutePositionList, TableRowsNameEveryPointOfATurn)
{
    const CRPL list = FromCsv("1000,1000,0\n1000,2000,0\n1000,3000,500\n3000,3000,0\n");
    const auto rows = MakeRPLTableRows(list);
    ASSERT_EQ(rows.size(), 10u);
    const char* names[] = {"Start", "TP 1", "IP 1", "CP 1", "TP 2", "TP 3", "IP 2", "CP 2", "TP 4", "End"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].point, names[i]);
    EXPECT_EQ(rows[3].radius, "0");
    EXPECT_EQ(rows[3].direction, "Anti-Clockwise");  // a straight vertex has no direction
    EXPECT_EQ(rows[7].radius, "500");
    EXPECT_EQ(rows[7].direction, "Clockwise");
    EXPECT_EQ(rows[5].kp, "1.500");
    EXPECT_EQ(rows[5].northing, "2500.00");
    EXPECT_EQ(rows[9].kp, "3.785");
}

TEST(RoutePositionList, CoordinateListSteps)
{
    // 500 m quarter turn: step acos(499/500) = 0.0632 rad, 25 points from the first tangent
    // point onwards, then the second tangent point.
    const CRPL list = FromCsv(kClockwise);
    const auto points = list.CoordinatePoints();
    const double step = std::acos(499.0 / 500.0);
    const int arcPoints = static_cast<int>(std::ceil((kPi / 2) / step));
    ASSERT_EQ(points.size(), static_cast<std::size_t>(2 + 1 + arcPoints + 1));
    EXPECT_NEAR(points[1].x, 1000, 1e-9);
    EXPECT_NEAR(points[2].x, 1000, 1e-9);  // the first arc point lies on the first tangent point
    EXPECT_NEAR(points[2].y, 2500, 1e-9);
    for (std::size_t i = 2; i < points.size() - 2; ++i)
        EXPECT_NEAR(std::hypot(points[i].x - 1500, points[i].y - 2500), 500, 1e-9);

    // Radius 1 m: step pi/2, one arc point; radius 0.4 m: no step, the first arc point only.
    for (const char* text : {"1000,1000,0\n1000,3000,1\n3000,3000,0\n", "1000,1000,0\n1000,3000,0.4\n3000,3000,0\n"}) {
        const CRPL small = FromCsv(text);
        EXPECT_EQ(small.CoordinatePoints().size(), 5u) << text;
    }
    // A huge radius stays within a bounded number of points.
    const CRPL huge = FromCsv("0.5,0.5,0\n1e7,1e7,1e15\n2e7,0.5,0\n");
    EXPECT_LE(huge.CoordinatePoints().size(), 100005u);
    // A turn so slight that its step no longer moves the angle ends after its first point.
    CRPL slight;
    ASSERT_TRUE(slight.ReadRlxText("h\nh\n1000,1000,1000,1205,0,0,0\n2000,2500,1500,3000,0,0,500\n"
                                   "1,1,1,1,0,0,1e30\n3000,3000,3500,2500,0,0,0\n"));
    ASSERT_GT(slight[2].turn.deflection, 0.0);
    ASSERT_LT(slight[2].turn.deflection, 1e-15);
    EXPECT_LT(slight.CoordinatePoints().size(), 100u);
}

TEST(RoutePositionList, CoordinateListFileInTheRoutesFolder)
{
    Drive drive;
    CRPL list = FromCsv(kClockwise);
    list.path = "/somewhere/Export Cable.csv";
    std::string folder;
    ASSERT_TRUE(list.WriteCoordinateList(&folder));
    EXPECT_EQ(folder, GetRoutesFolder());
    const std::string bytes = ReadFileBytes(folder + "Export Cable_CoordList.CSV");
    EXPECT_EQ(bytes.rfind("1000.000,1000.000\r\n1000.000,2500.000\r\n", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 19), "3000.000,3000.000\r\n");
    EXPECT_EQ(list.CoordinateListMessage(folder),
              "CO-ORDINATE LIST\nFile: Export Cable_CoordList.CSV\nWritten to\n" + folder);
    CRPL one;
    EXPECT_FALSE(one.WriteCoordinateList());
}

TEST(RoutePositionList, SettingsFileRoundTripsAndDefaults)
{
    Drive drive;
    CRPL list;
    list.path = "/data/Pipe A.csv";
    list.ReadSettings();  // no file: the defaults of a new list
    EXPECT_TRUE(list.use);
    EXPECT_EQ(list.portCorridor, 100.0);
    EXPECT_EQ(list.stbdCorridor, 100.0);
    EXPECT_EQ(list.corridorPen.style, 5);
    EXPECT_EQ(list.corridorPen.width, 0);
    EXPECT_EQ(list.corridorPen.colour, 0x000080u);
    EXPECT_EQ(list.pipelinePen.width, 2);
    EXPECT_EQ(list.pipelinePen.colour, 0xFF0000u);
    EXPECT_EQ(list.clearance, 10.0);
    EXPECT_EQ(list.tolerance, 25.0);

    list.use = false;
    list.displayCorridor = true;
    list.portCorridor = 250.5;
    list.stbdCorridor = 75.25;
    list.corridorPen.colour = 0x00FF00;
    list.diameter = 36;
    list.clearance = 12.5;
    ASSERT_TRUE(list.WriteSettings());
    const std::string bytes = ReadFileBytes(GetMySettingsFolder() + "Pipe_A_RPL.INI");
    EXPECT_EQ(bytes,
              "Use = 0\r\nDisplay Corridor = 1\r\nPort Corridor = 250.500\r\nStdb Corridor = 75.250\r\n"
              "Corridor Pen = 65280, 5, 0, 0\r\nPipeline Pen = 16711680, 0, 2, 0\r\nDiameter = 36\r\n"
              "Clearance = 12.500\r\nTolerance = 25.000\r\n");
    CRPL back;
    back.path = "/elsewhere/Pipe A.RLX";
    back.ReadSettings();
    EXPECT_FALSE(back.use);
    EXPECT_TRUE(back.displayCorridor);
    EXPECT_EQ(back.portCorridor, 250.5);
    EXPECT_EQ(back.stbdCorridor, 75.25);
    EXPECT_EQ(back.corridorPen.colour, 0x00FF00u);
    EXPECT_EQ(back.diameter, 36);

    // A file of earlier versions with only its first lines: the rest take the line defaults.
    ASSERT_TRUE(WriteFileBytes(GetMySettingsFolder() + "Short_RPL.INI", "Use = 1\r\nDisplay Corridor = 1\r\n"));
    CRPL shortFile;
    shortFile.path = "Short.csv";
    shortFile.ReadSettings();
    EXPECT_TRUE(shortFile.use);
    EXPECT_EQ(shortFile.portCorridor, 0.0);
    EXPECT_EQ(shortFile.corridorPen.width, 1);
    EXPECT_EQ(shortFile.corridorPen.fill, 0);
    EXPECT_EQ(shortFile.tolerance, 0.0);
}

TEST(RoutePositionList, CorridorWidthChangesMoveOnlyTheCorridor)
{
    CRPL list = FromCsv(kClockwise);
    const CRPL before = list;
    list.portCorridor = 20;
    list.ComputeCorridors();
    EXPECT_EQ(list[1].turn.tp1KP, before[1].turn.tp1KP);
    EXPECT_EQ(list[2].kp, before[2].kp);
    EXPECT_NEAR(list[1].portIn.x, 980, 1e-9);
    // A corridor wider than the turn's radius on the inside passes beyond the centre.
    list.stbdCorridor = 700;
    list.ComputeCorridors();
    EXPECT_NEAR(list[1].stbdIn.x, 1500 + 200, 1e-9);
}

TEST(RoutePositionList, CorridorLinesFollowTheTurnsAtTheirOffsetRadii)
{
    CRPL list = FromCsv(kClockwise);
    list.portCorridor = 100;
    list.stbdCorridor = 50;
    list.ComputeCorridors();
    std::vector<tagXY> port, stbd;
    list.CorridorLines(port, stbd);
    ASSERT_GE(port.size(), 90u);
    EXPECT_NEAR(port.front().x, 900, 1e-9);
    EXPECT_NEAR(port.back().y, 3100, 1e-9);
    EXPECT_NEAR(stbd.back().y, 2950, 1e-9);
    for (std::size_t i = 1; i + 2 < port.size(); ++i)
        EXPECT_NEAR(std::hypot(port[i].x - 1500, port[i].y - 2500), 600, 1e-9);
    for (std::size_t i = 1; i + 2 < stbd.size(); ++i)
        EXPECT_NEAR(std::hypot(stbd[i].x - 1500, stbd[i].y - 2500), 450, 1e-9);
    CRPL one = FromCsv("1000,1000,0\n");
    one.CorridorLines(port, stbd);
    EXPECT_TRUE(port.empty());
}

TEST(RoutePositionLists, ListFileKeepsMissingFilesAndDropsUnreadableOnes)
{
    Drive drive;
    TempDir data;
    const std::string good = data.folder() + "Cable.csv";
    const std::string bad = data.folder() + "Notes.csv";
    const std::string missing = data.folder() + "Unplugged/Pipe.RLX";
    ASSERT_TRUE(WriteFileBytes(good, kClockwise));
    ASSERT_TRUE(WriteFileBytes(bad, "one,two,three,four\n"));
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite("RPLs", "FLS"));
        file.WriteSection("RPL", {good, bad, missing, good});
        ASSERT_TRUE(file.Close());
    }
    {
        CRPLList lists;
        ASSERT_TRUE(lists.Load());
        ASSERT_EQ(lists.size(), 2u);  // duplicates in the file load twice
        EXPECT_EQ(lists[0]->GetName(), "Cable");
        EXPECT_EQ(lists.missingPaths, std::vector<std::string>{missing});
        EXPECT_FALSE(lists.AddFile(good));  // already loaded
        EXPECT_FALSE(lists.AddFile(bad));
        ASSERT_TRUE(lists.RemoveAt(1));
        EXPECT_FALSE(lists.RemoveAt(1));
    }  // saved when destroyed
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("RPLs", "FLS"));
    std::vector<std::string> paths;
    file.ReadSection(paths);
    EXPECT_EQ(paths, (std::vector<std::string>{good, missing}));

    CRPLList none;
    ASSERT_TRUE(std::filesystem::remove(GetMySettingsFolder() + "RPLs.FLS"));
    EXPECT_FALSE(none.Load());
}

}  // namespace
