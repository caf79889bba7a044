/*
 * Sorts each received line by its first character and sentence type, and passes it to a device
 * object that parses it and keeps the result. Handlers then read the new state back from that
 * device and copy it to the others that need it, so parsing comes before any copying, monitor call
 * or icon flash. Own fixes are only noted while lines come in; the costly measuring of the AIS
 * targets is left to FinishTurn, which the caller reaches through AfterReception once a delivery
 * is through. A Garmin record bypasses the sentence sorting and runs the new-position processing
 * itself. The device pointers, the noted fix, the sweep under way and the two time limits are the
 * state these paths share.
 */
#include "app/SentenceDispatch.h"

#include "app/AisBoundaryWatch.h"
#include "app/DispatchMonitors.h"
#include "foundation/DateTimeText.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "instruments/Arpa.h"
#include "instruments/BaseStation.h"
#include "instruments/BathyUnit.h"
#include "instruments/GarminProtocol.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/SentenceBuilders.h"
#include "instruments/SentenceDecoders.h"
#include "instruments/SentenceType.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The test against this is "more than", so a delivery exactly 1000 ms after the last processing
// does not run it again, and one at 1001 ms does.
constexpr std::int64_t kNewPositionIntervalMs = 1000;

// The GPS input modes ("Zadov Mode"): position from NMEA, from the own AIS report, from Garmin USB.
constexpr std::int32_t kGpsFromNmea = 0;
constexpr std::int32_t kGpsFromOwnAis = 1;
constexpr std::int32_t kGpsFromGarmin = 2;

// Every monitor call goes through here: nothing happens without monitors.
IDispatchMonitors& NoMonitors()
{
    // Built on first use and shared by every dispatcher without monitors, so callers can use the
    // reference without a null check.
    static IDispatchMonitors none;
    return none;
}

// Takes off a whole run of CR and LF, in any order, by shortening the view. A line of "\r\n" alone
// becomes empty, which DispatchSentence then drops.
std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

// Copies the pointers, not the devices, so the devices must outlive this object. Both clocks are
// called without a check and must hold a callable.
CSentenceDispatch::CSentenceDispatch(DispatchDevices devices, std::function<std::int64_t()> nowMilliseconds,
                                     std::function<double()> programClock)
    : devices_(devices), nowMilliseconds_(std::move(nowMilliseconds)), programClock_(std::move(programClock))
{
}

void CSentenceDispatch::DispatchSentence(std::uint16_t port, std::string_view line)
{
    // Done first because the handlers and parsers below are given this shortened view, and because
    // line[0] may only be read once the line is known not to be empty.
    line = WithoutLineEnd(line);
    if (line.empty())
        return;
    if (line[0] == '!') {
        DispatchAis(port, line);
        return;
    }
    if (line[0] != '$')
        return;
    switch (GetSentenceType(line)) {
    case kSentenceGGA:
    case kSentenceRMC:
    case kSentenceGLL:
        DispatchGpsPosition(port, line);
        break;
    case kSentenceVTG:
        // The tender is asked before the GPS: a line from its port would otherwise overwrite the
        // own speed and course with the tender's.
        if (ToTender(tenderPositionPort_, port, line, false))
            break;
        if (devices_.gps) {
            devices_.gps->ParseSentence(line);
            Monitors().GpsSentence(line);
            // With "Use OSD" the radar's own-ship data gives speed and course instead.
            if (devices_.arpa) {
                devices_.arpa->SetOwnSpeedCourse(devices_.gps->m_sog, devices_.gps->m_cog);
                Monitors().ArpaOwnShip(*devices_.arpa);
            }
        }
        break;
    case kSentenceZDA:
    case kSentenceGSA:
    case kSentenceGSV:
        if (ToTender(tenderPositionPort_, port, line, false))
            break;
        if (devices_.gps) {
            devices_.gps->ParseSentence(line);
            Monitors().GpsSentence(line);
        }
        break;
    case kSentenceHDG:
    case kSentenceHDT:
        DispatchHeading(port, line);
        break;
    case kSentenceLOG:
        // Shown before parsing, so the monitor lists the line even without a tender or when the
        // sentence is not taken.
        Monitors().RawLine(MonitorDevice::Auv, port, line);
        // An underwater vehicle's own position sentence.
        if (devices_.tender && devices_.tender->ParseLogSentence(line))
            TenderMoved("AUV");
        break;
    case kSentenceTTM:
    case kSentenceTLL:
    case kSentenceOSD:
        DispatchRadar(port, line);
        break;
    case kSentenceABK:
        DispatchAcknowledge(line);
        break;
    case kSentenceDBK:
    case kSentenceDBS:
    case kSentenceDBT:
    case kSentenceDPT:
        DispatchDepth(port, line);
        break;
    default:
        break;
    }
}

