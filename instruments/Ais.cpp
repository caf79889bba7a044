/*
 * Keeps the list of AIS stations heard and works out what a chart needs to draw and label each
 * one. A sentence passes through DecodeSentence to Apply, which finds or creates its target, fills
 * the fields its message type carries, then refreshes trail, predictor and display state. Range,
 * CPA and crossing figures are a separate step, run for the whole list or in slices, and measured
 * from the own ship as last reported or set. The list owns its targets and an index by MMSI points
 * into it, so removal goes through RemoveMarked, which keeps list, index and sweep position in
 * step.
 */
#include "instruments/Ais.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_set>

#include "foundation/AngleText.h"
#include "foundation/ClosestApproach.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayMode.h"
#include "foundation/ProgramGlobals.h"
#include "instruments/AisMessage.h"
#include "instruments/HullPolygon.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMetresPerNauticalMile = 1852.0;
// 1852 / 3600, a knot being one nautical mile an hour.
constexpr double kKnotsToMetresPerSecond = 0.5144444444444445;

std::string Format(const char* format, double value)
{
    // snprintf cuts a longer result to fit and still terminates it, so a huge value gives a
    // shortened text and not an overrun.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Degrees into [0, 360).
double Wrap360(double degrees)
{
    // fmod keeps the sign of its argument: -30 stays -30 here and becomes 330 on the next line.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// The angle between a course and a direction (0..180) and the side the direction lies on:
// +1 anticlockwise of the course (to port), -1 clockwise, 0 ahead or astern.
void AngleAndSide(double course, double direction, double& angle, int& side)
{
    // Course 350 and direction 10 give 20, side -1. Course 10 and direction 350 give 340, which
    // folds to -20: angle 20, side +1.
    double diff = Wrap360(direction - course);  // clockwise from the course
    if (diff > 180.0)
        diff -= 360.0;
    angle = std::fabs(diff);
    side = diff == 0.0 || angle == 180.0 ? 0 : (diff < 0.0 ? 1 : -1);
}

// Points turned clockwise by one angle and moved to the window point with y downwards. The
// sine and cosine are worked out once for all the points of a symbol.
class Turning {
public:
    // Built once for each symbol and then called for each of its points, which are given with x to
    // the right and y towards the bow. Turned by 90 degrees, (0, 9) lands 9 pixels to the right of
    // the centre.
    Turning(double radians, int cx, int cy)
        : zero_(radians == 0.0), s_(zero_ ? 0.0 : std::sin(radians)), c_(zero_ ? 1.0 : std::cos(radians)), cx_(cx),
          cy_(cy)
    {
    }
    POINT operator()(double x, double y) const
    {
        // An unturned symbol skips the products and only rounds and shifts.
        if (zero_)
            return {cx_ + static_cast<std::int32_t>(std::lround(x)), cy_ - static_cast<std::int32_t>(std::lround(y))};
        const double tx = x * c_ + y * s_;
        const double ty = -x * s_ + y * c_;
        return {cx_ + static_cast<std::int32_t>(std::lround(tx)), cy_ - static_cast<std::int32_t>(std::lround(ty))};
    }

private:
    // Declared before s_ and c_ because their initialisers read it, and members are initialised in
    // the order of declaration.
    bool zero_;
    double s_, c_;
    int cx_, cy_;
};

// The velocity of a moving point is known when its speed is known and either zero or with a
// course.
bool HasVelocity(double sogMps, double cog)
{
    // A negative speed or course stands for "not available". A stopped point needs no course,
    // since its velocity is zero whichever way it points.
    return sogMps >= 0.0 && (sogMps == 0.0 || cog >= 0.0);
}

}  // namespace

// The order matters: the settings are loaded before SetDisplayMode, which builds the drawing style
// from them, and the dictionary gets its path before it is loaded.
CAis::CAis(std::string dictionaryPath)
{
    own.Reset();
    ResetSafetyMessage(14);
    // LoadSettings itself writes safetyMessage.reserved from the file, and the condition is
    // evaluated first, so the value kept is the one just read. Without a file it becomes true.
    safetyMessage.reserved = LoadSettings() ? safetyMessage.reserved : true;
    // Brushes and pens in the program's mode: a list made at night never draws in day colours.
    SetDisplayMode(CurrentDisplayMode);
    if (!dictionaryPath.empty())
        dictionary.SetPath(std::move(dictionaryPath));
    dictionary.Load();
}

CAis::~CAis()
{
    static_cast<void>(dictionary.SaveIfChanged());  // a failure is said by the save itself
}

double CAis::Now() const
{
    // Ages, trail times and report intervals are differences between values from here, so all of
    // them must come from the same clock.
    return m_clock ? m_clock() : GetLocalSeconds();
}

// The values are read by position and not by name, so the order must match SaveSettings exactly: a
// field added, dropped or moved in one must be changed the same way in the other. When the file
// cannot be opened, only the report MMSI is set and the other settings stay as they were.
bool CAis::LoadSettings()
{
    CConfigFile file;
    AisSettingsDef& s = settings;
    if (!file.OpenForRead(kSettingsName)) {
        s.reportMmsi = kDefaultReportMmsi;
        return false;
    }
    s.reserved1 = file.ReadInt(15);
    s.timeOut = file.ReadInt(300);
    s.targetsShown = file.ReadBool(true);
    s.reserved2 = file.ReadBool(true);
    s.labelName = file.ReadBool(false);
    s.labelRangeBearing = file.ReadBool(false);
    s.labelCpa = file.ReadBool(false);
    s.labelHeading = file.ReadBool(false);
    s.labelDestination = file.ReadBool(false);
    s.labelPosition = file.ReadBool(false);
    s.labelCountry = file.ReadBool(false);
    s.showClassA = file.ReadBool(true);
    s.showClassB = file.ReadBool(true);
    s.showBaseStations = file.ReadBool(false);
    s.showAidsToNavigation = file.ReadBool(false);
    s.showAircraft = file.ReadBool(false);
    s.hullOutline = file.ReadBool(false);
    s.headingLine = file.ReadBool(false);
    s.turnIndicator = file.ReadBool(false);
    s.showPredictor = file.ReadBool(false);
    s.predictorLength = file.ReadInt(15);
    s.predictorInterval = file.ReadInt(1);
    s.predictorTicks = file.ReadBool(false);
    s.largeSymbols = file.ReadBool(false);
    s.rangeFilter = file.ReadBool(false);
    s.rangeFilterDistance = file.ReadInt(0);
    s.ownMmsi = file.ReadUInt(0);
    s.personsOnBoard = file.ReadUInt(0);
    s.reportInterval = file.ReadShort(0);
    s.reportOn = file.ReadBool(false);
    s.reserved3 = file.ReadBool(false);
    safetyMessage.reserved = s.reserved3;
    s.labelPersonsOnBoard = file.ReadBool(false);
    // From here the fallback handed over is the value the setting already holds, not a fixed
    // number.
    s.reportMessageKind = file.ReadShort(s.reportMessageKind);
    s.reportChannel = file.ReadShort(s.reportChannel);
    s.reportDac = file.ReadShort(s.reportDac);
    s.reportFid = file.ReadShort(s.reportFid);
    s.reportMmsi = file.ReadUInt(s.reportMmsi);
    s.showSlowTargets = file.ReadBool(false);
    s.labels = file.ReadBool(false);
    s.labelSelectedOnly = file.ReadBool(false);
    static constexpr std::uint32_t kSlotDefaults[9] = {0x00FF00, 0x00FFFF, 0x00FFFF, 0xFF0000, 0xFFFF00,
                                                       0x0000FF, 0x808080, 0x008080, 0xFF00FF};
    // Slots 1 to 9 are stored. Slot 0, which ColourSlot gives for a state it does not know, is
    // neither read nor written.
    for (int i = 0; i < 9; ++i)
        s.slotColours[i + 1] = file.ReadUInt(kSlotDefaults[i]);
    s.headingLinePen = file.ReadPen(tagPen{0, 2, 0xFF0000, -2});
    s.predictorPen = file.ReadPen(tagPen{1, 1, 0x808000, -2});
    LoadTrailSettings(file, s.trail);
    s.colourByShipType = file.ReadBool(false);
    static constexpr std::uint32_t kTypeDefaults[8] = {0xCCFFCC, 0xFFFF00, 0x0000FF, 0xFF00FF,
                                                       0x00FFFF, 0x008080, 0x808080, 0xFF0000};
    for (int i = 0; i < 8; ++i)
        s.shipTypeColours[i] = file.ReadUInt(kTypeDefaults[i]);
    s.labelCrossing = file.ReadBool(false);

    // DAC, FID and MMSI are reset as a set: a FID of 17 also puts the MMSI back to its default,
    // while DAC 1 with FID 40 is left alone.
    if (s.reportDac == 0 || (s.reportFid != 16 && s.reportFid != 40)) {
        s.reportDac = 1;
        s.reportFid = 16;
        s.reportMmsi = kDefaultReportMmsi;
    }
    // Both limits are allowed: 60 and 3600 stay, 59 and 3601 become 300. RemoveTimedOutTargets
    // compares this with ages in seconds.
    if (s.timeOut < 60 || s.timeOut > 3600)
        s.timeOut = 300;
    if (s.reportMessageKind != 12 && s.reportMessageKind != 14)
        s.reportMessageKind = 14;
    return true;
}

// Writes the fields in the order LoadSettings reads them. The result is false when the file cannot
// be opened, and otherwise whatever Close reports.
bool CAis::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    const AisSettingsDef& s = settings;
    file.WriteInt("Reserved", s.reserved1);
    file.WriteInt("Time Out", s.timeOut);
    file.WriteBool("Show Targets", s.targetsShown);
    file.WriteBool("Reserved", s.reserved2);
    file.WriteBool("Label Name", s.labelName);
    file.WriteBool("Label Range Bearing", s.labelRangeBearing);
    file.WriteBool("Label CPA", s.labelCpa);
    file.WriteBool("Label Heading", s.labelHeading);
    file.WriteBool("Label Destination", s.labelDestination);
    file.WriteBool("Label Position", s.labelPosition);
    file.WriteBool("Label Country", s.labelCountry);
    file.WriteBool("Show Class A", s.showClassA);
    file.WriteBool("Show Class B", s.showClassB);
    file.WriteBool("Show Base Stations", s.showBaseStations);
    file.WriteBool("Show AtoN", s.showAidsToNavigation);
    file.WriteBool("Show Aircraft", s.showAircraft);
    file.WriteBool("Hull Outline", s.hullOutline);
    file.WriteBool("Heading Line", s.headingLine);
    file.WriteBool("Turn Indicator", s.turnIndicator);
    file.WriteBool("Show Predictor", s.showPredictor);
    file.WriteInt("Predictor Length", s.predictorLength);
    file.WriteInt("Predictor Interval", s.predictorInterval);
    file.WriteBool("Predictor Ticks", s.predictorTicks);
    file.WriteBool("Large Symbols", s.largeSymbols);
    file.WriteBool("Range Filter", s.rangeFilter);
    file.WriteInt("Range Filter Distance", s.rangeFilterDistance);
    file.WriteUInt("Own MMSI", s.ownMmsi);
    file.WriteUInt("Persons On Board", s.personsOnBoard);
    file.WriteShort("Report Interval", s.reportInterval);
    file.WriteBool("Report On", s.reportOn);
    file.WriteBool("Reserved", s.reserved3);
    file.WriteBool("Label POB", s.labelPersonsOnBoard);
    file.WriteShort("Report Message", s.reportMessageKind);
    file.WriteShort("Report Channel", s.reportChannel);
    file.WriteShort("Report DAC", s.reportDac);
    file.WriteShort("Report FID", s.reportFid);
    file.WriteUInt("Report MMSI", s.reportMmsi);
    file.WriteBool("Show Slow Targets", s.showSlowTargets);
    file.WriteBool("Labels", s.labels);
    file.WriteBool("Label Selected Only", s.labelSelectedOnly);
    for (int i = 1; i < 10; ++i)
        file.WriteUInt("Colour " + std::to_string(i), s.slotColours[i]);
    file.WritePen("Heading Line Pen", s.headingLinePen);
    file.WritePen("Predictor Pen", s.predictorPen);
    SaveTrailSettings(file, s.trail);
    file.WriteBool("Colour By Ship Type", s.colourByShipType);
    for (int i = 0; i < 8; ++i)
        file.WriteUInt("Ship Type Colour " + std::to_string(i), s.shipTypeColours[i]);
    file.WriteBool("Label Crossing", s.labelCrossing);
    return file.Close();
}

