// The built-in tide data set: the daily angle and factor table and the moon phases of the set
// year (computed by TideAstronomy.cpp), and the tidal ports of the coasts of Wales,
// the Bristol Channel and the east and south of Ireland whose harmonic constants are known to
// this program, with their seasonal, monthly M2 and spring-neap mean-level rows.
//
// The tables are text rows of comma-separated fields read with CDelimitedText, each list
// ending at an empty row. A row that cannot be read is left out with a message; it never
// leaves a half-filled port or a short table behind.

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/DateTime.h"
#include "foundation/DelimitedText.h"
#include "foundation/NumberText.h"
#include "foundation/TextHelpers.h"
#include "tides/NP159.h"
#include "tides/TideAstronomy.h"

namespace {

constexpr double kDegreesToRadians = 0.017453292519943;
constexpr const char* kBuiltInArea = "Wales/Ireland";

// code, name, latitude degrees, minutes, N, longitude degrees, minutes, W, mean level Z0,
// M2 g, H, S2 g, H, K1 g, H, O1 g, H, quarter-diurnal phase, coefficient, sixth-diurnal
// phase, coefficient. "w" for the mean level: taken from the port's mean-level row; "v" for
// the M2 amplitude: taken from its monthly row.
const char* const kPortRows[] = {
    "489, Port Cardigan, 52, 07, N, 4, 41, W, 2.39, 223, 1.26, 245, 0.42, 47, 0.04, 359, 0.06, 341, 0.111, 218, 0.022",
    "493, \"Martin,s Haven\", 51, 44, N, 5, 15, W, 3.54, 180, 1.84, 224, 0.68, 195, 0.05, 357, 0.07, 295, 0.018, 0 , 0",
    "496, MILFORD HAVEN, 51, 42, N, 5, 03, W, 3.85, 173, 2.22, 217, 0.81, 131, 0.07, 355, 0.07, 320, 0.01, 354, 0.001",
    "513, Barry, 51, 23, N, 3, 16, W, w, 185, 3.82, 240, 1.37, 139, 0.06, 359, 0.07, 5, 0.007, 47, 0",
    "513A, Flat Holm, 51, 23, N, 3, 07, W, w, 190, v, 246, 1.35, 140, 0.06, 3, 0.08, 1, 0.009, 15, 0",
    "514, CARDIFF, 51, 27, N, 3, 10, W, 6.58, 191, 4.01, 246, 1.45, 140, 0.07, 4, 0.07, 338, 0.006, 30, 0.001",
    "523, PORT OF BRISTOL(AVONMOUTH), 51, 30, N, 2, 44, W, w, 201, v, 260, 1.51, 142, 0.07, 4, 0.07, 298, 0.015, 26, 0.001",
    "525A, \"St.Thomas,s Head\", 51, 24, N, 2, 56, W, 6.7, 194, 4.25, 250, 1.44, 130, 0.06, 0, 0.07, 7, 0.007, 12, 0.001",
    "607, Courtown, 52, 39, N, 6, 13, W, 0.94, 253, 0.15, 283, 0.14, 188, 0.09, 55, 0.07, 292, 1.172, 319, 0.311",
    "751, Ringaskiddy, 51, 50, N, 8, 19, W, 2.35, 152, v, 197, 0.44, 160, 0.02, 44, 0.03, 297, 0.029, 113, 0.007",
    "",
};

// first port number, last port number, "F", empty, twelve mean-level corrections (m).
const char* const kSeasonalRows[] = {
    "513,513,F,,-0.1,-0.1,0,0,0,0,0,0,0.1,0.1,0,0",
    "0513A,534,F,,0,0,-0.1,-0.1,-0.1,-0.1,0,0,0.1,0.1,0.1,0.1",
    "535,548,F,,0.1,0,0,-0.1,-0.1,-0.1,0,0,0,0,0.1,0.1",
    "767,768,F,,0,0,-0.1,-0.1,-0.1,0,0,0,0,0,0.1,0.1",
    "",
};
// The row for Flat Holm, whose lettered code would otherwise fall under "513,513".
constexpr const char* kFlatHolmCode = "513A";
constexpr std::string_view kFlatHolmSeasonalRow = "0513A,534";

// code, "MH", twelve M2 amplitudes in centimetres.
const char* const kMonthlyM2Rows[] = {
    "513A, MH, 377, 382, 389, 394, 397, 400, 397, 391, 384, 378, 375, 375",
    "523, MH, 424, 427, 431, 430, 424, 416, 415, 421, 431, 437, 434, 428",
    "751, MH, 142, 142, 143, 143, 141, 139, 139, 142, 145, 147, 146, 143",
    "",
};

// code, lag in days, reference mean level, mean level 0 to 7 days from springs (m).
const char* const kMeanLevelRows[] = {
    "513a, 2, 6.2, 6.27, 6.27, 6.25, 6.22, 6.19, 6.16, 6.14, 6.13",
    "517, 2, 6.86, 7.05, 7.03, 6.98, 6.91, 6.83, 6.76, 6.7, 6.67",
    "518, 3, 6.42, 6.56, 6.55, 6.51, 6.46, 6.4, 6.35, 6.3, 6.28",
    "519, 3, 5.74, 5.99, 5.97, 5.9, 5.81, 5.71, 5.61, 5.53, 5.49",
    "521, 3, 3.94, 4.44, 4.39, 4.27, 4.09, 3.88, 3.68, 3.52, 3.45",
    "522, 3, 3.44, 4.04, 3.99, 3.84, 3.61, 3.36, 3.12, 2.94, 2.85",
    "522b, 2, 3.25, 3.9, 3.87, 3.7, 3.45, 3.16, 2.89, 2.68, 2.58",
    "523, 2, 6.95, 7.07, 7.06, 7.03, 6.99, 6.94, 6.9, 6.86, 6.84",
    "",
};

bool IsNumberText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return !text.empty() && std::string_view("+-.0123456789").find(text.front()) != std::string_view::npos;
}

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