// The list parses first and the monitors are told afterwards, so they see the list as this line
// left it. An OSD sentence refreshes the own-ship display; a target number of 0 or more leads to
// the logger and the target display.
void CSentenceDispatch::DispatchRadar(std::uint16_t port, std::string_view line)
{
    // The list itself drops everything while "Enable Zadov" is off.
    if (!devices_.arpa)
        return;
    const std::int16_t number = devices_.arpa->ParseSentence(line);
    Monitors().RawLine(MonitorDevice::Arpa, port, line);
    if (GetSentenceType(line) == kSentenceOSD)
        Monitors().ArpaOwnShip(*devices_.arpa);
    if (number < 0)
        return;
    // The parser gives back only a number, so the record is looked up again; when the list holds
    // no such target, nothing is logged or shown.
    if (const ArpaTargetRecord* target = devices_.arpa->FindTarget(number)) {
        if (arpaLogger_)
            arpaLogger_(*target);
        Monitors().ArpaTarget(*target);
    }
}

void CSentenceDispatch::DispatchDepth(std::uint16_t port, std::string_view line)
{
    // A parsed sentence updates the display and flashes the icon, but the logger also needs
    // m_depthReceived, so that m_depth is not logged without a received depth. The raw line is
    // shown in either case.
    if (devices_.echoSounder && devices_.echoSounder->ParseSentence(line)) {
        Monitors().Depth(*devices_.echoSounder);
        Flash(DispatchActivity::Depth);
        if (depthLogger_ && devices_.echoSounder->m_depthReceived)
            depthLogger_(devices_.echoSounder->m_depth);
    }
    Monitors().RawLine(MonitorDevice::EchoSounder, port, line);
}

void CSentenceDispatch::DispatchAcknowledge(std::string_view line)
{
    // The parser fills all five values, but the monitors are given only the station, the message
    // and the acknowledgement type.
    std::uint32_t mmsi = 0;
    char channel = 0;
    std::int16_t messageId = 0, sequence = 0, type = 0;
    if (ParseAbkSentence(line, &mmsi, &channel, &messageId, &sequence, &type))
        Monitors().Acknowledge(mmsi, messageId, type);
}

IDispatchMonitors& CSentenceDispatch::Monitors() const
{
    // Looked up at each call, so a change through SetMonitors holds from the next call on.
    return monitors_ ? *monitors_ : NoMonitors();
}

// The port alone decides the result, not the parsing: a damaged line from the tender's port still
// returns true and so never falls through to the own GPS or gyro. Port 0 means no tender port, so
// it matches no line, not even one that arrives with port 0.
bool CSentenceDispatch::ToTender(std::uint16_t tenderPort, std::uint16_t port, std::string_view line, bool logPosition)
{
    CTender* tender = devices_.tender;
    if (!tender || tender->source != kTenderNmea || tenderPort == 0 || port != tenderPort)
        return false;
    // Parsing stands first in the condition because it must run even when no position is to be
    // logged. For "$GPGGA,1200..." the five characters after the "$" give the source "GPGGA".
    if (tender->ParseSentence(line) && logPosition)
        TenderMoved(std::string(line.substr(1, 5)));
    return true;
}

void CSentenceDispatch::TenderMoved(const std::string& source)
{
    if (tenderLogger_)
        tenderLogger_(source);
    Flash(DispatchActivity::Tender);
}

void CSentenceDispatch::SetTenderOwnShip()
{
    // Reads the position out of the GPS, so callers must have stored the new fix there first.
    if (devices_.tender && devices_.tender->HasSource() && devices_.gps)
        devices_.tender->SetOwnShipPosition(devices_.gps->m_latitude, devices_.gps->m_longitude);
}

void CSentenceDispatch::DispatchHeading(std::uint16_t port, std::string_view line)
{
    Monitors().RawLine(MonitorDevice::Gyro, port, line);
    if (ToTender(tenderHeadingPort_, port, line, false))
        return;
    // Only the heading sentence the gyro is set to take; the other reaches no device.
    CGyro* gyro = devices_.gyro;
    // With the gyro set to kSentenceAIV, both HDG and HDT stop here, and the heading comes from
    // the own AIS report in DispatchAis instead.
    if (!gyro || GetSentenceType(line) != gyro->m_headingSentenceType)
        return;
    gyro->ParseSentence(line);
    Flash(DispatchActivity::Heading);
    if (devices_.arpa) {
        devices_.arpa->SetOwnHeading(gyro->m_trueHeading);
        Monitors().ArpaOwnShip(*devices_.arpa);
    }
}

