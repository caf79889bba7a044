#include "app/SentenceDispatch.h"

#include "foundation/ProgramOptions.h"
#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "instruments/Arpa.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/SentenceType.h"
#include "instruments/Vessel.h"

namespace {

constexpr std::int64_t kNewPositionIntervalMs = 1000;

// The GPS input modes ("Zadov Mode"): position from NMEA, from the own AIS report, from Garmin USB.
constexpr std::int32_t kGpsFromNmea = 0;
constexpr std::int32_t kGpsFromOwnAis = 1;

std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

CSentenceDispatch::CSentenceDispatch(DispatchDevices devices, std::function<std::int64_t()> nowMilliseconds,
                                     std::function<double()> programClock)
    : devices_(devices), nowMilliseconds_(std::move(nowMilliseconds)), programClock_(std::move(programClock))
{
}

void CSentenceDispatch::DispatchSentence(std::uint16_t port, std::string_view line)
{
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
        if (devices_.gps) {
            devices_.gps->ParseSentence(line);
            // With "Use OSD" the radar's own-ship data gives speed and course instead.
            if (devices_.arpa)
                devices_.arpa->SetOwnSpeedCourse(devices_.gps->m_sog, devices_.gps->m_cog);
        }
        break;
    case kSentenceZDA:
    case kSentenceGSA:
    case kSentenceGSV:
        if (devices_.gps)
            devices_.gps->ParseSentence(line);
        break;
    case kSentenceHDG:
    case kSentenceHDT:
        DispatchHeading(line);
        break;
    case kSentenceTTM:
    case kSentenceTLL:
    case kSentenceOSD:
        // The list itself drops everything while "Enable Zadov" is off.
        if (devices_.arpa)
            devices_.arpa->ParseSentence(line);
        break;
    case kSentenceDBK:
    case kSentenceDBS:
    case kSentenceDBT:
    case kSentenceDPT:
        if (devices_.echoSounder && devices_.echoSounder->ParseSentence(line) && depthLogger_ &&
            devices_.echoSounder->m_depthReceived)
            depthLogger_(devices_.echoSounder->m_depth);
        break;
    default:
        break;
    }
}

void CSentenceDispatch::DispatchHeading(std::string_view line)
{
    // Only the heading sentence the gyro is set to take; the other reaches no device.
    CGyro* gyro = devices_.gyro;
    if (!gyro || GetSentenceType(line) != gyro->m_headingSentenceType)
        return;
    gyro->ParseSentence(line);
    if (devices_.arpa)
        devices_.arpa->SetOwnHeading(gyro->m_trueHeading);
}

void CSentenceDispatch::DispatchGpsPosition(std::uint16_t port, std::string_view line)
{
    CGps* gps = devices_.gps;
    // With the position taken from the own AIS report or from Garmin USB, NMEA fixes must not
    // move the vessel.
    if (!gps || gps->m_zadovMode != kGpsFromNmea)
        return;
    gps->m_portNo = port;
    gps->ParseSentence(line);
    if (devices_.arpa && gps->m_newPosition)
        devices_.arpa->SetOwnPosition(gps->m_longitude, gps->m_latitude);
    if (!devices_.ais)
        return;
    if (gps->m_newPosition && ProgramOptions.ProgramMode != kAisMonitorMode)
        devices_.ais->UpdateAllCpa(gps->m_latitude, gps->m_longitude);
    devices_.ais->SetOwnShip(gps->m_latitude, gps->m_longitude, gps->m_sog, gps->m_cog);
}

void CSentenceDispatch::DispatchAis(std::uint16_t port, std::string_view line)
{
    CAis* ais = devices_.ais;
    if (!ais)
        return;
    CAisTarget record;
    const int messageType = ais->DecodeSentence(line, &record, port);
    if (messageType < 0)
        return;
    if (port >= 1 && port <= 99)
        lastAisPort_ = port;
    if (record.MMSI == 0)
        return;
    CGps* gps = devices_.gps;
    if (gps && gps->m_zadovMode == kGpsFromOwnAis && ais->IsOwnMmsi(record.MMSI)) {
        if (!record.HasPosition())
            return;  // a static own report carries no fix
        gps->SetFix(record.position.y, record.position.x, 0.0, record.accuracy, 0.0, 0.0, 0.0, record.SOG,
                    record.COG, programClock_());
        if (ProgramOptions.ProgramMode != kAisMonitorMode)
            ais->UpdateAllCpa(record.position.y, record.position.x);
        if (CArpa* arpa = devices_.arpa) {
            arpa->SetOwnSpeedCourse(record.SOG, record.COG);
            arpa->SetOwnHeading(record.heading);
            arpa->SetOwnPosition(record.position.x, record.position.y);
        }
        if (devices_.gyro && devices_.gyro->m_headingSentenceType == kSentenceAIV && record.heading >= 0.0)
            devices_.gyro->SetHeading(record.heading);
        return;
    }
    if (aisLogger_ && !ais->IsOwnMmsi(record.MMSI))
        aisLogger_(record, messageType);
}

bool CSentenceDispatch::AfterReception()
{
    const std::int64_t now = nowMilliseconds_();
    if (processedOnce_ && now - lastNewPositionTick_ <= kNewPositionIntervalMs)
        return false;
    processedOnce_ = true;
    lastNewPositionTick_ = now;
    ProcessNewPosition();
    return true;
}

void CSentenceDispatch::ProcessNewPosition()
{
    if (devices_.vessel && devices_.vessel->active)
        devices_.vessel->Update(programClock_(), devices_.gps, devices_.gyro);
    ++processed_;
    if (redraw_)
        redraw_();
}