// A string_view must not be built from a null pointer, so null is answered here with -1, the same
// result as for a line that yields no message.
int CAis::DecodeSentence(const char* sentence, CAisTarget* result, int port)
{
    return sentence ? DecodeSentence(std::string_view(sentence), result, port) : -1;
}

// Returns the message type, or -1 when the line completes no usable message. A type the reader
// does not know is returned without touching the list. The result, when given, is filled only if
// Apply gets as far as a target.
int CAis::DecodeSentence(std::string_view line, CAisTarget* result, int port)
{
    AisMessage message;
    bool ownShip = false;
    const AisReadResult read = m_reader.Read(line, port, message, ownShip);
    // Any sentence the reader finds valid counts as a sign of life, even a fragment or one whose
    // message is then rejected.
    if (m_reader.LastSentenceValid()) {
        lastSentence = Now();
        noData = false;
    }
    switch (read) {
    case AisReadResult::NotAis:
    case AisReadResult::Fragment:
        return -1;
    case AisReadResult::Rejected:
        // One of two counters goes up: messages when the sentence was sound but its content was
        // not, sentences when the sentence itself failed.
        ++(m_reader.LastSentenceValid() ? rejectedMessages : rejectedSentences);
        return -1;
    case AisReadResult::Unknown:
        return message.type;
    case AisReadResult::Decoded:
        break;
    }
    return Apply(message, ownShip, line, result);
}

