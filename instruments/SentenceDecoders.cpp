#include "instruments/SentenceDecoders.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include "foundation/DateTime.h"
#include "foundation/NumberText.h"
#include "instruments/GnssSystem.h"
#include "instruments/SentenceFields.h"
#include "instruments/SentenceType.h"

namespace {

// The check every decoder makes before it reads: a "$" sentence of its type.
bool Open(std::string_view sentence, SentenceType type, CSentenceFields& f)
{
    if (sentence.empty() || sentence[0] != '$' || GetSentenceType(sentence) != type)
        return false;
    f.Split(sentence);
    return true;
}

template <typename T>
void Put(T* out, T value)
{
    if (out)
        *out = value;
}

// An empty double field as the decoder's own "no value".
double Or(double value, double none)
{
    return value == DBL_MAX ? none : value;
}

// Copies at most size - 1 bytes, zero-terminated.
void CopyText(char* destination, std::size_t size, std::string_view text)
{
    const std::size_t n = std::min(text.size(), size - 1);
    if (n > 0)
        std::memcpy(destination, text.data(), n);
    destination[n] = '\0';
}

char UpperOf(char c, std::string_view letters)
{
    return c >= 'a' && c <= 'z' && letters.find(c) != std::string_view::npos ? char(c - 'a' + 'A') : c;
}

}  // namespace

bool ParseGgkSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, double* height, int* quality, int* satellites,
                      double* dop)
{
    CSentenceFields f;
    if (!Open(sentence, kSentenceGGK, f))
        return false;
    // 0 $PTNL, 1 GGK, 2 time, 3 date (not used), 4-5 latitude, 6-7 longitude, 8 quality,
    // 9 satellites, 10 DOP, 11 ellipsoid height "EHTxx.xxx", 12 unit.
    Put(utcSeconds, f.Time(2));
    Put(latitude, f.Latitude(4));
    Put(longitude, f.Longitude(6));
    const int q = f.Int(8);
    if (q >= 0 && q <= 2)
        Put(quality, q);
    Put(satellites, f.Int(9));
    Put(dop, Or(f.Double(10), 0.0));
    if (height) {
        const std::string_view field = f.Text(11);
        const std::size_t eht = field.find("EHT");
        *height = eht == std::string_view::npos ? 0.0 : ParseDoublePrefix(field.substr(eht + 3));
    }
    return true;
}

bool ParseGgaSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, double* height, double* geoidalSeparation,
                      int* quality, int* satellites, double* hdop)
{
    CSentenceFields f;
    if (!Open(sentence, kSentenceGGA, f))
        return false;
    // 0 address, 1 time, 2-3 latitude, 4-5 longitude, 6 quality, 7 satellites, 8 HDOP,
    // 9 altitude above mean sea level, 10 its unit, 11 geoidal separation, 12 its unit,
    // 13 age of differential data, 14 station.
    Put(utcSeconds, f.Time(1));
    Put(latitude, f.Latitude(2));
    Put(longitude, f.Longitude(4));
    Put(quality, f.Int(6) == 0 ? 0 : 2);
    Put(satellites, f.Int(7));
    Put(hdop, Or(f.Double(8), 0.0));
    if (height) {
        const double altitude = Or(f.Double(9), 0.0);
        const double separation = Or(f.Double(11), 0.0);
        if (!geoidalSeparation && !f.IsEmpty(11)) {
            *height = altitude + separation;
        } else {
            *height = altitude;
            Put(geoidalSeparation, separation);
        }
    }
    return true;
}

bool ParseGllSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, int* quality)
{
    CSentenceFields f;
    if (!Open(sentence, kSentenceGLL, f))
        return false;
    // 0 address, 1-2 latitude, 3-4 longitude, 5 time, 6 status (A valid, V not), 7 mode.
    Put(latitude, f.Latitude(1));
    Put(longitude, f.Longitude(3));
    Put(utcSeconds, f.Time(5));
    Put(quality, f.Char(6) == 'V' ? 0 : 1);
    return true;
}

