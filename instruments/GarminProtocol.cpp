/*
 * Turns packets, PVT records and product answers into the bytes of the Garmin USB protocol and
 * back, and derives time, speed, course and fix mode from a record. Received bytes go through
 * DecodePacket first, and its data then go to DecodePvt or DecodeProduct according to the packet
 * id. Put and Get do no bounds check, so each encoder sizes its buffer and each decoder checks the
 * length before using them. No state is kept between calls.
 */
#include "instruments/GarminProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace garmin {

namespace {

// T must be 2, 4 or 8 bytes wide, and the buffer must already reach to at + sizeof(T). For
// example, the 16-bit value 0x0102 at 4 sets byte 4 to 2 and byte 5 to 1.
template <typename T>
void Put(std::vector<std::uint8_t>& out, std::size_t at, T value)
{
    // Little-endian whatever the machine: the bytes of the value's unsigned image, low first.
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    U bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (std::size_t i = 0; i < sizeof bits; ++i)
        out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <typename T>
T Get(const std::vector<std::uint8_t>& in, std::size_t at)
{
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof bits; ++i)
        bits |= static_cast<U>(static_cast<U>(in[at + i]) << (8 * i));
    T value;
    // Copying the bits is the defined way to get a float or double from its integer image; a cast
    // would convert the number instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Seconds from 1 January 1970 to 31 December 1989, both at 00:00 UTC.
constexpr double kGarminEpoch = 631065600.0;

}  // namespace

std::vector<std::uint8_t> EncodePacket(std::uint8_t type, std::uint16_t id, const std::vector<std::uint8_t>& data)
{
    // Filling with zeros supplies the reserved header bytes and the extra last byte. That byte is
    // not counted in the data size: a 2-byte command makes 15 bytes with a size of 2.
    std::vector<std::uint8_t> bytes(kHeaderSize + data.size() + 1, 0);
    bytes[0] = type;
    Put<std::uint16_t>(bytes, 4, id);
    Put<std::uint32_t>(bytes, 8, static_cast<std::uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), bytes.begin() + kHeaderSize);
    return bytes;
}

std::vector<std::uint8_t> CommandPacket(std::uint16_t command)
{
    return EncodePacket(kApplicationLayer, kCommandData,
                        {static_cast<std::uint8_t>(command & 0xFF), static_cast<std::uint8_t>(command >> 8)});
}

std::optional<Packet> DecodePacket(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    Packet packet;
    packet.type = bytes[0];
    packet.id = Get<std::uint16_t>(bytes, 4);
    const std::size_t size = Get<std::uint32_t>(bytes, 8);
    // The check above keeps the subtraction from wrapping. With 20 bytes received and a stated
    // size of 64, 8 bytes of data are kept.
    const std::size_t available = std::min(size, bytes.size() - kHeaderSize);
    packet.data.assign(bytes.begin() + kHeaderSize, bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + available));
    return packet;
}

std::optional<Pvt> DecodePvt(const std::vector<std::uint8_t>& d)
{
    if (d.size() < kPvtRecordSize)
        return std::nullopt;
    // The record is packed, with doubles at 18, 26 and 34, so it is read field by field and not
    // copied over the struct, whose members are aligned.
    Pvt p;
    p.altitude = Get<float>(d, 0);
    p.epe = Get<float>(d, 4);
    p.eph = Get<float>(d, 8);
    p.epv = Get<float>(d, 12);
    p.fix = Get<std::uint16_t>(d, 16);
    p.tow = Get<double>(d, 18);
    p.latitude = Get<double>(d, 26);
    p.longitude = Get<double>(d, 34);
    p.east = Get<float>(d, 42);
    p.north = Get<float>(d, 46);
    p.up = Get<float>(d, 50);
    p.mslHeight = Get<float>(d, 54);
    p.leapSeconds = Get<std::int16_t>(d, 58);
    p.weekNumberDays = Get<std::int32_t>(d, 60);
    // A receiver without an estimate sends a negative error.
    for (float* error : {&p.epe, &p.eph, &p.epv})
        if (*error < 0 || std::isnan(*error))
            *error = 0;
    return p;
}

std::vector<std::uint8_t> EncodePvt(const Pvt& p)
{
    std::vector<std::uint8_t> d(kPvtRecordSize, 0);
    Put<float>(d, 0, p.altitude);
    Put<float>(d, 4, p.epe);
    Put<float>(d, 8, p.eph);
    Put<float>(d, 12, p.epv);
    Put<std::uint16_t>(d, 16, p.fix);
    Put<double>(d, 18, p.tow);
    Put<double>(d, 26, p.latitude);
    Put<double>(d, 34, p.longitude);
    Put<float>(d, 42, p.east);
    Put<float>(d, 46, p.north);
    Put<float>(d, 50, p.up);
    Put<float>(d, 54, p.mslHeight);
    Put<std::int16_t>(d, 58, p.leapSeconds);
    Put<std::int32_t>(d, 60, p.weekNumberDays);
    return d;
}

double PvtUtcSeconds(const Pvt& p)
{
    // GPS time runs ahead of UTC by the leap seconds, hence the subtraction. For 7 days, a time of
    // week of 10 and 18 leap seconds the result is 631065600 + 604800 + 10 - 18 = 631670392.
    return kGarminEpoch + static_cast<double>(p.weekNumberDays) * 86400.0 + p.tow - p.leapSeconds;
}

double PvtSpeedKnots(const Pvt& p)
{
    // 3 m/s east and 4 m/s north make 5 m/s, or about 9.72 knots; the vertical velocity is left
    // out.
    return std::hypot(static_cast<double>(p.east), static_cast<double>(p.north)) * 3600.0 / 1852.0;
}

double PvtCourseDegrees(const Pvt& p)
{
    // With east as the first argument the angle runs clockwise from north. Due west gives -90,
    // which becomes 270.
    double course = std::atan2(static_cast<double>(p.east), static_cast<double>(p.north)) * 180.0 / std::numbers::pi;
    if (course < 0)
        course += 360.0;
    return course;
}

int PvtFixMode(const Pvt& p)
{
    switch (p.fix) {
    case 2:
    case 4:
        return 1;
    case 3:
    case 5:
        return 2;
    // Codes outside the known range also end here and count as no fix.
    default:
        return 0;
    }
}

std::optional<Product> DecodeProduct(const std::vector<std::uint8_t>& data)
{
    // The id and the version need 4 bytes. An answer of exactly 4 is accepted with an empty
    // description.
    if (data.size() < 4)
        return std::nullopt;
    Product product;
    product.productId = Get<std::uint16_t>(data, 0);
    product.softwareVersion = Get<std::int16_t>(data, 2);
    const auto text = data.begin() + 4;
    const auto end = std::find(text, data.end(), std::uint8_t{0});
    product.description.assign(text, end);
    return product;
}

}  // namespace garmin
