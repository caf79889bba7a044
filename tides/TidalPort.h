#pragma once
// One tidal port: its harmonic constants for the four principal constituents, its
// shallow-water terms, the optional seasonal, monthly and spring-neap mean-level tables, and
// its height curve of one point a minute over the year.
//
// Every port carries its own constants and is predicted from them alone (CNP159); a port's
// heights are never derived from another port's. The tide library of the user interface
// receives ports by pointer, so members keep this order.

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The astronomical data of one day at 00:00: angle (degrees) and factor of M2, S2, K1, O1.
// From one day to the next each angle falls by its constituent's daily advance (mod 360).
struct TidalFactorDef {
    double m2Angle = 0.0;
    double m2Factor = 0.0;
    double s2Angle = 0.0;
    double s2Factor = 0.0;
    double k1Angle = 0.0;
    double k1Factor = 0.0;
    double o1Angle = 0.0;
    double o1Factor = 0.0;
};

// The principal moon phases of one lunar month, universal time as tabulated.
struct MoonPhaseDef {
    struct Instant {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
    };
    Instant newMoon;
    Instant firstQuarter;
    Instant fullMoon;
    Instant lastQuarter;
};

// One point of a height curve: program-clock seconds and metres.
struct TideDataDef {
    double time = 0.0;
    double height = 0.0;
};

// A table of twelve monthly values, January first, and a thirteenth equal to January's.
struct MonthlyTable {
    bool present = false;
    std::array<double, 13> values{};
};

class CTidalPort {
public:
    CTidalPort() { Reset(); }

    // Empties the texts, zeroes the position, constants and tables, marks the four co-tidal
    // slots that stand for "no value" and frees the height curve.
    void Reset();

    // The thirteen numbers of a port in the order files and tables hold them: mean level Z0;
    // g and H of M2, S2, K1, O1; quarter-diurnal phase and coefficient; sixth-diurnal phase and
    // coefficient.
    void SetConstants(const std::array<double, 13>& values);

    std::string name;   // "MILFORD HAVEN"
    std::string code;   // the port's number, possibly with a letter: "496", "492A"
    double longitude = 0.0;  // radians, east positive
    double latitude = 0.0;   // radians, north positive
    std::string area;   // "Wales/Ireland" for the built-in ports
    double meanLevel = 0.0;  // Z0, metres
    double m2Phase = 0.0, m2Amplitude = 0.0;  // g (degrees), H (metres)
    double s2Phase = 0.0, s2Amplitude = 0.0;
    double k1Phase = 0.0, k1Amplitude = 0.0;
    double o1Phase = 0.0, o1Amplitude = 0.0;
    double quarterDiurnalPhase = 0.0;        // degrees
    double quarterDiurnalCoefficient = 0.0;  // per metre
    double sixthDiurnalPhase = 0.0;          // degrees
    double sixthDiurnalCoefficient = 0.0;    // per square metre
    double timeOffset = 0.0;    // seconds, from the data file's hhmm; 0 for built-in ports
    double heightOffset = 0.0;  // metres, subtracted from every predicted height
    MonthlyTable seasonal;      // mean-level corrections, metres
    MonthlyTable m2Phases;      // degrees
    MonthlyTable m2Amplitudes;  // metres
    MonthlyTable s2Phases;
    MonthlyTable s2Amplitudes;
    struct MeanLevelTable {
        bool present = false;
        int lagDays = 0;
        // A reference value, then the mean level 0, 1, ... 7 days from springs.
        std::array<double, 9> levels{};
    } meanLevels;
    std::array<unsigned char, 64> coTidal{};  // the port's block of "CoTidal.dat", unchanged
    std::vector<TideDataDef> curve;           // one point per 60 s over the year
};

// The leading decimal number of a port code ("492A" gives 492; 0 when there is none).
int PortCodeNumber(const std::string& code);
// True when two port codes name the same port: equal past blanks at their ends, leading zeros
// and letter case ("0496" and "496", "492a" and "492A"). Diamond and tide data files write a
// port's number in four digits where the port lists print it as it is.
bool SamePortNumber(std::string_view a, std::string_view b);
// The code as SamePortNumber compares it (past blanks at its ends and leading zeros, in lower
// case): two codes name the same port exactly when their keys are equal.
std::string PortNumberKey(std::string_view code);