// Gives the record that a message is to fill: the own ship's, a known station's or a new one. The
// result is null when the list is full and the station cannot be taken, so the caller must check
// it. Only a newly added station sets created.
CAisTarget* CAis::TargetFor(std::int32_t mmsi, bool ownShip, bool& created)
{
    created = false;
    if (ownShip) {
        own.Reset();
        own.SetMmsi(mmsi);
        settings.ownMmsi = static_cast<std::uint32_t>(mmsi);
        // While this is set, SetOwnShip leaves the own record alone. The own ship is held outside
        // m_targets and m_byMmsi, so FindTarget does not find it through this path.
        ownReportPresent = true;
        own.timedOut = 0;
        own.lastReport = Now();
        return &own;
    }
    const auto found = m_byMmsi.find(mmsi);
    if (found != m_byMmsi.end())
        return found->second;
    // The pass walks the whole list, so when the list is full it runs only after enough unknown
    // stations have called since the last one. This keeps a flood of new MMSIs from costing a full
    // pass for each message.
    if (m_targets.size() >= static_cast<std::size_t>(kTargetBound) && m_newSincePass >= kTargetsLetGoAtTheBound)
        LetGoAtTheBound();
    // Held at the threshold, so the count cannot overflow however long the list stays below its
    // bound.
    m_newSincePass = std::min(m_newSincePass + 1, kTargetsLetGoAtTheBound);
    // Checked again because the pass may not have run, or may have found nobody to let go. The
    // counter counts refusals, so one station refused twice adds two.
    if (m_targets.size() >= static_cast<std::size_t>(kTargetBound)) {
        ++m_stationsNotTaken;
        return nullptr;
    }
    auto target = std::make_unique<CAisTarget>();
    target->SetMmsi(mmsi);
    // The target lives on the heap, so this pointer, also kept in m_byMmsi, stays good when the
    // vector grows or shifts. It ends when RemoveMarked drops the target.
    CAisTarget* raw = target.get();
    m_targets.push_back(std::move(target));
    m_byMmsi.emplace(mmsi, raw);
    created = true;
    return raw;
}

// Handles one decoded message and returns its type, or -1 when it is refused. Safety messages and
// persons-on-board reports are dealt with first because they must not create a target. The second
// switch fills the fields, and the steps after it derive age, trail, predictor and display state
// from them. CPA is not worked out here.
int CAis::Apply(const AisMessage& m, bool ownShip, std::string_view sentence, CAisTarget* result)
{
    const double now = Now();
    switch (m.type) {
    case 12:
    case 14:
        ApplySafetyMessage(m, sentence);
        return m.type;
    case 6:
        if (m.personsOnBoard >= 0) {
            CAisTarget* sender = nullptr;
            // The count is stored only for a station already in the list. A negative count means
            // the message carried none.
            if (FindTarget(static_cast<std::int32_t>(m.mmsi), &sender))
                sender->personsOnBoard = m.personsOnBoard;
        }
        return m.type;
    case 1: case 2: case 3: case 4: case 5: case 9: case 18: case 19: case 21: case 24:
        break;
    default:
        return m.type;
    }
    // MMSI 0 is no station: a message that claims it is broken or a test transmission.
    if (m.mmsi == 0 || m.mmsi > 999999999u) {
        ++rejectedMessages;
        return -1;
    }
    bool created = false;
    // The check above limits the MMSI to nine digits, so it fits a signed 32-bit number.
    CAisTarget* const kept = TargetFor(static_cast<std::int32_t>(m.mmsi), ownShip, created);
    if (!kept)
        return -1;
    CAisTarget& t = *kept;

    const bool positionReport = m.type <= 4 || m.type == 9 || m.type == 18 || m.type == 19 || m.type == 21;
    if (m.type <= 4 || m.type == 18 || m.type == 19)
        ++t.reports;
    // Types 5 and 24 carry static data, so the target keeps the class it already had.
    if (m.type != 5 && m.type != 24)
        t.SetClass(GetAisClassLetter(m.type));

    double latitude = 0.0, longitude = 0.0, value = 0.0;
    auto applyPosition = [&]() {
        const bool available = GetAisPositionDegrees(m, latitude, longitude);
        t.SetPosition(available, latitude, longitude);
    };
    // Values that are not available are stored as -1, which HasVelocity, BuildPredictor and the
    // outline code test for by sign.
    auto applyMotion = [&](bool withHeading) {
        t.SetSog(GetAisSpeedKnots(m, value) ? value : -1.0, now);
        t.SetCog(GetAisCourseDegrees(m, value) ? value : -1.0);
        if (withHeading)
            t.SetHeading(GetAisHeadingDegrees(m, value) ? value : -1.0);
    };
    auto cleanName = [](const std::string& text) { return ReplaceAll(text, ",", " "); };

    switch (m.type) {
    case 1:
    case 2:
    case 3:
        t.SetStatus(m.status);
        {
            const bool turnAvailable = GetAisRateOfTurn(m, value);
            t.SetRateOfTurn(turnAvailable, value);
        }
        t.SetAccuracy(m.accuracy);
        applyPosition();
        applyMotion(true);
        dictionary.Lookup(&t);
        break;
    case 18:
        t.SetAccuracy(m.accuracy);
        applyPosition();
        applyMotion(true);
        dictionary.Lookup(&t);
        break;
    case 19:
        t.SetAccuracy(m.accuracy);
        applyPosition();
        applyMotion(true);
        // The lookup comes before the assignments so that the name, type and dimensions sent in
        // this message win over anything it filled in.
        dictionary.Lookup(&t);
        t.name = cleanName(m.shipname);
        t.SetShipType(m.shiptype);
        t.SetDimensions(m.toBow, m.toStern, m.toPort, m.toStarboard);
        t.SetEpfd(m.epfd);
        break;
    case 4:
        t.SetAccuracy(m.accuracy);
        applyPosition();
        t.SetEpfd(m.epfd);
        t.name = "Base Station";
        break;
    case 5:
        t.SetImo(static_cast<std::int32_t>(m.imo));
        t.callSign = m.callsign;
        t.name = cleanName(m.shipname);
        t.SetShipType(m.shiptype);
        t.SetDimensions(m.toBow, m.toStern, m.toPort, m.toStarboard);
        t.SetEpfd(m.epfd);
        t.SetEta(m.etaMonth, m.etaDay, m.etaHour, m.etaMinute);
        // Draught is sent in tenths of a metre: 85 becomes 8.5.
        t.SetDraught(m.draught / 10.0);
        // "A,B" becomes "A - B" here, while in a name the comma turns into a plain space.
        t.destination = ReplaceAll(m.destination, ",", " - ");
        // The own ship's data is kept out of the dictionary.
        if (!ownShip)
            dictionary.Update(&t);
        break;
    case 9:
        t.SetAltitude(m.altitude);
        t.SetAccuracy(m.accuracy);
        applyPosition();
        applyMotion(false);
        t.name = "Search && Rescue Aircraft";
        break;
    case 21:
        t.SetAidType(m.aidType);
        t.name = cleanName(m.shipname);
        t.SetAccuracy(m.accuracy);
        applyPosition();
        t.SetDimensions(m.toBow, m.toStern, m.toPort, m.toStarboard);
        t.SetEpfd(m.epfd);
        t.offPosition = m.offPosition;
        break;
    case 24:
        // Type 24 arrives in two parts: part 0 has only the name, the other the ship type, call
        // sign and dimensions. Each leaves the other's fields as they were.
        if (m.partno == 0) {
            t.name = cleanName(m.shipname);
        } else {
            t.SetShipType(m.shiptype);
            t.callSign = m.callsign;
            // For an auxiliary craft the same bits hold the mother ship's MMSI in place of
            // dimensions, so reading them as a size would give nonsense.
            if (m.mothershipMmsi == 0)
                t.SetDimensions(m.toBow, m.toStern, m.toPort, m.toStarboard);
        }
        if (!ownShip)
            dictionary.Update(&t);
        break;
    default:
        break;
    }

    // Only a report of the position type renews the age and clears the timed-out mark, so static
    // data alone does not keep a silent station in the list.
    if (positionReport) {
        t.lastReport = now;
        t.timedOut = 0;
    } else if (created) {
        t.lastReport = now;  // heard only through static data: dropped by the next ageing pass
    }
    // Base stations and aids to navigation are left out, so they gather no trail.
    const bool moving = m.type <= 3 || m.type == 9 || m.type == 18 || m.type == 19;
    if (moving && settings.trail.enable && t.HasPosition())
        t.trail.AddPoint(t.position.x, t.position.y, settings.trail.maxSize, t.lastTrailPoint);
    if (m.type <= 3 || m.type == 18 || m.type == 19)
        BuildPredictor(t);
    // Comes after the fields are filled, because the state depends on class, speed and the moored
    // flag. The caller's copy is taken last so that it includes everything derived.
    RefreshDisplayState(t);
    if (result)
        *result = t;
    return m.type;
}