void CSentenceDispatch::DispatchGpsPosition(std::uint16_t port, std::string_view line)
{
    Monitors().RawLine(MonitorDevice::Gps, port, line);
    Monitors().GpsSentence(line);
    if (ToTender(tenderPositionPort_, port, line, true))
        return;
    CGps* gps = devices_.gps;
    // With the position taken from the own AIS report or from Garmin USB, NMEA fixes must not
    // move the vessel.
    if (!gps || gps->m_zadovMode != kGpsFromNmea)
        return;
    // Set only for lines the GPS takes, after the tender and mode checks, so it names the port of
    // the GPS's own input.
    gps->m_portNo = port;
    gps->ParseSentence(line);
    SetTenderOwnShip();
    // Taken once: a later sentence without a fix (or one that only brings the time, speed
    // and course) lights no icon and measures no CPA from the position of this one.
    const bool newPosition = gps->TakeNewPosition();
    if (newPosition) {
        Flash(DispatchActivity::Gps);
        Monitors().GpsFix(*gps);
    }
    if (devices_.arpa && newPosition) {
        devices_.arpa->SetOwnPosition(gps->m_longitude, gps->m_latitude);
        Monitors().ArpaOwnShip(*devices_.arpa);
    }
    if (devices_.ais) {
        // Done even without a new position, so that changed speed and course reach the AIS list;
        // only a new position asks for a new measure of the targets.
        devices_.ais->SetOwnShip(gps->m_latitude, gps->m_longitude, gps->m_sog, gps->m_cog);
        if (newPosition)
            NoteOwnFix(gps->m_latitude, gps->m_longitude);
    }
    Monitors().GpsForAis(port, *gps);
}

void CSentenceDispatch::DispatchAis(std::uint16_t port, std::string_view line)
{
    Monitors().RawLine(MonitorDevice::Ais, port, line);
    CAis* ais = devices_.ais;
    if (!ais || !ais->active)
        return;
    CAisTarget record;
    const int messageType = ais->DecodeSentence(line, &record, port);
    if (messageType < 0)
        return;
    // Watching AIS only, the targets' range, bearing and CPA are measured from the base
    // station, which does not move (there is no own fix to measure from).
    if (ProgramOptions.ProgramMode == kAisMonitorMode && devices_.baseStation) {
        const tagXY& station = devices_.baseStation->position;
        // In positions y is the latitude and x the longitude. The station is given no speed or
        // course, so CPA comes from the target's motion alone. MeasureTargets does nothing in this
        // mode, which makes this the place where the dispatcher has a target measured.
        ais->SetOwnShip(station.y, station.x, 0.0, 0.0);
        ais->UpdateTargetCpa(&record, station.y, station.x);
    }
    // Any other port leaves the last value as it was: a line from port 10110 after one from port
    // 12 keeps 12. Lines that fail to decode do not get this far.
    if (port >= 1 && port <= 99)
        lastAisPort_ = port;
    Flash(DispatchActivity::Ais);
    if (messageType == 12 || messageType == 14) {
        if (safetyMessageHook_)
            safetyMessageHook_(ais->safetyMessage);
        return;
    }
    // Without a station number the record can be matched neither to the own ship, nor to the
    // tender, nor to a stored target.
    if (record.MMSI == 0)
        return;
    if (ais->IsOwnMmsi(record.MMSI))
        Monitors().OwnAisRecord(record);
    else
        Monitors().AisRecord(record);
    CGps* gps = devices_.gps;
    // Only in this mode does the own report become the GPS fix. The branch returns at its end, so
    // the own ship is never logged or watched as a target.
    if (gps && gps->m_zadovMode == kGpsFromOwnAis && ais->IsOwnMmsi(record.MMSI)) {
        if (!record.HasPosition())
            return;  // a static own report carries no fix
        // The report supplies no altitude or error estimates, so those go in as 0. The fix must be
        // stored before the monitors and SetTenderOwnShip below read the GPS.
        gps->SetFix(record.position.y, record.position.x, 0.0, record.accuracy, 0.0, 0.0, 0.0, record.SOG,
                    record.COG, programClock_());
        NoteOwnFix(record.position.y, record.position.x);
        if (CArpa* arpa = devices_.arpa) {
            arpa->SetOwnSpeedCourse(record.SOG, record.COG);
            arpa->SetOwnHeading(record.heading);
            arpa->SetOwnPosition(record.position.x, record.position.y);
            Monitors().ArpaOwnShip(*arpa);
        }
        Flash(DispatchActivity::Gps);
        Monitors().GpsFix(*gps);
        // A negative heading means the report has none, so it is neither shown as gyro input nor
        // allowed to replace the gyro's last heading.
        if (record.heading >= 0.0)
            Monitors().RawLine(MonitorDevice::Gyro, port, line);
        if (devices_.gyro && devices_.gyro->m_headingSentenceType == kSentenceAIV && record.heading >= 0.0) {
            devices_.gyro->SetHeading(record.heading);
            Flash(DispatchActivity::Heading);
        }
        SetTenderOwnShip();
        return;
    }
    // In the other modes an own report ends here, after the monitors have seen it.
    if (ais->IsOwnMmsi(record.MMSI))
        return;
    CTender* tender = devices_.tender;
    // An mmsi of 0 means no station has been chosen. The cast brings the tender's number to the
    // signed type of the record's for the comparison.
    if (tender && tender->source == kTenderAis && tender->mmsi != 0 &&
        static_cast<std::int32_t>(tender->mmsi) == record.MMSI) {
        // A static report of the tender carries no position to move it.
        if (record.HasPosition()) {
            tender->SetFromAis(record.position.y, record.position.x, record.heading, record.SOG, record.COG);
            TenderMoved(record.mmsiText);
        }
        // Leaves for static reports too, so the tender's station is never logged or checked
        // against boundaries.
        return;
    }
    if (aisLogger_)
        aisLogger_(record, messageType);
    CAisTarget* stored = nullptr;
    if (devices_.boundaries && ais->FindTarget(record.MMSI, &stored) && stored) {
        // Handed over as a callable, so the date and time are formatted only when the watch asks
        // for them.
        const auto stamp = [] { return FormatLocalDate(DATE_DAY_MON_YEAR) + " " + FormatLocalTime(TIME_HH_MM_SS, false); };
        for (const std::string& message : WatchAisBoundaries(*devices_.boundaries, *stored, record, messageType, stamp))
            if (boundaryMessageSender_)
                boundaryMessageSender_(message);
    }
}

