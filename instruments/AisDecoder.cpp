#include "instruments/AisMessage.h"

#include <algorithm>
#include <cmath>

#include "instruments/AisPayload.h"

namespace {

// Shortest and longest payload of each type in bits, as ITU-R M.1371 lays them out (an aid
// to navigation may fill its last slot: 368 bits). Class A reports are seen with the last
// character's bits given as fill (163 bits: only the radio status is short). Type 5
// is 424 bits, but many transponders send 420 or 422 (the last destination character or the
// spare bits cut off); those still hold every field but the last character.
struct LengthRule {
    int type;
    int minBits;
    int maxBits;
};
constexpr LengthRule kLengths[] = {
    {1, 163, 168}, {2, 163, 168}, {3, 163, 168}, {4, 168, 168},  {5, 420, 424},
    {6, 88, 1008}, {9, 168, 168}, {12, 72, 1008}, {14, 40, 1008}, {18, 168, 168},
    {19, 312, 312}, {21, 272, 368}, {24, 160, 168}, {27, 96, 168},
};

const LengthRule* FindLengthRule(int type)
{
    for (const LengthRule& rule : kLengths)
        if (rule.type == type)
            return &rule;
    return nullptr;
}

// Persons on board travel as an addressed binary message of the international application
// (DAC 1) with FI 16 (ITU-R M.1371 / IMO SN.1/Circ.289) or the older FI 40; other
// applications carry other data in the same bits.
bool CarriesPersonsOnBoard(int dac, int fid)
{
    return dac == 1 && (fid == 16 || fid == 40);
}

}  // namespace