// Clears the message and stamps it with the present local time. The source MMSI, the raw sentence
// and the reserved flag are not touched, so ApplySafetyMessage must set the first two itself.
void CAis::ResetSafetyMessage(std::int16_t type)
{
    safetyMessage.isNew = false;
    safetyMessage.destinationMmsi = 0;
    int year = 0;
    // The call also fills in the year, so day and year come from the same reading.
    safetyMessage.dayOfYear = GetLocalDayOfYear(&year);
    safetyMessage.year = year;
    safetyMessage.secondsOfDay = GetLocalSecondsOfDay();
    safetyMessage.messageType = type;
    safetyMessage.text.clear();
}

void CAis::ApplySafetyMessage(const AisMessage& m, std::string_view sentence)
{
    if (m.type == 12) {
        // A retransmission (sequence number not 0) keeps the first reception's time.
        if (m.seqno == 0)
            ResetSafetyMessage(12);
        safetyMessage.destinationMmsi = static_cast<std::int32_t>(m.destMmsi);
    } else {
        // A broadcast has no addressee, and the reset leaves the destination at 0.
        ResetSafetyMessage(14);
    }
    safetyMessage.sourceMmsi = static_cast<std::int32_t>(m.mmsi);
    safetyMessage.text = m.text;
    // Copied because the view refers to the caller's text, which need not outlive the call.
    safetyMessage.sentence = std::string(sentence);
    safetyMessage.isNew = true;
}

// Null for an index outside the list. Indexes shift down when targets ahead are removed, so keep
// the MMSI and not the index across a removal.
CAisTarget* CAis::GetTarget(int n)
{
    return n >= 0 && n < GetCount() ? m_targets[static_cast<std::size_t>(n)].get() : nullptr;
}

const CAisTarget* CAis::GetTarget(int n) const
{
    return n >= 0 && n < GetCount() ? m_targets[static_cast<std::size_t>(n)].get() : nullptr;
}

// Selects target n and clears the others, so an index outside the list, such as -1, clears the
// selection. The result tells whether any target changed and so whether a redraw is needed.
bool CAis::SelectTarget(int n)
{
    bool changed = false;
    for (int i = 0; i < GetCount(); ++i) {
        CAisTarget& t = *m_targets[static_cast<std::size_t>(i)];
        const bool select = i == n;
        if (select && !t.selected) {
            t.selected = true;
            RefreshDisplayState(t);
            changed = true;
        } else if (!select && (t.selected || t.displayState == 3)) {
            t.selected = false;
            RefreshDisplayState(t);
            changed = true;
        }
    }
    return changed;
}

int CAis::GetSelectedIndex() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_targets[static_cast<std::size_t>(i)]->selected)
            return i;
    return -1;
}

// With nothing selected the index is -1, which GetTarget answers with null.
CAisTarget* CAis::GetSelectedTarget()
{
    return GetTarget(GetSelectedIndex());
}

// Serves also as a plain test for presence, since out may be null. When the station is unknown,
// out is left as it was.
bool CAis::FindTarget(std::int32_t mmsi, CAisTarget** out)
{
    const auto found = m_byMmsi.find(mmsi);
    if (found == m_byMmsi.end())
        return false;
    if (out)
        *out = found->second;
    return true;
}

// The own ship is not shown as a target whatever its class. Otherwise the class's own switch
// decides, and a target in the slow state also needs showSlowTargets.
bool CAis::IsTargetTypeShown(const CAisTarget* t) const
{
    if (IsOwnMmsi(t->MMSI))
        return false;
    bool shown = false;
    switch (t->classLetter) {
    case 'A': shown = settings.showClassA; break;
    case 'B': shown = settings.showClassB; break;
    case 'N': shown = settings.showAidsToNavigation; break;
    case 'S': shown = settings.showAircraft; break;
    case 'X': shown = settings.showBaseStations; break;
    default: return false;
    }
    return shown && (t->displayState != 4 || settings.showSlowTargets);
}

