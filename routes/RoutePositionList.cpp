#include "routes/RoutePositionList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/FileHelpers.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/RouteLegGeometry.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The settings file of a list and its lines, in the order they are read and written.
constexpr const char* kSettingsSuffix = "_RPL";
constexpr const char* kUseKey = "Use";
constexpr const char* kDisplayCorridorKey = "Display Corridor";
constexpr const char* kPortCorridorKey = "Port Corridor";
constexpr const char* kStbdCorridorKey = "Stdb Corridor";  // spelt so in files of earlier versions
constexpr const char* kCorridorPenKey = "Corridor Pen";
constexpr const char* kPipelinePenKey = "Pipeline Pen";
constexpr const char* kDiameterKey = "Diameter";
constexpr const char* kClearanceKey = "Clearance";
constexpr const char* kToleranceKey = "Tolerance";
constexpr tagPen kMissingLinePen{0, 1, 0, 0};

double ReduceToTurn(double angle)
{
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0.0)
        angle += kTwoPi;
    return angle >= kTwoPi ? 0.0 : angle;
}

tagXY Position(const RPLDef& p) { return {p.easting, p.northing}; }
tagXY FirstTangentPoint(const RPLDef& p) { return {p.turn.tp1Easting, p.turn.tp1Northing}; }
tagXY SecondTangentPoint(const RPLDef& p) { return {p.turn.tp2Easting, p.turn.tp2Northing}; }

void SetTangentPoints(RPLDef& p, const tagXY& first, const tagXY& second)
{
    p.turn.tp1Easting = first.x;
    p.turn.tp1Northing = first.y;
    p.turn.tp2Easting = second.x;
    p.turn.tp2Northing = second.y;
}

// A point without a turn: its tangent points lie on it, so the straight parts before and after
// it meet there.
void MakeStraightVertex(RPLDef& p, const tagXY& at)
{
    const double tp1KP = p.turn.tp1KP;
    p.turn = RPLTurnDef{};
    p.turn.tp1KP = p.turn.tp2KP = tp1KP;
    p.easting = at.x;
    p.northing = at.y;
    SetTangentPoints(p, at, at);
}

bool IsTurn(const RPLDef& p) { return p.turn.radius > 0.0; }

}  // namespace

void ComputeRPLLeg(double fromE, double fromN, double toE, double toN, RPLDef* point)
{
    if (!point)
        return;
    GetBearingAndDistance(fromE, fromN, toE, toN, &point->legBearing, &point->legLength);
    point->legReverseBearing = point->legBearing < kPi ? point->legBearing + kPi : point->legBearing - kPi;
    point->legSin = std::sin(point->legBearing);
    point->legCos = std::cos(point->legBearing);
}

void ComputeRLXSegment(const RLXDef& segment, double& runningKP, double& runningBearing, RPLDef& point)
{
    const double x1 = segment.startEasting, y1 = segment.startNorthing;
    const double x2 = segment.endEasting, y2 = segment.endNorthing;
    if (segment.radius == 0.0) {
        GetBearingAndDistance(x1, y1, x2, y2, &point.legBearing, &point.legLength);
        point.legSin = std::sin(point.legBearing);
        point.legCos = std::cos(point.legBearing);
        point.legReverseBearing = point.legBearing + kPi;
        if (point.legReverseBearing > kTwoPi)
            point.legReverseBearing -= kTwoPi;
        runningKP += point.legLength / 1000.0;
        point.kp = point.turn.tp1KP = runningKP;
        return;
    }

    const bool clockwise = segment.radius > 0.0;
    RPLTurnDef& t = point.turn;
    t.startAngle = runningBearing + (clockwise ? -kPi / 2.0 : kPi / 2.0);
    if (t.startAngle > kTwoPi)
        t.startAngle -= kTwoPi;
    else if (t.startAngle < 0.0)
        t.startAngle += kTwoPi;
    t.radius = std::fabs(segment.radius);
    t.tp1Easting = x1;
    t.tp1Northing = y1;
    t.tp2Easting = x2;
    t.tp2Northing = y2;
    OffsetPoint(x1, y1, t.radius, t.startAngle + kPi, t.centreEasting, t.centreNorthing);
    GetBearingAndDistance(t.centreEasting, t.centreNorthing, x2, y2, &t.endAngle);

    double sweep = 0.0;
    double bisector = 0.0;
    if (clockwise) {
        t.direction = 1;
        const double end = t.startAngle > t.endAngle ? t.endAngle + kTwoPi : t.endAngle;
        sweep = end - t.startAngle;
        bisector = t.startAngle + sweep / 2.0;
    } else {
        t.direction = -1;
        const double start = t.startAngle < t.endAngle ? t.startAngle + kTwoPi : t.startAngle;
        sweep = start - t.endAngle;
        bisector = t.startAngle - sweep / 2.0;
    }
    t.deflection = sweep;
    t.includedAngle = kPi - sweep;
    // The intersection point of the legs lies on the bisector; a half-turn arc has none.
    const double halfCos = std::cos(sweep / 2.0);
    if (halfCos > 0.0)
        OffsetPoint(t.centreEasting, t.centreNorthing, t.radius / halfCos, bisector, point.easting,
                    point.northing);
    else
        OffsetPoint(t.centreEasting, t.centreNorthing, t.radius, bisector, point.easting, point.northing);
    t.arcLength = t.radius * sweep;
    t.tp1KP = point.kp = runningKP;
    t.tp2KP = runningKP + t.arcLength / 1000.0;
    runningKP = t.tp2KP;
    runningBearing = t.endAngle + (clockwise ? kPi / 2.0 : -kPi / 2.0);
}