AisDecodeResult DecodeAisMessage(const CAisPayload& p, AisMessage& m)
{
    m = AisMessage{};
    m.type = p.Type();
    const LengthRule* rule = FindLengthRule(m.type);
    if (p.BitLength() < 38)
        return AisDecodeResult::BadLength;
    m.repeat = static_cast<int>(p.Unsigned(6, 2));
    m.mmsi = p.Unsigned(8, 30);
    if (!rule)
        return AisDecodeResult::UnknownType;
    if (p.BitLength() < rule->minBits || p.BitLength() > rule->maxBits) {
        const int type = m.type;
        m = AisMessage{};
        m.type = type;
        return AisDecodeResult::BadLength;
    }

    switch (m.type) {
    case 1:
    case 2:
    case 3:  // position report, class A
        m.status = p.Unsigned(38, 4);
        m.turn = p.Signed(42, 8);
        m.speed = p.Unsigned(50, 10);
        m.accuracy = p.Unsigned(60, 1);
        m.lon = p.Signed(61, 28);
        m.lat = p.Signed(89, 27);
        m.course = p.Unsigned(116, 12);
        m.heading = p.Unsigned(128, 9);
        m.second = p.Unsigned(137, 6);
        m.maneuver = p.Unsigned(143, 2);
        m.raim = p.Unsigned(148, 1);
        m.radio = p.Unsigned(149, std::min(19, p.BitLength() - 149));  // a short report cuts it
        break;
    case 4:  // base station report
        m.year = p.Unsigned(38, 14);
        m.month = p.Unsigned(52, 4);
        m.day = p.Unsigned(56, 5);
        m.hour = p.Unsigned(61, 5);
        m.minute = p.Unsigned(66, 6);
        m.second = p.Unsigned(72, 6);
        m.accuracy = p.Unsigned(78, 1);
        m.lon = p.Signed(79, 28);
        m.lat = p.Signed(107, 27);
        m.epfd = p.Unsigned(134, 4);
        m.raim = p.Unsigned(148, 1);
        m.radio = p.Unsigned(149, 19);
        break;
    case 5:  // static and voyage data, class A
        m.aisVersion = p.Unsigned(38, 2);
        m.imo = p.Unsigned(40, 30);
        m.callsign = p.Text(70, 7);
        m.shipname = p.Text(112, 20);
        m.shiptype = p.Unsigned(232, 8);
        m.toBow = p.Unsigned(240, 9);
        m.toStern = p.Unsigned(249, 9);
        m.toPort = p.Unsigned(258, 6);
        m.toStarboard = p.Unsigned(264, 6);
        m.epfd = p.Unsigned(270, 4);
        m.etaMonth = p.Unsigned(274, 4);
        m.etaDay = p.Unsigned(278, 5);
        m.etaHour = p.Unsigned(283, 5);
        m.etaMinute = p.Unsigned(288, 6);
        m.draught = p.Unsigned(294, 8);
        m.destination = p.Text(302, 20);
        m.dte = p.BitLength() > 422 && p.Unsigned(422, 1);
        break;
    case 6:  // addressed binary message
        m.seqno = p.Unsigned(38, 2);
        m.destMmsi = p.Unsigned(40, 30);
        m.retransmit = p.Unsigned(70, 1);
        m.dac = p.Unsigned(72, 10);
        m.fid = p.Unsigned(82, 6);
        if (CarriesPersonsOnBoard(m.dac, m.fid) && p.BitLength() >= 88 + 13)
            m.personsOnBoard = p.Unsigned(88, 13);
        break;
    case 9:  // search and rescue aircraft position report
        m.altitude = p.Unsigned(38, 12);
        m.speed = p.Unsigned(50, 10);
        m.accuracy = p.Unsigned(60, 1);
        m.lon = p.Signed(61, 28);
        m.lat = p.Signed(89, 27);
        m.course = p.Unsigned(116, 12);
        m.second = p.Unsigned(128, 6);
        m.regional = p.Unsigned(134, 8);
        m.dte = p.Unsigned(142, 1);
        m.assigned = p.Unsigned(146, 1);
        m.raim = p.Unsigned(147, 1);
        m.radio = p.Unsigned(148, 20);
        break;
    case 12:  // addressed safety-related message
        m.seqno = p.Unsigned(38, 2);
        m.destMmsi = p.Unsigned(40, 30);
        m.retransmit = p.Unsigned(70, 1);
        m.text = p.Text(72, (p.BitLength() - 72) / 6);
        break;
    case 14:  // safety-related broadcast message
        m.text = p.Text(40, (p.BitLength() - 40) / 6);
        break;
    case 18:  // standard class B position report
        m.reserved = p.Unsigned(38, 8);
        m.speed = p.Unsigned(46, 10);
        m.accuracy = p.Unsigned(56, 1);
        m.lon = p.Signed(57, 28);
        m.lat = p.Signed(85, 27);
        m.course = p.Unsigned(112, 12);
        m.heading = p.Unsigned(124, 9);
        m.second = p.Unsigned(133, 6);
        m.regional = p.Unsigned(139, 2);
        m.cs = p.Unsigned(141, 1);
        m.display = p.Unsigned(142, 1);
        m.dsc = p.Unsigned(143, 1);
        m.band = p.Unsigned(144, 1);
        m.msg22 = p.Unsigned(145, 1);
        m.assigned = p.Unsigned(146, 1);
        m.raim = p.Unsigned(147, 1);
        m.radio = p.Unsigned(148, 20);
        break;
    case 19:  // extended class B position report
        m.reserved = p.Unsigned(38, 8);
        m.speed = p.Unsigned(46, 10);
        m.accuracy = p.Unsigned(56, 1);
        m.lon = p.Signed(57, 28);
        m.lat = p.Signed(85, 27);
        m.course = p.Unsigned(112, 12);
        m.heading = p.Unsigned(124, 9);
        m.second = p.Unsigned(133, 6);
        m.regional = p.Unsigned(139, 4);
        m.shipname = p.Text(143, 20);
        m.shiptype = p.Unsigned(263, 8);
        m.toBow = p.Unsigned(271, 9);
        m.toStern = p.Unsigned(280, 9);
        m.toPort = p.Unsigned(289, 6);
        m.toStarboard = p.Unsigned(295, 6);
        m.epfd = p.Unsigned(301, 4);
        m.raim = p.Unsigned(305, 1);
        m.dte = p.Unsigned(306, 1);
        m.assigned = p.Unsigned(307, 1);
        break;
    case 21:  // aid-to-navigation report
        m.aidType = p.Unsigned(38, 5);
        m.shipname = p.UntrimmedText(43, 20);
        m.accuracy = p.Unsigned(163, 1);
        m.lon = p.Signed(164, 28);
        m.lat = p.Signed(192, 27);
        m.toBow = p.Unsigned(219, 9);
        m.toStern = p.Unsigned(228, 9);
        m.toPort = p.Unsigned(237, 6);
        m.toStarboard = p.Unsigned(243, 6);
        m.epfd = p.Unsigned(249, 4);
        m.second = p.Unsigned(253, 6);
        m.offPosition = p.Unsigned(259, 1);
        m.regional = p.Unsigned(260, 8);
        m.raim = p.Unsigned(268, 1);
        m.virtualAid = p.Unsigned(269, 1);
        m.assigned = p.Unsigned(270, 1);
        // Up to 14 more characters of the name follow the fixed part. They continue the name
        // only when its 20 characters are all there, blanks included: a name whose 20th
        // character is a blank still has its extension.
        if (p.BitLength() >= 272 + 6 && m.shipname.size() == 20)
            m.shipname += p.UntrimmedText(272, (p.BitLength() - 272) / 6);
        while (!m.shipname.empty() && m.shipname.back() == ' ')
            m.shipname.pop_back();
        break;
    case 24:  // static data report, class B, in two parts
        m.partno = p.Unsigned(38, 2);
        if (m.partno == 0) {
            m.shipname = p.Text(40, 20);
        } else if (m.partno == 1) {
            if (p.BitLength() < 162) {
                m = AisMessage{};
                m.type = 24;
                return AisDecodeResult::BadLength;
            }
            m.shiptype = p.Unsigned(40, 8);
            m.vendorid = p.Text(48, 3);
            m.model = p.Unsigned(66, 4);
            m.serial = p.Unsigned(70, 20);
            m.callsign = p.Text(90, 7);
            // An auxiliary craft (MMSI 98xxxxxxx) gives its mother ship's MMSI in place of
            // its dimensions.
            if (m.mmsi / 10000000 == 98) {
                m.mothershipMmsi = p.Unsigned(132, 30);
            } else {
                m.toBow = p.Unsigned(132, 9);
                m.toStern = p.Unsigned(141, 9);
                m.toPort = p.Unsigned(150, 6);
                m.toStarboard = p.Unsigned(156, 6);
            }
        } else {
            return AisDecodeResult::BadLength;  // parts 2 and 3 are not defined
        }
        break;
    case 27:  // long-range broadcast
        m.accuracy = p.Unsigned(38, 1);
        m.raim = p.Unsigned(39, 1);
        m.status = p.Unsigned(40, 4);
        m.lon = p.Signed(44, 18);
        m.lat = p.Signed(62, 17);
        m.speed = p.Unsigned(79, 6);
        m.course = p.Unsigned(85, 9);
        m.gnss = p.Unsigned(94, 1);
        break;
    default:
        break;
    }
    return AisDecodeResult::Decoded;
}