// The class gives the base state, and only classes A and B go on to the special ones. Selected
// outranks slow, and slow outranks hazardous, so a hazardous target that is barely moving shows as
// slow. Call this after any change to class, speed, selection, moored or hazardous.
void CAis::RefreshDisplayState(CAisTarget& t) const
{
    int state = 0;
    switch (t.classLetter) {
    case 'A': state = 1; break;
    case 'B': state = 2; break;
    case 'X': state = 7; break;
    case 'S': state = 8; break;
    case 'N': state = 9; break;
    default: break;
    }
    if (state == 1 || state == 2) {
        // At 0.3 knots a moored vessel is slow and one that is not moored is not. An unavailable
        // speed, stored as -1, does not count as slow.
        const bool slow = t.SOG >= 0.0 && (t.moored ? t.SOG < 0.5 : t.SOG < 0.2);
        if (t.selected)
            state = 3;
        else if (slow)
            state = 4;
        else if (t.hazardous && !t.moored)
            state = 6;
    }
    t.displayState = state;
    t.SetClass(t.classLetter);
}

// Removes at most the given number of targets in one call, so a large clear-out can be spread over
// several. The result is true when a target or the own ship's report went, and m_timedOutLeft
// tells that marked targets remain.
bool CAis::RemoveTimedOutTargets(int most)
{
    static_cast<void>(dictionary.SaveIfChanged());  // a failure is said by the save itself
    const double now = Now();
    const double timeOut = settings.timeOut;
    bool changed = false;
    m_timedOutLeft = false;
    if (!m_targets.empty() && timeOut >= 1.0) {
        // Marking comes first and covers the whole list. A target left over by the limit stays
        // marked and goes in a later pass, unless a new position report clears the mark. The
        // absolute value also times out targets whose last report lies far ahead of a clock that
        // was set back.
        for (auto& t : m_targets)
            if (!t->timedOut && std::fabs(now - t->lastReport) > timeOut)
                t->timedOut = 1;
        const std::size_t before = m_targets.size();
        int leaving = 0;
        RemoveMarked([&](const CAisTarget& t) {
            if (!t.timedOut)
                return false;
            if (leaving >= most) {
                m_timedOutLeft = true;
                return false;
            }
            ++leaving;
            return true;
        });
        changed = m_targets.size() != before;
    }
    // Only the flag falls. The own record keeps its values, and SetOwnShip may write to it again.
    if (ownReportPresent && (own.timedOut || std::fabs(now - own.lastReport) > timeOut)) {
        ownReportPresent = false;
        changed = true;
    }
    return changed;
}

// Removes the targets the test accepts, keeping the others in order. Each one is called in list
// order and tested once, so a test may count as it goes, as the ageing pass does. Pointers to
// removed targets are dead afterwards.
void CAis::RemoveMarked(const std::function<bool(const CAisTarget&)>& marked)
{
    // remove_if reads each target at its own place before anything is moved over it.
    const auto* const head = m_targets.data();
    // With the sweep due to go on at index 10, removing targets 3 and 12 moves it to 9, which is
    // the same target as before. Without this the sweep would skip one.
    int goneBeforeSweep = 0;
    const auto gone = std::remove_if(m_targets.begin(), m_targets.end(), [&](const auto& t) {
        if (!marked(*t))
            return false;
        if (&t - head < m_sweepNext)
            ++goneBeforeSweep;
        // Index and departure list are updated while the target still exists, since both need its
        // MMSI.
        m_byMmsi.erase(t->MMSI);
        m_departures.push_back(t->MMSI);
        return true;
    });
    m_targets.erase(gone, m_targets.end());
    m_sweepNext -= goneBeforeSweep;
    // Nobody takes them (a list without panes): the oldest are forgotten, so that they cannot
    // grow without end either.
    if (m_departures.size() > static_cast<std::size_t>(kTargetBound))
        m_departures.erase(m_departures.begin(), m_departures.begin() + static_cast<std::ptrdiff_t>(kTargetBound / 2));
}

// Makes room by dropping the stations heard longest ago. Selected targets and those inside a
// watched boundary are spared, whatever their age.
void CAis::LetGoAtTheBound()
{
    // Restarted even if nothing can go, so that a list full of spared targets is not walked again
    // for every new station.
    m_newSincePass = 0;
    m_stationsExamined += m_targets.size();
    // By the time last heard, and among stations heard at the same time by the order first
    // heard.
    std::vector<std::pair<double, std::size_t>> candidates;
    candidates.reserve(m_targets.size());
    for (std::size_t n = 0; n < m_targets.size(); ++n)
        if (const CAisTarget& t = *m_targets[n]; !t.selected && t.insideBoundaries.empty())
            candidates.emplace_back(t.lastReport, n);
    if (candidates.empty())
        return;  // every station is chosen or watched: the list holds them all
    const std::size_t count = std::min(candidates.size(), static_cast<std::size_t>(kTargetsLetGoAtTheBound));
    // Only the group of oldest is wanted, not its order, so a partial sort is enough. There is at
    // least one candidate here, which keeps count - 1 from wrapping round.
    std::nth_element(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count - 1), candidates.end());
    // Collected before anything is removed, because removal shifts the indexes held in the
    // candidates.
    std::unordered_set<const CAisTarget*> leaving;
    for (std::size_t i = 0; i < count; ++i)
        leaving.insert(m_targets[candidates[i].second].get());
    RemoveMarked([&leaving](const CAisTarget& t) { return leaving.count(&t) != 0; });
    m_boundReached = true;
}

// The swap hands the list over and empties it in one step, so a departure is given out once.
std::vector<std::int32_t> CAis::TakeDepartures()
{
    std::vector<std::int32_t> departed;
    departed.swap(m_departures);
    return departed;
}

// Each notice is handed out once: its taken flag is set here, and later calls leave it out even
// while the condition lasts.
std::vector<std::string_view> CAis::TakeBoundNotices()
{
    std::vector<std::string_view> notices;
    if (m_boundReached && !m_boundNoticeTaken) {
        m_boundNoticeTaken = true;
        notices.push_back(kBoundNotice);
    }
    if (m_stationsNotTaken != 0 && !m_notTakenNoticeTaken) {
        m_notTakenNoticeTaken = true;
        notices.push_back(kNotTakenNotice);
    }
    return notices;
}