namespace {

// An RMC date ddmmyy: day and month of two digits each, then the year as a number. Years
// below 80 are 20xx, below 100 19xx, larger ones as written.
void ReadRmcDate(std::string_view field, int* dayOfYear, int* year)
{
    int doy = 0;
    const bool digits = field.size() >= 5 && std::all_of(field.begin(), field.begin() + 5, [](char c) {
                            return c >= '0' && c <= '9';
                        });
    if (digits) {
        const int day = (field[0] - '0') * 10 + (field[1] - '0');
        const int month = (field[2] - '0') * 10 + (field[3] - '0');
        long long y = ParseIntPrefix(field.substr(4));
        y = y < 80 ? 2000 + y : y < 100 ? 1900 + y : std::min<long long>(y, INT_MAX);
        if (month >= 1 && month <= 12) {
            Put(year, static_cast<int>(y));
            PrepareCalendarYear(static_cast<int>(y));
            const CalendarTables& tables = CurrentCalendarTables();
            if (day >= 1 && day <= tables.daysInMonth[month - 1])
                doy = day + tables.daysBeforeMonth[month - 1];
        }
    }
    Put(dayOfYear, doy);
}

}  // namespace

bool ParseRmcSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, int* quality, int* dayOfYear, int* year, double* sog,
                      double* cog)
{
    CSentenceFields f;
    if (!Open(sentence, kSentenceRMC, f))
        return false;
    // 0 address, 1 time, 2 status, 3-4 latitude, 5-6 longitude, 7 SOG knots, 8 COG true,
    // 9 date ddmmyy, 10-11 magnetic variation, 12 mode.
    Put(utcSeconds, f.Time(1));
    Put(quality, f.Char(2) == 'V' ? 0 : 1);
    Put(latitude, f.Latitude(3));
    Put(longitude, f.Longitude(5));
    Put(sog, Or(f.Double(7), 0.0));
    Put(cog, Or(f.Double(8), 0.0));
    ReadRmcDate(f.Text(9), dayOfYear, year);
    return true;
}

bool ParseGsaSentence(std::string_view sentence, int* fixMode, int* satellitesUsed,
                      SatelliteDef* table, double* hdop, double* pdop, double* vdop)
{
    CSentenceFields f;
    if (!table || !Open(sentence, kSentenceGSA, f))
        return false;
    // 0 address, 1 selection mode, 2 fix type (1 none, 2 2D, 3 3D), 3-14 satellite numbers,
    // then PDOP, HDOP, VDOP and, from NMEA 4.10, the system id.
    const int fixType = f.Int(2);
    Put(fixMode, fixType == 2 ? 1 : fixType == 3 ? 2 : 0);
    for (int i = 0; i < kSatelliteTableSize; ++i)
        table[i].used = 0;
    const int prnFields = GsaPrnFieldCount(f);
    for (int i = 0; i < prnFields; ++i) {
        const int prn = f.Int(3 + i);
        if (prn == 0 || f.IsEmpty(3 + i))
            continue;
        for (int k = 0; k < kSatelliteTableSize; ++k)
            if (table[k].prn == prn)
                table[k].used = 1;
    }
    Put(satellitesUsed, static_cast<int>(std::count_if(table, table + kSatelliteTableSize, [](const SatelliteDef& s) {
            return s.prn != 0 && s.used;
        })));
    const int dops = 3 + prnFields;
    Put(pdop, Or(f.Double(dops), 0.0));
    Put(hdop, Or(f.Double(dops + 1), 0.0));
    Put(vdop, Or(f.Double(dops + 2), 0.0));
    return true;
}

bool ParseGstSentence(std::string_view sentence, std::string* systemName, double* rms,
                      double* ellipse, double* errors)
{
    CSentenceFields f;
    if (!Open(sentence, kSentenceGST, f))
        return false;
    // 0 address, 1 time, 2 RMS of the range residuals, 3 semi-major and 4 semi-minor axis
    // deviations (m), 5 orientation of the semi-major axis (degrees true), 6 latitude,
    // 7 longitude, 8 altitude error deviations (m).
    if (systemName) {
        switch (f.Text(0).size() > 2 ? f.Text(0)[2] : '\0') {
        case 'P': *systemName = "GPS"; break;
        case 'L': *systemName = "GLONASS"; break;
        case 'N': *systemName = "Several"; break;
        default: break;
        }
    }
    Put(rms, f.Double(2));
    if (ellipse) {
        const double orientation = f.Double(5);
        double across = orientation;
        if (orientation != DBL_MAX) {
            across = orientation + 90.0;
            if (across >= 360.0)
                across -= 360.0;
        }
        ellipse[0] = f.Double(3);
        ellipse[1] = f.Double(4);
        ellipse[2] = orientation;
        ellipse[3] = across;
    }
    if (errors) {
        errors[0] = f.Double(7);
        errors[1] = f.Double(6);
        errors[2] = f.Double(8);
    }
    return true;
}