bool GetAisSpeedKnots(const AisMessage& m, double& knots)
{
    switch (m.type) {
    case 9:  // whole knots; 1022 means 1022 knots or more
        if (m.speed >= 1023)
            return false;
        knots = m.speed;
        return true;
    case 27:  // whole knots, 63 not available
        if (m.speed >= 63)
            return false;
        knots = m.speed;
        return true;
    default:  // tenths of a knot; 1022 means 102.2 knots or more
        if (m.speed >= 1023)
            return false;
        knots = m.speed / 10.0;
        return true;
    }
}

bool GetAisCourseDegrees(const AisMessage& m, double& degrees)
{
    if (m.type == 27) {
        if (m.course >= 360)
            return false;
        degrees = m.course;
        return true;
    }
    if (m.course >= 3600)
        return false;
    degrees = m.course / 10.0;
    return true;
}

bool GetAisHeadingDegrees(const AisMessage& m, double& degrees)
{
    if (m.heading > 359)
        return false;
    degrees = m.heading;
    return true;
}

bool GetAisPositionDegrees(const AisMessage& m, double& latitude, double& longitude)
{
    const double scale = m.type == 27 ? 600.0 : 600000.0;
    const double lon = m.lon / scale;
    const double lat = m.lat / scale;
    if (!(lon >= -180.0 && lon <= 180.0) || !(lat >= -90.0 && lat <= 90.0))
        return false;
    latitude = lat;
    longitude = lon;
    return true;
}

bool GetAisRateOfTurn(const AisMessage& m, double& degreesPerMinute)
{
    if (m.turn == -128)
        return false;
    const double r = m.turn / 4.733;
    degreesPerMinute = m.turn < 0 ? -(r * r) : r * r;
    return true;
}

char GetAisClassLetter(int type)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
        return 'A';
    case 4:
        return 'X';
    case 9:
        return 'S';
    case 18:
    case 19:
        return 'B';
    case 21:
        return 'N';
    default:
        return ' ';
    }
}