// Takes latitude and longitude in radians, speed in knots and course in degrees, with a negative
// speed for unknown. Ignored while the own ship's AIS report is present, so the two sources do not
// overwrite each other.
void CAis::SetOwnShip(double latitude, double longitude, double sog, double cog)
{
    if (ownReportPresent)
        return;
    own.position = {longitude, latitude};
    own.SOG = sog;
    if (sog >= 0.0) {
        // The length in metres of one minute of latitude at this place, pi / 10800 being a minute
        // in radians. A meridian radius of 6367 km gives about 1852 m, so 10 knots come to some
        // 5.14 m/s.
        const double minute = GlobalSpheroid().GetMeridianRadius(std::sin(latitude)) * kPi / 10800.0;
        own.sogMetresPerSecond = sog * minute / 3600.0;
    } else {
        own.sogMetresPerSecond = -1.0;
    }
    own.SetCog(cog);
}

void CAis::UpdateAllCpa(double latitude, double longitude)
{
    UpdateCpaFrom(0, GetCount(), latitude, longitude);
}

// Updates one slice and returns the index where the next begins. With 25 targets and a count of
// 10, successive calls return 10, 20 and 25. Negative arguments count as 0, and the computation
// counter goes up only when a slice reaches the end of the list.
int CAis::UpdateCpaFrom(int first, int count, double latitude, double longitude)
{
    const int end = std::min(GetCount(), std::max(first, 0) + std::max(count, 0));
    for (int n = std::max(first, 0); n < end; ++n)
        UpdateTargetCpa(m_targets[static_cast<std::size_t>(n)].get(), latitude, longitude);
    if (end >= GetCount())
        ++m_cpaComputations;
    return end;
}

// Continues from m_sweepNext and returns true once the end is reached. It does not wrap round: at
// the end, further calls update nothing until m_sweepNext is set back or targets are added.
bool CAis::ContinueCpaSweep(int count, double latitude, double longitude)
{
    m_sweepNext = UpdateCpaFrom(m_sweepNext, count, latitude, longitude);
    return m_sweepNext >= GetCount();
}

namespace {

// The distance becomes the largest double, so that an unknown approach cannot pass for a close
// one. Test cpaValid before using the time, which is left at 0.
void ClearCpa(CAisTarget& t)
{
    t.cpaValid = false;
    t.TCPA = 0.0;
    t.CPA = DBL_MAX;
    t.tcpaText.clear();
    t.cpaText.clear();
}

void ClearCrossing(CAisTarget& t)
{
    t.crossingRange = DBL_MAX;
    t.crossingTime = DBL_MAX;
    t.crossingRangeText.clear();
    t.crossingTimeText.clear();
}

// Where the target crosses the own course line, by the triangle own ship, target, crossing
// point (law of sines). Angles in degrees, range in metres, speeds in knots (> 0).
void ComputeCrossing(CAisTarget& t, double range, double bearingDeg, double ownCog, double ownSog)
{
    // Cleared first, so that each early return below leaves no figures from an earlier fix.
    ClearCrossing(t);
    const double targetSog = t.SOG;
    if (!(ownSog > 0.0 && targetSog > 0.0 && ownCog >= 0.0 && t.COG >= 0.0))
        return;
    double a = 0.0, b = 0.0;
    int s = 0, s2 = 0;
    // a is the angle at the own ship between its course and the target. b, on the next line, is
    // the angle at the target between its course and the way back to the own ship.
    AngleAndSide(ownCog, bearingDeg, a, s);
    AngleAndSide(t.COG, Wrap360(bearingDeg + 180.0), b, s2);
    double x = DBL_MAX, time = DBL_MAX;
    if (s != s2) {
        // The two course lines meet only when the angles at the ship and the target leave a
        // third angle inside the triangle; parallel or diverging lines never cross.
        const double third = std::sin((180.0 - a - b) * kPi / 180.0);
        // A third angle close to zero means almost parallel courses, and dividing by its sine
        // would throw the crossing point out to absurd distances.
        if (!(a + b < 180.0) || third < 1e-9)
            return;
        // Law of sines: ro is the own ship's run to the crossing point and rt the target's. With
        // range 1000 m and both angles 45 degrees, k is 1000 and each run 707 m.
        const double k = range / third;
        const double ro = k * std::sin(b * kPi / 180.0);
        const double rt = k * std::sin(a * kPi / 180.0);
        // How far ahead of the own ship the target crosses. In the same example, at 5 knots
        // against the target's 10, the own ship covers 354 m meanwhile, so x is about 354 m and
        // the time 137 s. A negative x means the own ship passes the crossing point first, and the
        // time is then the own ship's.
        x = ro - rt * ownSog / targetSog;
        time = x > 0.0 ? rt / (targetSog * kKnotsToMetresPerSecond) : ro / (ownSog * kKnotsToMetresPerSecond);
    } else if (s == 0 && a == 0.0 && b == 0.0) {
        // Head on: the ships meet on the line between them, each having run its share of the
        // range at its own speed.
        x = 0.0;
        time = range / ((ownSog + targetSog) * kKnotsToMetresPerSecond);
    } else if (s == 0 && a == 0.0 && b == 180.0 && ownSog > targetSog) {
        x = 0.0;  // overtaking the target ahead on the same line
        time = range / ((ownSog - targetSog) * kKnotsToMetresPerSecond);
    } else if (s == 0 && a == 180.0 && b == 0.0 && targetSog > ownSog) {
        x = 0.0;  // overtaken by the target astern on the same line
        time = range / ((targetSog - ownSog) * kKnotsToMetresPerSecond);
    } else {
        // Both course lines run to the same side, or the ships are on one line and not closing, so
        // the figures stay cleared.
        return;
    }
    t.crossingRange = x;
    t.crossingTime = time;
    t.crossingRangeText = Format("%.2lfNm", x / kMetresPerNauticalMile);
    t.crossingTimeText = Format("%.1lf Mins", time / 60.0);
}

}  // namespace

