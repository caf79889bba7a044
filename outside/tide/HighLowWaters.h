#pragma once
// High and low waters of one tidal port over whole days, as the Tide library's windows list
// them: the turning points of the port's predicted height curve, with their date and time of
// day in the prediction year.

#include <string>
#include <vector>

class CNP159;

struct HighLowWaterRow {
    double time = 0.0;    // program-clock seconds
    double height = 0.0;  // metres
    bool highWater = false;
    int dayOfYear = 1;    // 1 = 1 January of the prediction year; past its last day, the next January
    int month = 1;        // 1 to 12
    int day = 1;          // of the month
    int hour = 0;
    int minute = 0;       // rounded to the nearest minute
};

// The high and low waters of port `portIndex` (0-based) from 00:00 of day `firstDay` (1 = 1
// January) for `dayCount` days, in time order, found as the standard ports' list finds them
// (PredictTurningPoints, across the year's ends on the tables of the years either side). Days
// that run past the year's end go on into the next January on the next year's tables (two days
// from 31 December are 31 December and 1 January). The port becomes the current port. Empty for
// a port that does not exist or a first day outside the prediction year.
std::vector<HighLowWaterRow> PortHighLowWaters(CNP159& tides, int portIndex, int firstDay, int dayCount);

// "HW 06:12  5.3 m" / "LW 12:40  0.9 m".
std::string HighLowWaterText(const HighLowWaterRow& row);
// "12 Mar" for a row's date.
std::string HighLowWaterDate(const HighLowWaterRow& row);

// "12 Mar" for day `dayOfYear` (1-based) of `year`.
std::string TideDayText(int year, int dayOfYear);
bool TideLeapYear(int year);

// Day of year (1-based) of today's date, kept inside the prediction year's days.
int TodayInTideYear(const CNP159& tides);