std::string CRPL::GetName() const
{
    std::string folder, title, extension;
    SplitFilePath(path, folder, title, extension);
    return title;
}

void CRPL::ApplyDefaults()
{
    use = true;
    displayCorridor = false;
    portCorridor = 100.0;
    stbdCorridor = 100.0;
    corridorPen = tagPen{5, 0, 0x000080, 0};
    pipelinePen = tagPen{0, 2, 0xFF0000, 0};
    diameter = 0;
    clearance = 10.0;
    tolerance = 25.0;
}

void CRPL::ReadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(GetName() + kSettingsSuffix)) {
        ApplyDefaults();
        return;
    }
    use = file.ReadBool(false);
    displayCorridor = file.ReadBool(false);
    portCorridor = file.ReadDouble(0.0);
    stbdCorridor = file.ReadDouble(0.0);
    corridorPen = file.ReadPen(kMissingLinePen);
    pipelinePen = file.ReadPen(kMissingLinePen);
    diameter = file.ReadShort(0);
    clearance = file.ReadDouble(0.0);
    tolerance = file.ReadDouble(0.0);
}

bool CRPL::WriteSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(GetName() + kSettingsSuffix))
        return false;
    file.WriteBool(kUseKey, use);
    file.WriteBool(kDisplayCorridorKey, displayCorridor);
    file.WriteDouble(kPortCorridorKey, portCorridor, 3);
    file.WriteDouble(kStbdCorridorKey, stbdCorridor, 3);
    file.WritePen(kCorridorPenKey, corridorPen);
    file.WritePen(kPipelinePenKey, pipelinePen);
    file.WriteShort(kDiameterKey, diameter);
    file.WriteDouble(kClearanceKey, clearance, 3);
    file.WriteDouble(kToleranceKey, tolerance, 3);
    return file.Close();
}