// Works on the list's own target, found by MMSI, and then copies it back if the caller passed a
// separate copy. Returns false when there is no such target in the list. The own position is in
// radians.
bool CAis::UpdateTargetCpa(CAisTarget* decoded, double latitude, double longitude)
{
    CAisTarget* t = nullptr;
    if (!decoded || !FindTarget(decoded->MMSI, &t))
        return false;
    // An own position of exactly 0, 0 is taken as none, and the figures already held are then left
    // as they are.
    if (latitude != 0.0 || longitude != 0.0) {
        double range = 0.0, bearing = 0.0;
        if (t->HasPosition() &&
            spheroid.GetGreatCircleCourse(latitude, longitude, t->position.y, t->position.x, &range, &bearing, nullptr)) {
            t->range = range;
            t->bearing = bearing;
            t->rangeText = Format("%.2lfNm", range / kMetresPerNauticalMile);
            t->bearingText = Format("%6.2lf\xB0", bearing * 180.0 / kPi);

            // A flat plane with the own ship at the origin, x east and y north in metres. A target
            // at 1000 m bearing 90 degrees lies at (1000, 0).
            const MovingPointDef ownPoint{0.0, 0.0, own.sogMetresPerSecond, own.cogRadians};
            const MovingPointDef targetPoint{range * std::sin(bearing), range * std::cos(bearing),
                                             t->sogMetresPerSecond, t->cogRadians};
            double time = 0.0, distance = 0.0;
            // Without both velocities there is no approach to work out, and old figures must not
            // stay on show, so they are cleared.
            if (HasVelocity(own.sogMetresPerSecond, own.COG) && HasVelocity(t->sogMetresPerSecond, t->COG) &&
                GetClosestApproach(ownPoint, targetPoint, time, distance)) {
                t->cpaValid = true;
                t->TCPA = time;
                t->CPA = distance;
                t->tcpaText = Format("%.1lf Mins", time / 60.0);
                t->cpaText = Format("%.2lfNm", distance / kMetresPerNauticalMile);
            } else {
                ClearCpa(*t);
            }
            ComputeCrossing(*t, range, Wrap360(bearing * 180.0 / kPi), own.COG, own.SOG);
        } else {
            // DBL_MAX marks an unknown range. The range filter tests for it and does not hide such
            // a target.
            t->range = DBL_MAX;
            t->rangeText.clear();
            t->bearingText.clear();
            ClearCpa(*t);
            ClearCrossing(*t);
        }
        // The filter distance is in nautical miles, and a target exactly at it still counts as in
        // range. ApplyRangeFilter repeats this rule, so change both together.
        t->inRange = !(settings.rangeFilter && settings.rangeFilterDistance > 0 && t->range != DBL_MAX &&
                       t->range / kMetresPerNauticalMile > settings.rangeFilterDistance);
    }
    if (decoded != t)
        *decoded = *t;
    return true;
}

// Applies a changed filter at once from the ranges already held, with no need for a new fix.
void CAis::ApplyRangeFilter()
{
    for (auto& t : m_targets)
        t->inRange = !(settings.rangeFilter && settings.rangeFilterDistance > 0 && t->range != DBL_MAX &&
                       t->range / kMetresPerNauticalMile > settings.rangeFilterDistance);
}

