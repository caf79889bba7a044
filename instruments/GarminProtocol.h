#pragma once
// The Garmin USB protocol as the program uses it: packets of a 12-byte little-endian header
// (type, three reserved bytes, id, two reserved bytes, data size) and their data; the start
// of a session, the product request and answer, the position-velocity-time (PVT) commands and
// the PVT record (Garmin's D800 layout, 64 bytes).
//
// Everything read from a device is checked against its own length: a packet whose data size
// runs past the bytes received, a product answer without its terminating zero or a PVT packet
// shorter than the record is taken only as far as it goes, never read beyond.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace garmin {

// Packet types.
constexpr std::uint8_t kUsbLayer = 0;
constexpr std::uint8_t kApplicationLayer = 20;

// Packet ids.
constexpr std::uint16_t kDataAvailable = 2;     // type 0: the next packet waits on the bulk pipe
constexpr std::uint16_t kStartSession = 5;      // type 0, out
constexpr std::uint16_t kSessionStarted = 6;    // type 0, in
constexpr std::uint16_t kCommandData = 10;      // type 20, out: a 16-bit command
constexpr std::uint16_t kPvtData = 51;          // type 20, in
constexpr std::uint16_t kProductRequest = 254;  // type 20, out
constexpr std::uint16_t kProductData = 255;     // type 20, in

// Commands.
constexpr std::uint16_t kStartPvt = 49;
constexpr std::uint16_t kStopPvt = 50;

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kPvtRecordSize = 64;

struct Packet {
    std::uint8_t type = 0;
    std::uint16_t id = 0;
    std::vector<std::uint8_t> data;
};

// The bytes of a packet as written to the device: the header, the data and one zero byte more
// (the device takes the extra byte; receivers served by Garmin's own USB driver expect it).
std::vector<std::uint8_t> EncodePacket(std::uint8_t type, std::uint16_t id, const std::vector<std::uint8_t>& data = {});
std::vector<std::uint8_t> CommandPacket(std::uint16_t command);

// A packet read from the device; none when fewer than 12 bytes came. Data beyond the bytes
// received are cut off (the data size in the header is not trusted).
std::optional<Packet> DecodePacket(const std::vector<std::uint8_t>& bytes);

// The PVT record, in the order of the D800 layout.
struct Pvt {
    float altitude = 0;        // above the WGS 84 ellipsoid, metres
    float epe = 0;             // estimated position error (2 sigma), metres
    float eph = 0;             // horizontal
    float epv = 0;             // vertical
    std::uint16_t fix = 0;     // 0 unusable, 1 invalid, 2 2D, 3 3D, 4 2D differential, 5 3D differential
    double tow = 0;            // time of week, seconds (GPS time, from Sunday 00:00)
    double latitude = 0;       // radians
    double longitude = 0;      // radians
    float east = 0;            // velocity, m/s
    float north = 0;
    float up = 0;
    float mslHeight = 0;       // height of mean sea level above the ellipsoid, metres
    std::int16_t leapSeconds = 0;
    std::int32_t weekNumberDays = 0;  // days from 31 December 1989 to the start of this week
};

// The record of a PVT packet's data; none when the data are shorter than 64 bytes. Negative
// error estimates are stored as 0.
std::optional<Pvt> DecodePvt(const std::vector<std::uint8_t>& data);
std::vector<std::uint8_t> EncodePvt(const Pvt& pvt);

// The UTC time of a record in seconds since 1 January 1970.
double PvtUtcSeconds(const Pvt& pvt);
// Speed over ground in knots and course over ground in degrees true from the velocities.
double PvtSpeedKnots(const Pvt& pvt);
double PvtCourseDegrees(const Pvt& pvt);
// The fix mode of the GPS (0 no fix, 1 2D, 2 3D) for the record's fix type: a 2D or 3D fix
// with or without differential corrections; unusable and invalid records are no fix (the
// record's fix code is not the mode itself).
int PvtFixMode(const Pvt& pvt);

struct Product {
    std::uint16_t productId = 0;
    std::int16_t softwareVersion = 0;
    std::string description;
};
// The product answer's data: id, version and the description up to its zero (or the end of
// the data when there is none).
std::optional<Product> DecodeProduct(const std::vector<std::uint8_t>& data);

}  // namespace garmin