bool ParseGsvSentence(std::string_view sentence, SatelliteDef* table, int* satellitesInView,
                      bool* lastMessage)
{
    CSentenceFields f;
    if (!table || !Open(sentence, kSentenceGSV, f))
        return false;
    // 0 address, 1 number of messages, 2 message number, 3 satellites in view, then up to
    // four blocks of PRN, elevation, azimuth, SNR from field 4; NMEA 4.10 appends a signal id
    // behind the last block.
    const int messages = f.Int(1);
    const int message = f.Int(2);
    const int inView = f.Int(3);
    Put(lastMessage, message == messages);
    Put(satellitesInView, inView);
    if (message < 1 || message > 6)
        return true;
    if (message == 1) {
        // Records behind the satellites in view keep their PRN but lose their position.
        for (int k = std::clamp(inView, 0, kSatelliteTableSize); k < kSatelliteTableSize; ++k)
            table[k].elevation = table[k].azimuth = table[k].snr = 0;
    }
    // Blocks present: a signal id left over behind the last block is not a satellite.
    const int blocks = std::clamp((f.Count() - 4) / 4, 0, 4);
    for (int b = 0; b < 4; ++b) {
        SatelliteDef& sat = table[(message - 1) * 4 + b];
        const int field = 4 + 4 * b;
        const int prn = b < blocks ? f.Int(field) : INT_MAX;
        if (prn >= 100 || prn <= 0) {
            sat.prn = sat.elevation = sat.azimuth = sat.snr = 0;
            continue;
        }
        const int elevation = f.Int(field + 1);
        const int azimuth = f.Int(field + 2);
        const int snr = f.Int(field + 3);
        sat.prn = prn;
        sat.elevation = elevation > 90 ? 0 : elevation;
        sat.azimuth = azimuth > 360 ? 0 : azimuth;
        sat.snr = snr > 100 ? 0 : snr;
    }
    return true;
}

bool ParseDepthSentence(std::string_view sentence, double* depth, int type)
{
    CSentenceFields f;
    if ((type != kSentenceDBK && type != kSentenceDBS && type != kSentenceDBT) ||
        !Open(sentence, type, f))
        return false;
    // 0 address, 1 depth in feet, 2 f, 3 depth in metres, 4 M, 5 depth in fathoms, 6 F.
    const double feet = f.Double(1);
    const double metres = f.Double(3);
    if (feet == DBL_MAX && metres == DBL_MAX)
        return false;
    Put(depth, metres != DBL_MAX ? metres : feet * 0.3048);
    return true;
}

bool ParseHeadingSentence(std::string_view sentence, double* heading, int* kind,
                          double* variation)
{
    if (sentence.empty() || sentence[0] != '$')
        return false;
    const SentenceType type = GetSentenceType(sentence);
    if (type != kSentenceHDG && type != kSentenceHDM && type != kSentenceHCC && type != kSentenceHDT)
        return false;
    // A magnetic compass (talker HC) may send its heading as HDT.
    const bool magnetic = type != kSentenceHDT || sentence.substr(1, 2) == "HC";
    if (magnetic && kind && *kind == 0)
        return false;
    CSentenceFields f(sentence);
    // 0 address, 1 heading; HDG only: 2 deviation, 3 E/W, 4 variation, 5 E/W.
    Put(kind, magnetic ? 1 : 0);
    Put(variation, 0.0);
    const double value = f.Double(1);
    if (value == DBL_MAX) {
        Put(heading, -1.0);
        return false;
    }
    double h = value;
    if (type == kSentenceHDG) {
        const double deviation = f.Double(2);
        if (deviation != DBL_MAX) {
            h += f.Char(3) == 'W' ? -deviation : deviation;
            // The sensor heading is in range; the corrected heading stays on the compass rose.
            if (value >= 0.0 && value <= 360.0)
                h = std::fmod(h + 360.0, 360.0);
        }
        const double var = f.Double(4);
        Put(variation, var == DBL_MAX ? 0.0 : f.Char(5) == 'W' ? -var : var);
    }
    Put(heading, h);
    return value >= 0.0 && value <= 360.0;
}

bool ParseOsdSentence(std::string_view sentence, OwnShipDataDef* record)
{
    if (!record)
        return false;
    CSentenceFields f;
    if (!Open(sentence, kSentenceOSD, f)) {
        record->valid = 0;
        return false;
    }
    // 0 address, 1 heading, 2 heading status, 3 course, 4 course reference, 5 speed,
    // 6 speed reference, 7 set, 8 drift (not used), 9 speed units.
    record->heading = Or(f.Double(1), -1.0);
    record->headingValid = f.Char(2) == 'A' ? 1 : 0;
    record->course = Or(f.Double(3), -1.0);
    record->courseReference = f.Char(4);
    record->speed = Or(f.Double(5), -1.0);
    record->speedReference = f.Char(6);
    record->speedUnits = f.Char(9);
    record->valid = 1;
    return true;
}