bool IsSet(double v)
{
    return v != DBL_MAX && std::isfinite(v);
}

// Reads `count` numbers of the line into `out`; false when one is missing.
template <std::size_t N>
bool ReadNumbers(CDelimitedText& line, std::array<double, N>& out, std::size_t count, double scale = 1.0)
{
    for (std::size_t i = 0; i < count && i < N; ++i) {
        const double v = line.ReadDouble();
        if (!IsSet(v))
            return false;
        out[i] = v * scale;
    }
    return true;
}

// Twelve monthly values and January's again as the thirteenth.
bool ReadMonths(CDelimitedText& line, MonthlyTable& table, double scale = 1.0)
{
    MonthlyTable read;
    if (!ReadNumbers(line, read.values, 12, scale))
        return false;
    read.values[12] = read.values[0];
    read.present = true;
    table = read;
    return true;
}

bool ApplySeasonalRow(std::string_view row, CTidalPort& port)
{
    CDelimitedText line;
    line.SetText(row);
    line.SkipFields(4);  // first, last, "F", empty
    return ReadMonths(line, port.seasonal);
}

// The seasonal row of a port: Flat Holm's own, else the first row whose number range holds
// the leading number of the code.
const char* FindSeasonalRow(const CTidalPort& port)
{
    if (EqualsNoCase(port.code, kFlatHolmCode)) {
        for (const char* row : kSeasonalRows) {
            if (std::string_view(row).substr(0, kFlatHolmSeasonalRow.size()) == kFlatHolmSeasonalRow)
                return row;
        }
        return nullptr;
    }
    const int n = PortCodeNumber(port.code);
    for (const char* row : kSeasonalRows) {
        if (!*row)
            break;
        CDelimitedText line;
        line.SetText(row);
        const int first = line.ReadInt();
        const int last = line.ReadInt();
        if (first <= n && n <= last)
            return row;
    }
    return nullptr;
}

const char* FindRowByCode(const char* const* rows, const std::string& code)
{
    for (; **rows; ++rows) {
        CDelimitedText line;
        line.SetText(*rows);
        if (EqualsNoCase(Trimmed(line.ReadText()), code))
            return *rows;
    }
    return nullptr;
}

}  // namespace