void CRPL::ComputeTurnsFromRadii()
{
    const int n = static_cast<int>(size());
    if (n < 2)
        return;
    CRPL& p = *this;
    // The ends of a line never turn, and a radius of 0 or less is no turn: such a radius would
    // leave the tangent points unset and run the legs to the grid origin.
    p[0].turn = RPLTurnDef{};
    p[n - 1].turn = RPLTurnDef{};
    p[0].kp = 0.0;

    tagXY start = Position(p[0]);
    double runningKP = 0.0;
    for (int i = 1; i < n; ++i) {
        RPLDef& previous = p[i - 1];
        RPLDef& current = p[i];
        if (i < n - 1 && IsTurn(current)) {
            TurnArcDef arc;
            arc.radius = current.turn.radius;
            MakeTurnArc(previous.easting, previous.northing, current.easting, current.northing,
                        p[i + 1].easting, p[i + 1].northing, arc);
            if (std::sin(arc.cornerAngle / 2.0) == 0.0 || !std::isfinite(arc.centreX)) {
                // Legs folding back on each other have no turn of any radius.
                MakeStraightVertex(current, Position(current));
            } else {
                RPLTurnDef& t = current.turn;
                t.centreEasting = arc.centreX;
                t.centreNorthing = arc.centreY;
                SetTangentPoints(current, {arc.startX, arc.startY}, {arc.endX, arc.endY});
                t.startAngle = arc.startAngle;
                t.endAngle = arc.endAngle;
                t.includedAngle = arc.cornerAngle;
                t.deflection = arc.courseChange;
                t.arcLength = arc.arcLength;
                t.direction = arc.side;
            }
        } else if (i < n - 1) {
            MakeStraightVertex(current, Position(current));
        }

        const tagXY end = (i < n - 1 && IsTurn(current)) ? FirstTangentPoint(current) : Position(current);
        ComputeRPLLeg(start.x, start.y, end.x, end.y, &previous);
        const double arrivalKP = runningKP + previous.legLength / 1000.0;
        if (i < n - 1 && IsTurn(current)) {
            current.turn.tp1KP = arrivalKP;
            current.turn.tp2KP = arrivalKP + current.turn.arcLength / 1000.0;
            runningKP = current.turn.tp2KP;
            start = SecondTangentPoint(current);
        } else {
            current.kp = arrivalKP;
            if (i < n - 1)
                current.turn.tp1KP = current.turn.tp2KP = arrivalKP;
            runningKP = arrivalKP;
            start = Position(current);
        }
    }
    ComputeCorridors();
}

bool CRPL::ComputeTurnsFromTangentPoints()
{
    const int n = static_cast<int>(size());
    CRPL& p = *this;
    if (n == 2) {
        // A start and an end without turns: one straight leg, so that the end carries the
        // line's length like every other list.
        ComputeRPLLeg(p[0].easting, p[0].northing, p[1].easting, p[1].northing, &p[0]);
        p[0].kp = 0.0;
        p[1].kp = p[1].turn.tp1KP = p[0].legLength / 1000.0;
    }
    if (n < 3)
        return false;
    p[0].kp = 0.0;
    p[0].turn.tp1KP = 0.0;
    tagXY start = SecondTangentPoint(p[0]);
    double runningKP = 0.0;
    for (int i = 1; i < n; ++i) {
        RPLDef& previous = p[i - 1];
        RPLDef& current = p[i];
        const bool last = i == n - 1;
        if (!last) {
            tagXY corner;
            TurnArcDef arc;
            const bool fitted = FitTurnArc(SecondTangentPoint(previous), FirstTangentPoint(current),
                                           SecondTangentPoint(current), FirstTangentPoint(p[i + 1]), corner,
                                           arc);
            if (!fitted) {
                // Tangent lines in line (or parallel) meet nowhere: no turn can join them, and
                // the point becomes a straight vertex between its two tangent points.
                const tagXY a = FirstTangentPoint(current), b = SecondTangentPoint(current);
                MakeStraightVertex(current, {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0});
            } else if (!(arc.radius > 0.0) || !std::isfinite(arc.radius)) {
                MakeStraightVertex(current, corner);
            } else {
                RPLTurnDef& t = current.turn;
                current.easting = corner.x;
                current.northing = corner.y;
                t.radius = arc.radius;
                t.centreEasting = arc.centreX;
                t.centreNorthing = arc.centreY;
                t.startAngle = arc.startAngle;
                t.endAngle = arc.endAngle;
                t.deflection = std::fabs(arc.endAngle - arc.startAngle);
                t.includedAngle = kPi - t.deflection;
                t.arcLength = arc.arcLength;
                t.direction = arc.side;
            }
        }
        // The end of the line is its last valid row, also when that row closed a pair.
        const tagXY end = last ? Position(current) : FirstTangentPoint(current);
        ComputeRPLLeg(start.x, start.y, end.x, end.y, &previous);
        current.turn.tp1KP = runningKP + previous.legLength / 1000.0;
        if (last) {
            current.kp = current.turn.tp1KP;
            break;
        }
        current.turn.tp2KP = current.turn.tp1KP + current.turn.arcLength / 1000.0;
        if (!IsTurn(current))
            current.kp = current.turn.tp1KP;
        runningKP = current.turn.tp2KP;
        start = SecondTangentPoint(current);
    }
    return true;
}

