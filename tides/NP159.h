#pragma once
// Tide heights at tidal ports by the simplified harmonic method.
//
// Four principal constituents (M2, S2, K1, O1) whose astronomical angles and factors are
// tabulated per day (the factor table), each port's harmonic constants, two shallow-water
// terms (quarter- and sixth-diurnal, from the combined semidiurnal wave), a seasonal
// mean-level correction and, at ports whose mean level follows the spring-neap cycle, a mean
// level chosen by the days from springs (the moon-phase list).
//
// Accuracy: the method's own; with the tables of 2020 the result for MILFORD HAVEN on
// 1 January at 00:00 is 4.4708 m to the printed 0.1 mm of the worked example the tests hold.
// The factor table and the moon phases are computed for the year set (TideAstronomy.h).
//
// One object lives for the whole run (the main frame's member). The tide windows of the user
// interface receive it by pointer, so members keep this order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tides/TidalPort.h"

class CNP159 {
public:
    // Empty tables, year 0; reads the settings "NP159".
    CNP159();
    ~CNP159();
    CNP159(const CNP159&) = delete;
    CNP159& operator=(const CNP159&) = delete;

    void RemoveAllPorts();
    // Writes the settings "NP159"; false when the file could not be saved.
    [[nodiscard]] bool WriteSettings() const;
    void ReadSettings();

    // Sets the year to the tables' year now (TideYearNow: universal time), removes the ports
    // and loads the factor table and moon phases computed for the year and the built-in ports.
    void SetUpYear();
    // The same for a given year (tests, tools).
    void SetUpYear(int year);
    // Takes the year, its tables, ports and loading messages from `other` (set up apart, on a
    // worker thread), keeping this object's settings; `other` is left with the old ones. The
    // port shown follows the user's choice (ShowChosenPort).
    void TakeTablesFrom(CNP159& other);

    // The port the user chose for the tide windows, by its number and name.
    struct PortChoice {
        std::string code;  // empty when the settings are those of earlier versions (an index only)
        std::string name;
    };
    // The current port, or the user's choice it stands in for while the tables lack that one; the
    // settings keep it, so a later file that lists the port again is followed.
    PortChoice ChosenPort() const;
    // Makes the port of the choice's number current in the ports held. When they hold none, the
    // first port stands in for it; when theirs has another name (a user's file replacing a
    // built-in port has lapsed), that one is shown. Either way a message names the port chosen
    // and the one shown instead: every start and every New Year say it alike. An empty choice
    // keeps the current port.
    void ShowChosenPort(const PortChoice& choice);

    // The port at the index with its height curve computed, made current; null when there
    // is no port or the index is neither the current one nor inside the list. Loads the
    // ports from the data files first when the list is empty.
    CTidalPort* SelectPort(int index);
    // Fills the port's curve (one point a minute, 1 January 00:00 to 1 January 00:00 of the
    // next year) when it is empty.
    void ComputeHeightCurve(CTidalPort* port);
    // Height in metres at `hours` after 00:00 of day of year `dayOfYear` (1 = 1 January) of
    // the object's year, `month` being that day's month. 0 when the factor table has no rows
    // for the day or a factor is zero.
    double ComputeHeight(int month, int dayOfYear, const CTidalPort* port, double hours) const;

    // Every intermediate value of one height (phases in degrees, amplitudes in metres);
    // false (and a height of 0) where ComputeHeight gives 0.
    struct HeightTerms {
        double m2Phase = 0, m2Amplitude = 0, s2Phase = 0, s2Amplitude = 0;
        double k1Phase = 0, k1Amplitude = 0, o1Phase = 0, o1Amplitude = 0;
        double sine = 0, cosine = 0;  // S and C of the combined semidiurnal wave
        double theta = 0, range = 0;  // its phase (radians, [0, 2 pi)) and amplitude R
        double meanLevel = 0;
        double height = 0;
    };
    bool ComputeHeightTerms(int month, int dayOfYear, const CTidalPort* port, double hours,
                            HeightTerms& terms) const;

    // The spring and neap instants of the spring/neap interval that holds `t` (both ends
    // inclusive, an instant on an inner boundary belongs to the interval ending there).
    bool GetSpringNeapBracket(std::int64_t t, std::int64_t* spring, std::int64_t* neap) const;

    // Data files of the "Tides" folder (TideDataFiles.cpp).
    void LoadPorts(int year);
    // The ports of the year's data files added to the ports held: a file's port replaces the
    // held port of the same number (leading zeros and case aside). The files' messages are
    // kept for TakeMessages. False when the files hold no port (nothing changes).
    bool LoadDataFilePorts();

    // The built-in data set (BuiltInTideData.cpp).
    void LoadBuiltInFactors();
    void LoadBuiltInMoonPhases();
    void LoadBuiltInPorts();

    // Messages of the last loading (a port left out, a file unreadable), for the user
    // interface to show; taking them empties the list.
    std::vector<std::string> TakeMessages();
    void AddMessage(std::string text) { m_messages.push_back(std::move(text)); }

    CTidalPort* FindPortByCode(const std::string& code) const;

    bool useTides = false;
    bool displaySecondaryPorts = false;
    bool displayStandardPorts = false;
    bool labelPorts = false;
    std::int32_t currentPort = 0;
    std::int32_t year = 0;
    double yearStart = 0.0;  // program clock of 1 January 00:00 of the year
    double yearEnd = 0.0;    // program clock of 1 January 00:00 of the next year
    std::vector<TidalFactorDef> factors;  // row i for day of year i + 1, plus the next 1 January
    std::vector<MoonPhaseDef> moonPhases;
    // New moon, first quarter, full moon, last quarter, new moon, ...: springs at even
    // positions, neaps at odd ones.
    std::vector<std::int64_t> springNeapTimes;
    std::vector<std::unique_ptr<CTidalPort>> ports;
    unsigned char reserved[64] = {};
    std::uint32_t reservedWords[3] = {};

private:
    std::vector<std::string> m_messages;
    // The user's choice while another port stands in for it (the index shown in its place), or
    // the choice of the settings until the ports are loaded (no stand-in yet).
    PortChoice m_choice;
    int m_standIn = -1;
    // The time value of 00:00 of the last day a mean level was looked up for: a year's curve
    // asks for each day 1440 times, and the C library's conversion is the costliest step.
    mutable struct {
        int dayOfYear = 0;
        int year = 0;
        std::int64_t midnight = 0;
    } m_meanLevelDay;
};

// The program-clock seconds of 1 January 00:00 of `year`.
double TideYearStart(int year);
// The year of the tables now: the year of the universal-time calendar (the tables' clock) on
// the program's clock.
int TideYearNow();

// One constituent at `hours` after 00:00, interpolated between this day's and the next day's
// angle and factor. False when either factor is zero; else the phase angle (degrees, [0, 360)
// for the built-in tables) and amplitude (metres). `bound` is the least daily advance in
// degrees (600 for semidiurnal, 300 for diurnal constituents).
bool InterpolateConstituent(double angle, double factor, double nextAngle, double nextFactor,
                            double phaseLag, double amplitude, double hours, double bound,
                            double* phaseAngle, double* constituentAmplitude);

// The month (1-12) of a day of year in a year of the given leap-ness; 12 past the end.
int MonthOfDayOfYear(int dayOfYear, bool leapYear);