void CSentenceDispatch::NoteOwnFix(double latitude, double longitude)
{
    // Overwrites a fix still waiting, so after five fixes in one turn only the fifth is measured
    // from. A sweep under way has its own copy of its fix and is not disturbed.
    ownFixToMeasure_ = true;
    ownFixLatitude_ = latitude;
    ownFixLongitude_ = longitude;
}

void CSentenceDispatch::FinishTurn()
{
    if (!ownFixToMeasure_ && !sweep_)
        return;
    // nextMeasureTick_ is empty until the first measure, which therefore never waits. A fix held
    // back here stays noted for a later call.
    if (nextMeasureTick_ && nowMilliseconds_() < *nextMeasureTick_)
        return;
    MeasureTargets();
}

void CSentenceDispatch::MeasureTargets()
{
    // Watching AIS only, each target is measured from the base station as it reports.
    if (!devices_.ais || ProgramOptions.ProgramMode == kAisMonitorMode) {
        // Drops the waiting fix and any half-done sweep, so neither is taken up later from an old
        // position.
        ownFixToMeasure_ = false;
        sweep_.reset();
        return;
    }
    if (!sweep_) {
        if (!ownFixToMeasure_)
            return;
        // Cleared as the sweep takes the fix, so a fix arriving during the sweep sets it again and
        // gets the next sweep.
        ownFixToMeasure_ = false;
        sweep_ = Sweep{ownFixLatitude_, ownFixLongitude_};
        devices_.ais->StartCpaSweep();
    }
    const std::int64_t start = nowMilliseconds_();
    // Gives true once the end of the list is reached. With 10,010 targets and 5000 a call, the
    // third call ends the sweep; until then sweep_ stays set and FinishTurn keeps coming back.
    if (devices_.ais->ContinueCpaSweep(kTargetsAMeasure, sweep_->latitude, sweep_->longitude))
        sweep_.reset();
    const std::int64_t end = nowMilliseconds_();
    // A measure of 20 ms sets a wait of 9 x 20 = 180 ms, and one of 200 ms would give 1800 but is
    // held to 1000. The inner max turns a clock that ran backwards into no wait.
    nextMeasureTick_ = end + std::min((kMeasureShare - 1) * std::max<std::int64_t>(end - start, 0), kLongestMeasureWaitMs);
}