void CRPL::ComputeCorridors()
{
    const int n = static_cast<int>(size());
    if (n < 2)
        return;
    CRPL& p = *this;
    const double wp = portCorridor;
    const double ws = stbdCorridor;
    GetOffsetPoints(p[0].easting, p[0].northing, p[0].legSin, p[0].legCos, wp, ws, &p[0].portOut, &p[0].stbdOut);
    for (int i = 1; i < n; ++i) {
        RPLDef& c = p[i];
        const bool last = i == n - 1;
        if (last && !IsTurn(c))
            break;
        const RPLDef& previous = p[i - 1];
        if (!IsTurn(c)) {
            const RPLDef& next = p[i + 1];
            // Legs in line give the offset points across the first leg (GetCorridorCorners).
            GetCorridorCorners(previous.easting, previous.northing, c.easting, c.northing, next.easting,
                               next.northing, wp, ws, &c.portIn, &c.stbdIn);
            c.portOut = c.portIn;
            c.stbdOut = c.stbdIn;
            continue;
        }
        const RPLTurnDef& t = c.turn;
        const bool clockwise = t.direction >= 1;
        const double portRadius = clockwise ? t.radius + wp : t.radius - wp;
        const double stbdRadius = clockwise ? t.radius - ws : t.radius + ws;
        OffsetPoint(t.centreEasting, t.centreNorthing, portRadius, t.startAngle, c.portIn.x, c.portIn.y);
        OffsetPoint(t.centreEasting, t.centreNorthing, portRadius, t.endAngle, c.portOut.x, c.portOut.y);
        OffsetPoint(t.centreEasting, t.centreNorthing, stbdRadius, t.startAngle, c.stbdIn.x, c.stbdIn.y);
        OffsetPoint(t.centreEasting, t.centreNorthing, stbdRadius, t.endAngle, c.stbdOut.x, c.stbdOut.y);
    }
    RPLDef& last = p[n - 1];
    if (IsTurn(last))
        return;  // a line ending in an arc (RLX) has its corridor ends set as a turn
    const RPLDef& beforeLast = p[n - 2];
    GetOffsetPoints(last.easting, last.northing, beforeLast.legSin, beforeLast.legCos, wp, ws, &last.portIn,
                    &last.stbdIn);
    if (n > 2) {
        last.portOut = last.portIn;
        last.stbdOut = last.stbdIn;
    }
}

std::vector<CRPL::Part> CRPL::StraightParts() const
{
    std::vector<Part> parts;
    const int n = static_cast<int>(size());
    if (n < 2)
        return parts;
    const CRPL& p = *this;
    tagXY start = Position(p[0]);
    double startKP = p[0].kp;
    for (int i = 1; i < n; ++i) {
        // Only a line read from an RLX file can end in an arc; the other readers never give
        // the end point a turn.
        const bool turn = IsTurn(p[i]);
        parts.push_back({start, turn ? FirstTangentPoint(p[i]) : Position(p[i]), startKP, turn ? i : -1});
        if (turn) {
            start = SecondTangentPoint(p[i]);
            startKP = p[i].turn.tp2KP;
        } else {
            start = Position(p[i]);
            startKP = p[i].kp;
        }
    }
    return parts;
}

