#pragma once
// The texts of the chart information sheet: the host's description of a chart turned into the
// values of its General, State of Correction and Datums pages.

#include "libs/duzoduzoz/Export.h"

#include <cstdint>
#include <string>

namespace duzoduzoz {

// The host's description of one chart panel; only read. Date texts hold the year in
// characters 0-3, the month in 4-5 and the day in 6-7.
struct _PANELDESCRIPTIONDEF {
    const char* Title;
    char Scale[16];
    char DepthUnits[32];
    const char* SpecialWarnings;
    const char* PublicationDate;
    const char* LatestNotice;  // year (4) and number (5) of the latest notice; all "0" when none
    const char* EditionDate;
    const char* CountryOfOrigin;
    const char* ChartNumber;
    const char* CorrectionDate;  // or empty
    const double* LatitudeShift;   // WGS 84 shift, minutes, negative south
    const double* LongitudeShift;  // minutes, negative west
    const std::uint8_t* ShiftAvailable;
    const char* HorizontalDatum;
    char DepthDatum[64];
};

// A host text without leading and trailing blanks; a null text gives an empty one.
std::string DescriptionText(const char* text);

// "05 Jan 2014" for a valid day (1-31), month (1-12) and year (1900 on); else empty.
std::string FormatShortDate(int day, int month, int year);
// FormatShortDate of a "yyyymmdd" date text; empty when the text is short or not a date.
std::string FormatDescriptionDate(const char* date);

// "None issued since chart edition date" for nine zeros, else "No. 23 of 2014".
std::string LatestNoticeText(const char* latestNotice);

// The week of the year a "yyyymmdd" date falls in, weeks starting on Sunday and the days
// before the first Sunday in week 0; an impossible day or month counts as 1 January.
int CorrectionWeek(const std::string& date, int& year);
// "Corrected to Week w/yyyy" of the correction date, or of the publication date when the
// correction date is empty.
std::string CorrectionWeekText(const _PANELDESCRIPTIONDEF& description);

// The shift lines of the Datums page ("3 Minutes of Latitude South", ...).
std::string LatitudeShiftText(double minutes);
std::string LongitudeShiftText(double minutes);

// "Chart %s Information" with the chart number.
std::string ChartInformationCaption(const _PANELDESCRIPTIONDEF& description);

}  // namespace duzoduzoz