bool ParseTtmSentence(std::string_view sentence, ArpaTargetDef* record)
{
    CSentenceFields f;
    if (!record || !Open(sentence, kSentenceTTM, f))
        return false;
    std::memset(static_cast<void*>(record), 0, sizeof(ArpaTargetDef));
    // 0 address, 1 target number, 2 distance, 3 bearing, 4 T/R, 5 speed, 6 course, 7 T/R,
    // 8 CPA distance, 9 TCPA, 10 units, 11 name, 12 status, 13 reference target, 14 time,
    // 15 acquisition type.
    record->number = static_cast<std::int16_t>(f.Int(1) & 0xFFFF);
    record->distance = Or(f.Double(2), -1.0);
    record->bearing = Or(f.Double(3), -1.0);
    record->bearingReference = f.Char(4);
    record->speed = Or(f.Double(5), -1.0);
    record->course = Or(f.Double(6), -1.0);
    record->courseReference = f.Char(7);
    record->cpaDistance = f.Double(8);
    record->tcpa = Or(f.Double(9), -1.0);
    record->units = f.Char(10);
    CopyText(record->name, sizeof(record->name), f.Text(11));
    record->status = UpperOf(f.Char(12), "lqt");
    record->referenceTarget = f.Char(13);
    CopyText(record->time, 10, f.Text(14));
    record->acquisition = UpperOf(f.Char(15), "av");
    return true;
}

bool ParseVtgSentence(std::string_view sentence, double* cog, double* sog)
{
    CSentenceFields f;
    if (!Open(sentence, kSentenceVTG, f))
        return false;
    // 0 address, 1 course true, 2 T, 3 course magnetic, 4 M, 5 speed knots, 6 N,
    // 7 speed km/h, 8 K, 9 mode.
    const double trueCourse = f.Double(1);
    const double course = trueCourse != DBL_MAX ? trueCourse : f.Double(3);
    if (course != DBL_MAX)
        Put(cog, course);
    Put(sog, Or(f.Double(5), -1.0));
    return true;
}

bool ParseTllSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, int* targetIndex, char* targetStatus,
                      std::string* targetName)
{
    CSentenceFields f;
    if (!Open(sentence, kSentenceTLL, f))
        return false;
    // 0 address, 1 target number, 2-3 latitude, 4-5 longitude, 6 name, 7 time, 8 status,
    // 9 reference target.
    const int number = f.Int(1);
    if (number < 1 || number == INT_MAX)
        return false;
    Put(targetIndex, (number - 1) % 100);
    Put(latitude, f.Latitude(2));
    Put(longitude, f.Longitude(4));
    if (targetName)
        *targetName = std::string(f.Text(6).substr(0, 255));
    Put(utcSeconds, f.Time(7));
    Put(targetStatus, f.Char(8));
    return true;
}

bool ParseAbkSentence(std::string_view sentence, std::uint32_t* mmsi, char* channel,
                      std::int16_t* messageId, std::int16_t* sequenceNumber,
                      std::int16_t* acknowledgementType)
{
    CSentenceFields f;
    if (!Open(sentence, kSentenceABK, f))
        return false;
    // 0 address, 1 MMSI, 2 AIS channel, 3 message id, 4 sequence number, 5 acknowledgement type.
    Put(mmsi, f.UInt(1));
    Put(channel, f.Char(2));
    Put(messageId, f.Short(3));
    Put(sequenceNumber, f.Short(4));
    Put(acknowledgementType, f.Short(5));
    return true;
}

bool ParseLogSentence(std::string_view sentence, double* latitude, double* longitude,
                      double* valueA, double* valueB, double* valueC)
{
    CSentenceFields f;
    if (!Open(sentence, kSentenceLOG, f))
        return false;
    // 0 address, 1-2 latitude, 3-4 longitude, 5 value C [6 its unit, only when C is given],
    // then value A and value B.
    Put(latitude, f.Latitude(1));
    Put(longitude, f.Longitude(3));
    const double c = f.Double(5);
    Put(valueC, Or(c, 0.0));
    const int next = c == DBL_MAX ? 6 : 7;
    const double a = f.Double(next);
    if (a != DBL_MAX && a != -1.0)
        Put(valueA, a);
    Put(valueB, Or(f.Double(next + 1), -1.0));
    return true;
}
