#pragma once
// One AIS station as the target list keeps it: the numbers decoded from its messages and
// their display texts (empty when the value is not available). The AIS panes read these
// members directly, so their order is part of the interface.
//
// Angles are degrees unless named radians; the position is radians (longitude x, latitude y)
// with (0, 0) for none. Missing headings, courses and speeds are -1, missing rates, ranges and
// times the largest double.
//
// The list holds up to 100,000 of these, so what a record holds costs 100 MB a kilobyte: its
// computations take the program's one WGS 84 ellipsoid (GlobalSpheroid) rather than a copy.

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/XY.h"
#include "instruments/Trail.h"

class CAisTarget {
public:
    CAisTarget() = default;

    // Back to the state of a station not yet heard.
    void Reset();
    // The MMSI with its "%09ld" text and its country.
    void SetMmsi(std::int32_t mmsi);
    // Country text and flag index from the MMSI's MID.
    void SetCountry();
    // The name, or the MMSI as "%ld" when there is no name.
    std::string GetName() const;

    void SetClass(char letter);                // class letter and class text
    void SetStatus(int status);                // status, text, moored and fishing flags
    void SetRateOfTurn(bool available, double degreesPerMinute);
    // Knots (-1 not available); the slow-since time follows.
    void SetSog(double knots, double now);
    void SetAccuracy(bool high);
    // Degrees; false (position (0, 0), invalid) for positions out of range.
    bool SetPosition(bool available, double latitude, double longitude);
    void SetCog(double degrees);               // -1 or anything outside 0 <= c < 360: none
    void SetHeading(double degrees);           // -1 or anything outside 0 <= h < 360: none
    void SetShipType(int shipType);            // type, text, hazardous and fishing flags
    void SetDimensions(int a, int b, int c, int d);
    void SetEpfd(int epfd);
    void SetImo(std::int32_t imo);
    void SetEta(int month, int day, int hour, int minute);
    void SetDraught(double metres);
    void SetAltitude(int metres);
    void SetAidType(int aidType);
    bool HasPosition() const { return position.x != 0.0 || position.y != 0.0; }

    bool selected = false;
    std::int32_t reports = 0;
    std::int32_t MMSI = 0;
    char classLetter = ' ';
    std::int32_t imoNumber = 0;
    std::string callSign;
    std::int32_t shipType = 0;
    std::int32_t A = 0, B = 0, C = 0, D = 0;
    std::int32_t epfdType = 0;
    std::string eta;
    double draught = 0.0;
    std::string destination;
    std::string classText;
    std::string mmsiText;
    std::string imoText;
    std::int32_t navigationalStatus = 0;
    std::string statusText;
    double rateOfTurn = DBL_MAX;
    std::string rateOfTurnText;
    std::string epfdText;
    std::string shipTypeText;
    bool hazardous = false;
    bool moored = false;
    bool fishing = false;
    double slowSince = 0.0;
    std::string draughtText;
    std::string lengthText;
    std::string beamText;
    std::int32_t reserved1 = 0;
    std::string country;
    std::int32_t flagIndex = 0;
    std::string countryCode;  // ISO 3166 alpha-2 of the flag state; empty when unknown
    std::string name;
    std::string accuracyText;
    std::string reserved2;
    tagXY position;
    std::int32_t accuracy = 0;
    bool positionValid = false;
    double heading = -1.0, headingRadians = -1.0, headingSin = 0.0, headingCos = 0.0;
    std::string headingText;
    double SOG = -1.0;
    double sogMetresPerSecond = -1.0;
    double COG = -1.0, cogRadians = -1.0, cogSin = 0.0, cogCos = 0.0;
    std::string cogText;
    CXYArray predictorPoints;
    std::int32_t labelOffsetX = 0, labelOffsetY = 0;
    bool inRange = true;
    double range = DBL_MAX;
    std::string rangeText;
    double bearing = 0.0;
    std::string bearingText;
    bool cpaValid = false;
    double TCPA = 0.0;
    std::string tcpaText;
    double CPA = DBL_MAX;
    std::string cpaText;
    double crossingRange = DBL_MAX;
    std::string crossingRangeText;
    double crossingTime = DBL_MAX;
    std::string crossingTimeText;
    std::int32_t reserved3 = 0;
    std::string reserved4;
    std::int32_t altitude = 0;
    std::string altitudeText;
    std::int32_t aidType = 0;
    std::string aidTypeText;
    bool offPosition = false;
    std::int32_t personsOnBoard = 0;
    std::int32_t displayState = 0;
    CTrail trail;
    tagXY lastTrailPoint;
    double lastReport = 0.0;
    std::int32_t timedOut = 1;
    // The watched boundaries the target was last reported inside, by the boundary's serial
    // (CBoundary::GetSerial: the boundary watch's state, one entry per boundary, so overlapping
    // boundaries and boundaries of the same name keep their own, and a boundary made later at
    // a freed one's address inherits nothing).
    std::vector<std::uint64_t> insideBoundaries;
};