void CNP159::LoadBuiltInFactors()
{
    // The year not yet set (0) takes the year now.
    const std::vector<std::string> rows = AstronomicalFactorRows(year != 0 ? year : TideYearNow());
    int rowNumber = 0;
    for (const std::string& row : rows) {
        ++rowNumber;
        CDelimitedText line;
        line.SetText(row);
        std::array<double, 8> v{};
        if (!ReadNumbers(line, v, 8)) {
            // A short table gives heights of 0 past its end; it is never read past.
            AddMessage("The built-in tide factor table is damaged at row " + std::to_string(rowNumber) +
                       "; tide heights are not available from that day on.");
            break;
        }
        factors.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
}

void CNP159::LoadBuiltInMoonPhases()
{
    springNeapTimes.clear();
    moonPhases.clear();
    // The year's phases and the next year's after them: the streams' spring and neap rates go
    // on across the year's end with the standard ports' high and low waters.
    const int y = year != 0 ? year : TideYearNow();
    std::vector<std::string> rows = MoonPhaseRows(y);
    const std::size_t ofTheYear = rows.size();
    const std::vector<std::string> next = MoonPhaseRows(y + 1);
    rows.insert(rows.end(), next.begin(), next.end());
    int rowNumber = 0;
    for (const std::string& row : rows) {
        ++rowNumber;
        CDelimitedText line;
        line.SetText(row);
        MoonPhaseDef phase;
        MoonPhaseDef::Instant* instants[4] = {&phase.newMoon, &phase.firstQuarter, &phase.fullMoon,
                                               &phase.lastQuarter};
        bool complete = true;
        for (MoonPhaseDef::Instant* at : instants) {
            at->day = line.ReadInt();
            at->month = line.ReadInt();
            at->year = line.ReadInt();
            at->hour = line.ReadInt();
            at->minute = line.ReadInt();
            if (at->day == INT_MAX || at->month == INT_MAX || at->year == INT_MAX ||
                at->hour == INT_MAX || at->minute == INT_MAX) {
                complete = false;
                break;
            }
        }
        if (!complete) {
            // A gap in the list would pair a spring with the wrong neap; stop at the damage.
            AddMessage("The built-in moon phases are damaged at row " + std::to_string(rowNumber) +
                       "; spring and neap times end there.");
            break;
        }
        const std::int64_t newMoon = LocalStandardTimeT(phase.newMoon.year, phase.newMoon.month,
                                                        phase.newMoon.day, phase.newMoon.hour,
                                                        phase.newMoon.minute);
        // The next year's list starts in December: its lunations already held are passed over.
        if (static_cast<std::size_t>(rowNumber) > ofTheYear && !springNeapTimes.empty() &&
            newMoon <= springNeapTimes.back())
            continue;
        moonPhases.push_back(phase);
        for (const MoonPhaseDef::Instant* at : instants)
            springNeapTimes.push_back(LocalStandardTimeT(at->year, at->month, at->day, at->hour, at->minute));
    }
}

void CNP159::LoadBuiltInPorts()
{
    for (const char* row : kPortRows) {
        if (!*row)
            break;
        CDelimitedText line;
        line.SetText(row);
        auto port = std::make_unique<CTidalPort>();
        port->Reset();
        port->code = Trimmed(line.ReadText());
        port->name = Trimmed(line.ReadText());
        port->area = kBuiltInArea;
        const double latDegrees = line.ReadDouble();
        const double latMinutes = line.ReadDouble();
        line.ReadText();  // hemisphere letter
        const double lonDegrees = line.ReadDouble();
        const double lonMinutes = line.ReadDouble();
        line.ReadText();
        std::string numbers[13];
        for (std::string& text : numbers)
            text = line.ReadText();
        const std::string label = port->name + " (" + port->code + ")";
        if (line.IsEndReached() || !IsSet(latDegrees) || !IsSet(latMinutes) || !IsSet(lonDegrees) ||
            !IsSet(lonMinutes)) {
            AddMessage("The built-in tide port " + label + " is incomplete and has been left out.");
            continue;
        }
        port->latitude = (latDegrees + latMinutes / 60.0) * kDegreesToRadians;
        port->longitude = -(lonDegrees + lonMinutes / 60.0) * kDegreesToRadians;
        std::array<double, 13> constants{};
        for (std::size_t i = 0; i < 13; ++i)
            constants[i] = IsNumberText(numbers[i]) ? ParseDoublePrefix(Trimmed(numbers[i])) : 0.0;
        port->SetConstants(constants);
        const bool m2AmplitudeFromMonths = !IsNumberText(numbers[2]);
        port->timeOffset = 0.0;

        if (const char* seasonal = FindSeasonalRow(*port))
            ApplySeasonalRow(seasonal, *port);

        if (const char* monthly = FindRowByCode(kMonthlyM2Rows, port->code)) {
            CDelimitedText months;
            months.SetText(monthly);
            months.SkipFields(2);  // code, "MH"
            ReadMonths(months, port->m2Amplitudes, 0.01);
        }

        if (const char* levels = FindRowByCode(kMeanLevelRows, port->code)) {
            CDelimitedText table;
            table.SetText(levels);
            table.SkipFields(1);
            const int lag = table.ReadInt();
            CTidalPort::MeanLevelTable read;
            if (lag != INT_MAX && lag >= 0 && lag < 366 && ReadNumbers(table, read.levels, 9)) {
                read.present = true;
                read.lagDays = lag;
                port->meanLevels = read;
            }
        }

        // A mean level marked "w" without a mean-level row reads as its letter does, 0: the
        // table gives Barry so, and the port is kept (its heights are about that level).
        if (m2AmplitudeFromMonths && !port->m2Amplitudes.present) {
            AddMessage("The built-in tide port " + label +
                       " has no monthly M2 amplitudes and has been left out.");
            continue;
        }
        ports.push_back(std::move(port));
    }
}