// Builds the label from the parts that are switched on, one to a line, or returns an empty text
// when labels are off or the target is not among those to be labelled.
std::string CAis::GetTargetToolTip(const CAisTarget* t) const
{
    const AisSettingsDef& s = settings;
    if (!s.labels ||
        !(s.labelName || s.labelRangeBearing || s.labelCpa || s.labelCrossing || s.labelHeading ||
          s.labelDestination || s.labelPosition) ||
        (s.labelSelectedOnly && !t->selected))
        return {};
    std::vector<std::string> lines;
    if (s.labelName) {
        if (t->classLetter == 'X')
            lines.push_back("Base Station\n" + t->mmsiText);
        else
            lines.push_back(t->name.empty() ? t->mmsiText : t->name);
    }
    if (s.labelPosition) {
        lines.push_back(FormatAngle(t->position.y, ANGLE_LATITUDE, ANGLE_PREFERRED));
        lines.push_back(FormatAngle(t->position.x, ANGLE_LONGITUDE, ANGLE_PREFERRED));
    }
    // Whether there is a CPA or a crossing is not known either while the fix is lost.
    const bool lost = IsOwnFixLost();
    // Figures measured from the own ship would be stale without a fix, so they give way to the
    // not-available text. The target's own position, heading and destination are still shown as
    // reported.
    const auto figure = [lost](const std::string& text) { return lost ? std::string(kNotAvailableText) : text; };
    if (s.labelRangeBearing)
        lines.push_back(figure(t->rangeText) + "  " + figure(t->bearingText));
    // With a fix, the line is left out when there is no CPA. Without one it stays and shows both
    // figures as not available.
    if (s.labelCpa && (lost || (!t->tcpaText.empty() && !t->cpaText.empty())))
        lines.push_back(figure(t->tcpaText) + "  " + figure(t->cpaText));
    if (s.labelCrossing && (lost || t->crossingTime != DBL_MAX))
        lines.push_back("Xing: " + figure(t->crossingTimeText) + " Rng: " + figure(t->crossingRangeText));
    if (s.labelHeading) {
        if (!t->headingText.empty())
            lines.push_back("HDG: " + t->headingText);
        else if (!t->cogText.empty())
            lines.push_back("COG: " + t->cogText);
    }
    if (s.labelPersonsOnBoard && t->personsOnBoard > 0)
        lines.push_back("POB: " + std::to_string(t->personsOnBoard));
    if (s.labelDestination && !t->destination.empty())
        lines.push_back(t->destination);
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// Gives the closed outline in window pixels around (x, y), with p turning metres into pixels. The
// heading sets the direction and the course stands in for it. With neither, the result is empty
// and the caller has no outline to draw.
std::vector<POINT> CAis::BuildTargetOutline(int x, int y, const CAisTarget* t, double p) const
{
    double direction = t->heading >= 0.0 ? t->heading : t->COG;
    if (direction < 0.0)
        return {};
    const double radians = direction * kPi / 180.0;
    const Turning turn(radians, x, y);
    std::vector<POINT> points;
    // The true hull is used only when it is large enough to read. A ship of 100 by 20 m is 30 by 6
    // pixels at p = 0.3 and gets its hull, but 20 by 4 at p = 0.2 and gets the triangle.
    if (settings.hullOutline && (t->A + t->B) * p > 9.0 && (t->C + t->D) * p > 5.0) {
        for (const tagXY& v : BuildHullPolygon(t->A * p, t->B * p, t->C * p, t->D * p))
            points.push_back(turn(v.x, v.y));
        return points;
    }
    const double k = settings.largeSymbols ? 2.0 : 1.0;
    points.reserve(4);
    // The bow comes first, because BuildHeadingLine starts from the first point, and is repeated
    // last to close the shape.
    for (const tagXY& v : {tagXY{0, 9}, tagXY{5, -9}, tagXY{-5, -9}, tagXY{0, 9}})
        points.push_back(turn(v.x * k, v.y * k));
    return points;
}

// Without a reported length and beam the hull cannot be chosen at any scale, so the outline is
// then the same size at every zoom.
bool CAis::OutlineUsesScale(const CAisTarget* t) const
{
    return settings.hullOutline && t->A + t->B != 0 && t->C + t->D != 0;
}

// Expects the outline made by BuildTargetOutline for the same target. When it returns false, the
// three points are left untouched.
bool CAis::BuildHeadingLine(const std::vector<POINT>& outline, const CAisTarget* t, POINT& start, POINT& end,
                            POINT& tickEnd) const
{
    if (!settings.headingLine || t->heading < 0.0 || outline.empty())
        return false;
    start = outline.front();
    // Window y runs downwards, hence the minus sign: heading north, the line ends 18 pixels above
    // its start.
    end = {start.x + static_cast<std::int32_t>(std::lround(18.0 * t->headingSin)),
           start.y - static_cast<std::int32_t>(std::lround(18.0 * t->headingCos))};
    tickEnd = end;
    if (settings.turnIndicator && t->rateOfTurn != 0.0) {
        // An unavailable rate counts as a turn to starboard, as the symbol has always shown.
        const double side = t->rateOfTurn < 0.0 ? -1.0 : 1.0;
        // A 5 pixel tick at right angles to the line. Heading north, a starboard turn puts it to
        // the right and a port turn to the left.
        tickEnd = {end.x + static_cast<std::int32_t>(std::lround(5.0 * side * t->headingCos)),
                   end.y + static_cast<std::int32_t>(std::lround(5.0 * side * t->headingSin))};
    }
    return true;
}

namespace {

// Ship-type groups: other, 30s, 40s, 50s, 60s, 70s, 80s, then 20s and 90s together.
int ShipTypeGroup(std::int32_t shipType)
{
    // Type 70 gives group 5 and type 89 gives group 6. The result stays within 0 to 7, the size of
    // the tables it indexes.
    const int tens = shipType / 10;
    if (tens >= 3 && tens <= 8)
        return tens - 2;
    return tens == 2 || tens == 9 ? 7 : 0;
}

int ColourSlot(std::int32_t displayState)
{
    // Indexed by display state, giving the colour slot in the settings: selected (3) uses slot 1,
    // class A (1) slot 2, aids to navigation (9) slot 7. A state outside 0 to 9 falls back to slot
    // 0.
    static constexpr int kSlotOfState[10] = {0, 2, 3, 1, 4, 5, 6, 8, 9, 7};
    return kSlotOfState[displayState >= 0 && displayState <= 9 ? displayState : 0];
}

}  // namespace

std::uint32_t CAis::GetTargetColour(const CAisTarget* t) const
{
    return settings.colourByShipType ? settings.shipTypeColours[ShipTypeGroup(t->shipType)]
                                     : settings.slotColours[ColourSlot(t->displayState)];
}

std::uint32_t CAis::GetTargetBrushColour(const CAisTarget* t) const
{
    // Brushes come from the style made by SetDisplayMode and not from the settings, so a changed
    // colour reaches them only after SetDisplayMode runs again.
    return settings.colourByShipType ? m_style.shipTypeBrushes[ShipTypeGroup(t->shipType)]
                                     : m_style.slotBrushes[ColourSlot(t->displayState)];
}

bool CAis::BuildHullCross(int x, int y, const CAisTarget* t, POINT (&ends)[4]) const
{
    const double direction = t->heading >= 0.0 ? t->heading : t->COG;
    if (direction < 0.0)
        return false;
    const double radians = direction * kPi / 180.0;
    const Turning turn(radians, x, y);
    // The ends come in pairs: the first two along the hull, the last two across it. Each lies 5
    // pixels from the centre, whatever the symbol size.
    ends[0] = turn(0, 5);
    ends[1] = turn(0, -5);
    ends[2] = turn(-5, 0);
    ends[3] = turn(5, 0);
    return true;
}

bool CAis::HullCrossIsDark(const CAisTarget* t) const
{
    return t->displayState == 1 || t->displayState == 2 || t->displayState == 9;
}

void CAis::SetDisplayMode(int mode)
{
    m_style = MakeAisDrawingStyle(settings, mode);
}

// Fills the predicted track from the present position, course and speed, so it must run after
// those are set. The first point is the present position.
void CAis::BuildPredictor(CAisTarget& t) const
{
    t.predictorPoints.clear();
    t.predictorPoints.push_back(t.position);
    const int length = settings.predictorLength;
    const int interval = settings.predictorInterval;
    if (length > 0 && interval > 0) {
        std::vector<int> minutes;
        // Length 15 and interval 4 give 4, 8, 12 and then 15 minutes. The loop stops short of the
        // length, so interval 5 does not add 15 twice.
        for (int m = interval; m < length; m += interval)
            minutes.push_back(m);
        minutes.push_back(length);
        for (int m : minutes) {
            // Without a course or a speed above zero each point stays at the present position, so
            // the number of points does not change.
            tagXY point = t.position;
            if (t.COG >= 0.0 && t.sogMetresPerSecond > 0.0) {
                double lat = 0.0, lon = 0.0;
                if (GlobalSpheroid().GetGreatCirclePosition(t.position.y, t.position.x, t.sogMetresPerSecond * m * 60.0,
                                                            t.cogRadians, &lat, &lon))
                    point = {lon, lat};
            }
            t.predictorPoints.push_back(point);
        }
    }
    // The label goes 5 pixels to starboard of the course: right of the target when it heads north,
    // below it when it heads east. An unknown course counts as north.
    const double across = (t.COG >= 0.0 ? t.COG : 0.0) * kPi / 180.0 + kPi / 2.0;
    t.labelOffsetX = static_cast<std::int32_t>(std::lround(5.0 * std::sin(across)));
    t.labelOffsetY = static_cast<std::int32_t>(std::lround(-5.0 * std::cos(across)));
}

// Tells whether a report is due and, if so, builds its sentence and restarts the interval. Force
// skips the wait but not the reportOn switch. The caller has to send the sentence, since the
// interval runs from its making.
CAis::PeriodicReport CAis::TakePeriodicPersonsOnBoardReport(bool force)
{
    PeriodicReport report;
    if (!settings.reportOn)
        return report;
    const double now = Now();
    const double interval = 60.0 * std::max<std::int16_t>(settings.reportInterval, 0);
    // Before the first report the whole interval counts as elapsed, so the first one is due at
    // once.
    const double elapsed = m_lastPersonsReport ? now - *m_lastPersonsReport : interval;
    // With an interval of 5 minutes and 120 s elapsed, 180 s are left. A clock set back makes the
    // elapsed time negative, and the report is then due now, so it is not held up until the clock
    // catches up.
    if (!force && elapsed >= 0.0 && elapsed < interval) {
        report.secondsLeft = interval - elapsed;
        return report;
    }
    // The persons-on-board application is DAC 1 (international); only its FID is a choice.
    constexpr int kPersonsOnBoardDac = 1;
    report.due = true;
    report.sentence = BuildAbmSentence(settings.reportChannel, static_cast<std::int32_t>(settings.reportMmsi),
                                       kPersonsOnBoardDac, settings.reportFid,
                                       static_cast<int>(settings.personsOnBoard));
    m_lastPersonsReport = now;
    return report;
}
