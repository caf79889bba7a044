#pragma once
// What the sentence dispatch shows beside the devices it feeds: the live panes (AIS targets,
// selected target, radar targets, large GPS, echo sounder) and the monitor
// windows that list the lines of one device while they are open. The dispatch calls these after
// the device took the line; the main frame implements them and skips every window that is not
// open. All calls do nothing by default, so a test or a tool overrides only what it watches.

#include <cstdint>
#include <string_view>

class CAisTarget;
class CArpa;
class CBathyUnit;
class CGps;
struct ArpaTargetRecord;

// The device a raw line was meant for; the set-up window prints its label beside the line.
enum class MonitorDevice { Gps, Gyro, Ais, Auv, EchoSounder, Arpa };

// The label the set-up window shows for a device: "GPS", "GYRO", "AIS", "AUV", "DEPTH", "ARPA".
const char* MonitorDeviceLabel(MonitorDevice device);

class IDispatchMonitors {
public:
    virtual ~IDispatchMonitors() = default;

    // A line of `device` as received on `port`, for the windows that list raw lines (the
    // set-up window, the device's own monitor, the AIS interface window).
    virtual void RawLine(MonitorDevice /*device*/, std::uint16_t /*port*/, std::string_view /*line*/) {}
    // A GPS sentence the GPS took (any type): the GPS sheet and the satellite view.
    virtual void GpsSentence(std::string_view /*line*/) {}
    // A GPS sentence built from a fix that arrived in another form (Garmin USB): the GPS sheet
    // lists it as the receiver's.
    virtual void GpsSheetSentence(std::string_view /*line*/) {}
    // The GPS has a new fix (from NMEA or from the own AIS report): the large GPS pane.
    virtual void GpsFix(const CGps& /*gps*/) {}
    // After every GPS position sentence: the AIS interface window shows the GPS it uses.
    virtual void GpsForAis(std::uint16_t /*port*/, const CGps& /*gps*/) {}
    // The echo sounder took a depth sentence: the echo-sounder pane and monitor.
    virtual void Depth(const CBathyUnit& /*echoSounder*/) {}
    // Another station's decoded record (MMSI not 0, not the own ship; the tender's included).
    virtual void AisRecord(const CAisTarget& /*record*/) {}
    // The own transponder's report.
    virtual void OwnAisRecord(const CAisTarget& /*record*/) {}
    // A radar target was reported (TTM or TLL).
    virtual void ArpaTarget(const ArpaTargetRecord& /*target*/) {}
    // The radar list's own-ship data may have changed (position, heading, speed and course from
    // the GPS, the gyro, the own AIS report or the radar's OSD).
    virtual void ArpaOwnShip(const CArpa& /*arpa*/) {}
    // The transponder acknowledged a message (ABK).
    virtual void Acknowledge(std::uint32_t /*mmsi*/, int /*messageId*/, int /*acknowledgementType*/) {}
};
