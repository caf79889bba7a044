/*
 * Stores decoded values in a station record and works out what depends on them in the same call:
 * display texts, radians, sines and cosines, flags. Panes read the members directly, so a number
 * and its text have to change together. Most setters stand alone, but SetSog uses the latitude
 * already stored, so the position of a report should be set before its speed. Tables in other
 * modules supply the wording for codes and countries.
 */
#include "instruments/AisTarget.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "geodesy/Spheroid.h"
#include "instruments/AisTexts.h"
#include "instruments/Countries.h"

namespace {

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;

// `format` must hold exactly one floating-point conversion; a result over 63 characters is cut.
std::string Format(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string FormatInt(const char* format, long value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "°" in Windows-1252.
constexpr const char* kDegreesTrue = "%06.2lf\xB0T";

}  // namespace

// What a record costs is what the list costs at its bound of 100,000 stations: 1 KB is 100 MB.
// The record keeps no ellipsoid of its own (its computations take the program's WGS 84 one):
// a copy each was 336 bytes, 34 MB at the bound.
static_assert(sizeof(void*) != 8 || sizeof(CAisTarget) <= 1360);

void CAisTarget::Reset()
{
    *this = CAisTarget();
}

void CAisTarget::SetMmsi(std::int32_t mmsi)
{
    // Stored before SetCountry runs, because that reads the member. The text is padded to nine
    // digits: 2320001 becomes "002320001".
    MMSI = mmsi;
    mmsiText = FormatInt("%09ld", mmsi);
    SetCountry();
}

void CAisTarget::SetCountry()
{
    const CountryDef c = GetCountryByMmsi(MMSI);
    country = std::string(c.name);
    flagIndex = c.flag;
    countryCode = std::string(c.iso);
}

std::string CAisTarget::GetName() const
{
    return name.empty() ? FormatInt("%ld", MMSI) : name;
}

void CAisTarget::SetClass(char letter)
{
    classLetter = letter;
    switch (letter) {
    case 'A': classText = "A"; break;
    case 'B': classText = "B"; break;
    case 'N': classText = "AtoN"; break;
    case 'S': classText = "SAR"; break;
    case 'X': classText = "Base"; break;
    // An unknown letter stays in classLetter but has no text.
    default: classText.clear(); break;
    }
}

void CAisTarget::SetStatus(int status)
{
    navigationalStatus = status;
    statusText = GetAisStatusText(status);
    // Codes 5 and 7 are "Moored" and "Engaged in Fishing" in the status table.
    moored = status == 5;
    fishing = status == 7;
}

void CAisTarget::SetRateOfTurn(bool available, double degreesPerMinute)
{
    rateOfTurn = available ? degreesPerMinute : DBL_MAX;
    rateOfTurnText = available ? Format("%06.2lf", degreesPerMinute) : std::string();
}

void CAisTarget::SetSog(double knots, double now)
{
    SOG = knots;
    if (knots < 0.0) {
        sogMetresPerSecond = -1.0;
        return;  // unknown speed says nothing about slowness
    }
    // Length in metres of one minute of latitude at the target's own latitude, as 180 degrees are
    // 10800 minutes. A meridian radius of 6367000 m gives about 1852 m, so 10 knots become about
    // 5.14 m/s. Without a position the latitude is 0, the equator.
    const double minute = GlobalSpheroid().GetMeridianRadius(std::sin(position.y)) * std::numbers::pi / 10800.0;
    sogMetresPerSecond = knots * minute / 3600.0;
    if (knots < 0.5) {
        // Zero means not slow, so the first slow report sets the time and later ones keep it. 0.3
        // knots at 100 and 0.2 at 160 leave 100; a report of 0.5 clears it.
        if (slowSince == 0.0)
            slowSince = now;
    } else {
        slowSince = 0.0;
    }
}

void CAisTarget::SetAccuracy(bool high)
{
    accuracy = high ? 2 : 1;
    accuracyText = high ? "High" : "Low";
}

bool CAisTarget::SetPosition(bool available, double latitude, double longitude)
{
    if (!available) {
        // Zeroing the coordinates also makes HasPosition false, as it looks at them and not at
        // positionValid.
        position = {};
        positionValid = false;
        return false;
    }
    position = {longitude * kDegreesToRadians, latitude * kDegreesToRadians};
    positionValid = true;
    return true;
}

void CAisTarget::SetCog(double degrees)
{
    // Negating the in-range test also catches NaN, for which both comparisons are false. The AIS
    // code for no course, 360.0, fails it too.
    if (!(degrees >= 0.0 && degrees < 360.0)) {
        COG = cogRadians = -1.0;
        cogSin = cogCos = 0.0;
        cogText.clear();
        return;
    }
    COG = degrees;
    cogRadians = degrees * kDegreesToRadians;
    cogSin = std::sin(cogRadians);
    cogCos = std::cos(cogRadians);
    cogText = Format(kDegreesTrue, degrees);
}

void CAisTarget::SetHeading(double degrees)
{
    // The 511 that AIS sends for no heading falls outside the range and becomes -1.
    if (!(degrees >= 0.0 && degrees < 360.0)) {
        heading = headingRadians = -1.0;
        headingSin = headingCos = 0.0;
        headingText.clear();
        return;
    }
    heading = degrees;
    headingRadians = degrees * kDegreesToRadians;
    headingSin = std::sin(headingRadians);
    headingCos = std::cos(headingRadians);
    headingText = Format(kDegreesTrue, degrees);
}

void CAisTarget::SetShipType(int type)
{
    shipType = type;
    shipTypeText = GetAisShipTypeText(type);
    hazardous = IsAisHazardousShipType(type);
    fishing = type == 30;
}

void CAisTarget::SetDimensions(int a, int b, int c, int d)
{
    A = a;
    B = b;
    C = c;
    D = d;
    lengthText = a + b == 0 && c + d == 0 ? std::string() : FormatInt("%5d", a + b);
    beamText = a + b == 0 && c + d == 0 ? std::string() : FormatInt("%5d", c + d);
}

void CAisTarget::SetEpfd(int epfd)
{
    epfdType = epfd;
    epfdText = GetAisEpfdText(epfd);
}

void CAisTarget::SetImo(std::int32_t imo)
{
    imoNumber = imo;
    imoText = imo == 0 ? std::string() : FormatInt("%ld", imo);
}

void CAisTarget::SetEta(int month, int day, int hour, int minute)
{
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // One bad part clears the whole text, and the month test also guards the index into kMonths.
    // May 15 at 14:00 gives "15 May  14:00"; the day is not matched to the length of the month.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        eta.clear();
        return;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%2d %s  %02d:%02d", day, kMonths[month - 1], hour, minute);
    eta = buffer;
}

void CAisTarget::SetDraught(double metres)
{
    draught = metres;
    // Zero is the AIS code for no draught, and 25.5 is the top of its scale, shown as a limit.
    // 12.2 gives "012.2".
    if (metres == 0.0)
        draughtText.clear();
    else if (metres >= 25.5)
        draughtText = "> 25.5";
    else
        draughtText = Format("%05.1lf", metres);
}

void CAisTarget::SetAltitude(int metres)
{
    altitude = metres;
    // 4095 is the AIS code for no altitude and 4094 means that height or more. The number itself
    // is kept in either case.
    if (metres >= 4095)
        altitudeText.clear();
    else if (metres == 4094)
        altitudeText = "> 4094 Metres";
    else
        altitudeText = FormatInt("%4ld", metres);
}

void CAisTarget::SetAidType(int type)
{
    aidType = type;
    aidTypeText = GetAisAidTypeText(type);
}
