#pragma once
// One decoded AIS message (ITU-R M.1371-5): the fields of the message types this program
// uses, as the raw numbers of the air interface, with the "not available" codes the standard
// gives. Field names follow gpsd's JSON names so that a decoded message can be set beside
// gpsdecode's output field by field. Scaling to knots, degrees and metres is done by the
// users of the record (CAis, the JSON writer), each from the functions below.

#include <cstdint>
#include <string>

class CAisPayload;

struct AisMessage {
    int type = 0;
    int repeat = 0;
    std::uint32_t mmsi = 0;

    // Position reports (1-3, 4, 9, 18, 19, 21, 27).
    int status = 15;          // navigational status, 15 default
    int turn = -128;          // rate of turn indicator, -128 not available
    int speed = 1023;         // 1/10 knot (knots for 9 and 27), 1023 (63 for 27) not available
    bool accuracy = false;
    std::int32_t lon = 181 * 600000;  // 1/10000 minute (1/10 minute for 27), 181 degrees none
    std::int32_t lat = 91 * 600000;   // 1/10000 minute (1/10 minute for 27), 91 degrees none
    int course = 3600;        // 1/10 degree (degrees for 27), 3600 (511) not available
    int heading = 511;        // degrees, 511 not available
    int second = 60;          // UTC second, 60 not available
    int maneuver = 0;
    bool raim = false;
    std::uint32_t radio = 0;
    int epfd = 0;

    // 4: UTC date and time of the base station.
    int year = 0, month = 0, day = 0, hour = 24, minute = 60;

    // 5, 19, 21, 24: static data.
    int aisVersion = 0;
    std::uint32_t imo = 0;
    std::string callsign;
    std::string shipname;     // also the aid-to-navigation name (21)
    int shiptype = 0;
    int toBow = 0, toStern = 0, toPort = 0, toStarboard = 0;
    int etaMonth = 0, etaDay = 0, etaHour = 24, etaMinute = 60;
    int draught = 0;          // 1/10 metre
    std::string destination;
    bool dte = false;

    // 6, 12: addressed messages.
    int seqno = 0;
    std::uint32_t destMmsi = 0;
    bool retransmit = false;
    int dac = 0, fid = 0;
    int personsOnBoard = -1;  // 6 with DAC 1 and FI 16 or 40 only

    // 9
    int altitude = 4095;      // metres, 4095 not available, 4094 4094 or higher
    bool assigned = false;
    int regional = 0;

    // 12, 14
    std::string text;

    // 18
    int reserved = 0;
    bool cs = false, display = false, dsc = false, band = false, msg22 = false;

    // 21
    int aidType = 0;
    bool offPosition = false;
    bool virtualAid = false;

    // 24: part 0 (A, name) or 1 (B, type, vendor, call sign, dimensions).
    int partno = 0;
    std::string vendorid;
    int model = 0;
    std::uint32_t serial = 0;
    std::uint32_t mothershipMmsi = 0;

    // 27
    bool gnss = false;
};

enum class AisDecodeResult {
    Decoded,
    UnknownType,  // a type this program does not decode; only type, repeat and MMSI are set
    BadLength,    // the payload is too short or too long for its type
};

// Decodes the payload into `message`. Each type checks its length once, then reads its
// fields at their ITU offsets; a message of the wrong length sets nothing but the type.
AisDecodeResult DecodeAisMessage(const CAisPayload& payload, AisMessage& message);

// Scaled values; false (value untouched) when the field holds its "not available" code or an
// impossible value.
bool GetAisSpeedKnots(const AisMessage& message, double& knots);
bool GetAisCourseDegrees(const AisMessage& message, double& degrees);
bool GetAisHeadingDegrees(const AisMessage& message, double& degrees);
// Latitude and longitude in degrees; false for "not available" and any value out of range.
bool GetAisPositionDegrees(const AisMessage& message, double& latitude, double& longitude);
// Degrees per minute from the rate-of-turn indicator ((v / 4.733)^2 with the sign of v).
bool GetAisRateOfTurn(const AisMessage& message, double& degreesPerMinute);
// The class letter of the station kind that sends the type: 'A', 'B', 'N', 'S', 'X', or ' '.
char GetAisClassLetter(int type);