RPLPosition CRPL::ComputeKP(double easting, double northing) const
{
    // Every straight part and arc that holds the position (beside the part, within the arc's
    // angles) is a candidate, and the one nearest the line wins (the first on a tie). Taking
    // the first that holds it would place a position beside a later leg on an earlier turn
    // kilometres away, whose angles reach everywhere in their sector.
    RPLPosition best;
    double bestDistance = std::numeric_limits<double>::infinity();
    const auto offer = [&](const RPLPosition& candidate) {
        if (std::fabs(candidate.offset) < bestDistance) {
            bestDistance = std::fabs(candidate.offset);
            best = candidate;
        }
    };
    const std::vector<Part> parts = StraightParts();
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Part& part = parts[k];
        double along = 0.0, offset = 0.0, toGo = 0.0;
        const int where = ProjectOntoLegPoints(easting, northing, part.start.x, part.start.y, part.end.x,
                                               part.end.y, &along, &offset, &toGo);
        if (where == LEG_ALONG && std::fabs(offset) < std::numeric_limits<double>::max()) {
            RPLPosition c;
            c.index = static_cast<int>(k) + 1;
            c.kp = part.startKP + along / 1000.0;
            c.along = along;
            c.offset = offset;
            c.toGo = toGo;
            offer(c);
        }
        if (part.turnIndex < 0)
            continue;
        const RPLTurnDef& t = (*this)[part.turnIndex].turn;
        double kp = 0.0;
        // Angles reduced to one turn: an anticlockwise arc across grid north keeps its end
        // angle below 0, which the arc test would otherwise read as a different arc.
        if (ProjectOntoArc(easting, northing, t.centreEasting, t.centreNorthing, t.tp1KP, t.arcLength, t.radius,
                           ReduceToTurn(t.startAngle), ReduceToTurn(t.endAngle), t.direction, &kp, along, &offset,
                           nullptr) == 0 &&
            std::isfinite(offset)) {
            RPLPosition c;
            c.index = part.turnIndex;
            c.kp = kp;
            c.along = along;
            c.offset = offset;
            c.onArc = true;
            offer(c);
        }
    }
    return best;
}

std::vector<tagXY> CRPL::CoordinatePoints() const
{
    std::vector<tagXY> out;
    const int n = static_cast<int>(size());
    if (n < 2)
        return out;
    // Arcs of enormous radius would give millions of points a few millimetres apart.
    constexpr double kMaxArcPoints = 100000.0;
    for (int i = 0; i < n; ++i) {
        const RPLDef& p = (*this)[i];
        if (i == 0 || !IsTurn(p)) {
            out.push_back(Position(p));
            continue;
        }
        const RPLTurnDef& t = p.turn;
        out.push_back(FirstTangentPoint(p));
        double step = std::acos((t.radius - 1.0) / t.radius);
        if (std::isfinite(step) && t.deflection > 0.0)
            step = std::max(step, t.deflection / kMaxArcPoints);
        const auto arcPoint = [&](double angle) {
            out.push_back({t.centreEasting + std::sin(angle) * t.radius, t.centreNorthing + std::cos(angle) * t.radius});
        };
        if (!std::isfinite(step) || step <= 0.0) {
            // A radius below half a metre has no step: only the arc's first point.
            if (t.deflection > 0.0)
                arcPoint(t.startAngle);
        } else {
            // An angle so large that adding the step leaves it unchanged (a damaged list) ends
            // the arc rather than repeating one point until memory runs out.
            const double turn = t.direction == 1 ? step : -step;
            const double end = t.startAngle + (t.direction == 1 ? t.deflection : -t.deflection);
            for (double a = t.startAngle; t.direction == 1 ? a < end : a > end;) {
                arcPoint(a);
                const double next = a + turn;
                if (next == a)
                    break;
                a = next;
            }
        }
        out.push_back(SecondTangentPoint(p));
    }
    return out;
}

void CRPL::CorridorLines(std::vector<tagXY>& port, std::vector<tagXY>& stbd) const
{
    port.clear();
    stbd.clear();
    const int n = static_cast<int>(size());
    if (n < 2)
        return;
    constexpr double kStep = kPi / 180.0;
    const auto arc = [](std::vector<tagXY>& line, const RPLTurnDef& t, double radius) {
        const double sign = t.direction >= 1 ? 1.0 : -1.0;
        for (double swept = 0.0; swept < t.deflection; swept += kStep) {
            tagXY p;
            OffsetPoint(t.centreEasting, t.centreNorthing, radius, t.startAngle + sign * swept, p.x, p.y);
            line.push_back(p);
        }
    };
    const CRPL& p = *this;
    port.push_back(p[0].portOut);
    stbd.push_back(p[0].stbdOut);
    for (int i = 1; i < n; ++i) {
        const RPLDef& c = p[i];
        port.push_back(c.portIn);
        stbd.push_back(c.stbdIn);
        if (!IsTurn(c))
            continue;
        const bool clockwise = c.turn.direction >= 1;
        arc(port, c.turn, clockwise ? c.turn.radius + portCorridor : c.turn.radius - portCorridor);
        arc(stbd, c.turn, clockwise ? c.turn.radius - stbdCorridor : c.turn.radius + stbdCorridor);
        port.push_back(c.portOut);
        stbd.push_back(c.stbdOut);
    }
}