bool CSentenceDispatch::AfterReception()
{
    FinishTurn();
    const std::int64_t now = nowMilliseconds_();
    // processedOnce_ lets the first delivery through whatever the clock reads, since
    // lastNewPositionTick_ starts at 0 and says nothing yet.
    if (processedOnce_ && now - lastNewPositionTick_ <= kNewPositionIntervalMs)
        return false;
    processedOnce_ = true;
    lastNewPositionTick_ = now;
    ProcessNewPosition();
    return true;
}

// Has no time limit of its own; AfterReception applies one before calling. The redraw comes last
// so that the windows find the vessel already moved.
void CSentenceDispatch::ProcessNewPosition()
{
    FinishTurn();
    if (devices_.vessel && devices_.vessel->active)
        devices_.vessel->Update(programClock_(), devices_.gps, devices_.gyro);
    ++processed_;
    if (redraw_)
        redraw_();
}

void CSentenceDispatch::GarminSpeedCourse(double east, double north, double& knots, double& course)
{
    knots = 0.0;
    course = 0.0;
    // Standing still has no direction. Without this return a north of negative zero would make
    // atan2 give a course of 180 degrees.
    if (east == 0.0 && north == 0.0)
        return;
    knots = std::sqrt(east * east + north * north) * 3600.0 / 1852.0;
    // East goes first so that the angle runs clockwise from north. East 1 and north 1 give 45
    // degrees and 2.749 knots; east -2 and north 0 give -90, turned to 270 below.
    course = std::atan2(east, north);
    if (course < 0.0)
        course += 2.0 * std::numbers::pi;
    course *= 180.0 / std::numbers::pi;
}

bool CSentenceDispatch::OnGarminFix(const GarminFix& fix)
{
    CGps* gps = devices_.gps;
    if (!gps || gps->m_zadovMode != kGpsFromGarmin)
        return false;
    // The record's fix code is not the GPS's fix quality: unusable and invalid records carry
    // no position to trust, and the differential codes are 2D and 3D fixes.
    garmin::Pvt record;
    // Limits the code before narrowing it, because a bare cast would wrap: 65539 would become 3
    // and pass for another fix code.
    record.fix = static_cast<std::uint16_t>(std::clamp(fix.fix, 0, 0xFFFF));
    const int quality = garmin::PvtFixMode(record);
    if (quality == GPS_NO_FIX) {
        gps->TakeNoFix();
        return false;
    }
    double knots = 0, course = 0;
    GarminSpeedCourse(fix.east, fix.north, knots, course);
    const double now = programClock_();
    // The receiver sends records, not sentences: the GPS sheet is shown the sentences the fix
    // would have been, so that its monitor lists what the receiver says.
    constexpr int kMinuteDecimals = 4;
    constexpr int kGgaGpsFix = 1;
    // These sentences are only shown, never parsed; the GPS gets its values directly from SetFix
    // below.
    for (const std::string& sentence :
         {BuildGllSentence(now, fix.latitude, fix.longitude, true, kMinuteDecimals),
          BuildGgaSentence(now, fix.latitude, fix.longitude, kGgaGpsFix, gps->m_satellitesUsed, fix.eph,
                           fix.altitude + fix.mslHeight, gps->m_geoidalSeparation, kMinuteDecimals),
          BuildRmcSentence(now, fix.latitude, fix.longitude, true, knots, course, 0.0, kMinuteDecimals),
          // GSA's fix type: 2 for a 2D fix, 3 for a 3D fix.
          BuildGsaSentence(quality + 1, fix.epe, fix.eph, fix.epv, true), BuildVtgSentence(course, knots, true)})
        Monitors().GpsSheetSentence(sentence);
    // The two heights are added to get the altitude: 50 m with a mean-sea-level height of -47 m
    // gives 3 m.
    gps->SetFix(fix.latitude, fix.longitude, fix.altitude + fix.mslHeight, quality, fix.epe, fix.eph, fix.epv, knots,
                course, now);
    // The AIS targets are measured from a Garmin fix as from any other.
    if (devices_.ais) {
        devices_.ais->SetOwnShip(fix.latitude, fix.longitude, knots, course);
        NoteOwnFix(fix.latitude, fix.longitude);
    }
    // Comes after the fix is stored and noted, because this call measures the targets and moves
    // the vessel from it. It leaves lastNewPositionTick_ alone, so the limit in AfterReception
    // runs on unchanged.
    ProcessNewPosition();
    return true;
}
