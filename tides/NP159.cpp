#include "tides/NP159.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/TextHelpers.h"

namespace {

constexpr const char* kSettingsOwner = "NP159";
constexpr double kDegreesToRadians = 0.017453292519943;
constexpr double kSecondsPerYear = 31536000.0;
constexpr double kPi = 3.141592653589793;

// Integer division truncating toward zero, as the calendar formula of the program clock has it.
long long YearDays(long long y)
{
    return y / 4 + y / 400 - y / 100;
}

}  // namespace

double TideYearStart(int y)
{
    return static_cast<double>((YearDays(y - 1) - 485) * 86400LL) +
           static_cast<double>(y - 2000) * kSecondsPerYear;
}

int MonthOfDayOfYear(int dayOfYear, bool leapYear)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int before = 0;
    for (int m = 0; m < 12; ++m) {
        before += kDays[m] + (m == 1 && leapYear ? 1 : 0);
        if (dayOfYear <= before)
            return m + 1;
    }
    return 12;
}

bool InterpolateConstituent(double angle, double factor, double nextAngle, double nextFactor,
                            double phaseLag, double amplitude, double hours, double bound,
                            double* phaseAngle, double* constituentAmplitude)
{
    if (factor == 0.0 || nextFactor == 0.0)
        return false;
    // The tabulated angle falls by the daily advance; the difference of two days' angles is
    // that advance less whole turns, so turns are added back until it passes the bound.
    double advance = angle - nextAngle;
    while (advance <= bound)
        advance += 360.0;
    double a = angle + phaseLag;
    if (a >= 360.0)
        a -= 360.0;
    a -= advance / 24.0 * hours;
    if (a < 0.0)
        a += 360.0;
    *phaseAngle = a;
    *constituentAmplitude = (factor + (nextFactor - factor) / 24.0 * hours) * amplitude;
    return true;
}

CNP159::CNP159()
{
    ReadSettings();
}

CNP159::~CNP159()
{
    RemoveAllPorts();
}

void CNP159::RemoveAllPorts()
{
    for (auto& port : ports)
        port->Reset();
    ports.clear();
}

void CNP159::ReadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsOwner)) {
        currentPort = 0;
        useTides = true;
        displayStandardPorts = true;
        displaySecondaryPorts = false;
        labelPorts = false;
        return;
    }
    currentPort = file.ReadInt(0);
    useTides = file.ReadBool(false);
    displayStandardPorts = file.ReadBool(true);
    displaySecondaryPorts = file.ReadBool(true);
    labelPorts = file.ReadBool(false);
    // The port by its number and name (files of earlier versions keep only its index).
    m_choice.code = file.ReadText();
    m_choice.name = file.ReadText();
    m_standIn = -1;
}

bool CNP159::WriteSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsOwner))
        return false;
    file.WriteInt("Current Port Number", currentPort);
    file.WriteBool("Use Tides", useTides);
    file.WriteBool("Display Standard Ports", displayStandardPorts);
    file.WriteBool("Display Secondary Ports", displaySecondaryPorts);
    file.WriteBool("Label Ports", labelPorts);
    // The index alone would follow whatever port a later list holds there, or a port standing
    // in for a lapsed one; the number and name keep the user's choice.
    const PortChoice chosen = ChosenPort();
    if (!chosen.code.empty()) {
        file.WriteText("Current Port Code", chosen.code);
        file.WriteText("Current Port Name", chosen.name);
    }
    return file.Close();
}

int TideYearNow()
{
    int year = 0;
    SecondsToDayOfYear(GetUtcSeconds(), nullptr, &year, nullptr);
    return year;
}

void CNP159::SetUpYear()
{
    // The tables list universal time: their year is that of the universal-time calendar, so
    // "today" of every tide window lies inside them.
    SetUpYear(TideYearNow());
}

void CNP159::TakeTablesFrom(CNP159& other)
{
    // The port shown is kept by its number, not by its place in the list: the new year's files
    // may hold other ports, or none of the user's.
    const PortChoice chosen = ChosenPort();
    std::swap(year, other.year);
    std::swap(yearStart, other.yearStart);
    std::swap(yearEnd, other.yearEnd);
    factors.swap(other.factors);
    moonPhases.swap(other.moonPhases);
    springNeapTimes.swap(other.springNeapTimes);
    ports.swap(other.ports);
    std::swap(m_meanLevelDay, other.m_meanLevelDay);
    // What the new tables' loading had to say goes with them.
    for (std::string& message : other.TakeMessages())
        m_messages.push_back(std::move(message));
    if (chosen.code.empty()) {
        if (currentPort >= static_cast<int>(ports.size()))
            currentPort = 0;
        return;
    }
    ShowChosenPort(chosen);
}

CNP159::PortChoice CNP159::ChosenPort() const
{
    const bool shown = currentPort >= 0 && currentPort < static_cast<int>(ports.size()) &&
                       ports[static_cast<std::size_t>(currentPort)];
    // Before the ports are loaded, and while a port stands in, the choice is the one held.
    if (!shown || currentPort == m_standIn)
        return m_choice;
    const CTidalPort& port = *ports[static_cast<std::size_t>(currentPort)];
    return {port.code, port.name};
}

void CNP159::ShowChosenPort(const PortChoice& choice)
{
    m_standIn = -1;
    m_choice = choice;
    if (choice.code.empty() || ports.empty())
        return;
    int found = -1;
    for (std::size_t i = 0; i < ports.size() && found < 0; ++i)
        if (ports[i] && SamePortNumber(ports[i]->code, choice.code))
            found = static_cast<int>(i);
    if (found >= 0 && ports[static_cast<std::size_t>(found)]->name == choice.name) {
        currentPort = found;
        return;
    }
    // The tables lack the port chosen: the port of its number under another name, or the first.
    currentPort = found >= 0 ? found : 0;
    m_standIn = currentPort;
    const CTidalPort* shown = ports[static_cast<std::size_t>(currentPort)].get();
    m_messages.push_back("The tide data of " + std::to_string(year) + " have no port " + choice.code + " (" +
                         choice.name + "); the tide windows show " + (shown ? shown->name : std::string("no port")) +
                         " instead.");
}

void CNP159::SetUpYear(int y)
{
    year = y;
    m_meanLevelDay = {};
    RemoveAllPorts();
    factors.clear();
    LoadBuiltInFactors();
    LoadBuiltInMoonPhases();
    LoadBuiltInPorts();
    yearStart = TideYearStart(y);
    yearEnd = TideYearStart(y + 1);
}

std::vector<std::string> CNP159::TakeMessages()
{
    std::vector<std::string> taken;
    taken.swap(m_messages);
    return taken;
}

CTidalPort* CNP159::FindPortByCode(const std::string& code) const
{
    for (const auto& port : ports) {
        if (EqualsNoCase(port->code, code))
            return port.get();
    }
    return nullptr;
}

CTidalPort* CNP159::SelectPort(int index)
{
    if (ports.empty())
        LoadPorts(year);
    if (ports.empty())
        return nullptr;
    CTidalPort* result = nullptr;
    const int count = static_cast<int>(ports.size());
    if (index == currentPort) {
        if (currentPort < 0 || currentPort >= count)
            currentPort = 0;
        result = ports[static_cast<std::size_t>(currentPort)].get();
    } else if (index >= 0 && index < count) {
        result = ports[static_cast<std::size_t>(index)].get();
        currentPort = index;
    } else {
        return nullptr;
    }
    ComputeHeightCurve(result);
    return result;
}

namespace {

// Day of year, its month, hours after 00:00 and the calendar year of a program-clock value.
struct CurveDay {
    int year;
    int dayOfYear;
    int month;
    double hours;
};

CurveDay SplitCurveTime(double t)
{
    int y = 2000 - static_cast<int>(std::trunc(t / -kSecondsPerYear));
    if (TideYearStart(y) > t)
        --y;
    const double s = t - TideYearStart(y);
    const int d = static_cast<int>(std::trunc(s / 86400.0)) + 1;
    const double h = (s - (d - 1) * 86400.0) / 3600.0;
    return {y, d, MonthOfDayOfYear(d, IsLeapYear(y)), h};
}

}  // namespace

void CNP159::ComputeHeightCurve(CTidalPort* port)
{
    if (!port || !port->curve.empty())
        return;
    // Counting whole minutes keeps the steps exact over the year (no drift of a summed step).
    const long long minutes = std::llround((yearEnd - yearStart) / 60.0);
    if (minutes < 0)
        return;
    port->curve.reserve(static_cast<std::size_t>(minutes) + 1);
    const int lastDay = IsLeapYear(year) ? 366 : 365;
    for (long long i = 0; i <= minutes; ++i) {
        const double t = yearStart + static_cast<double>(i) * 60.0;
        const CurveDay day = SplitCurveTime(t);
        // The last point, 1 January 00:00 of the next year, is the end of the last day: the
        // table's row of the next 1 January, not this year's first row.
        const double height = day.year == year ? ComputeHeight(day.month, day.dayOfYear, port, day.hours)
                                               : ComputeHeight(12, lastDay, port, 24.0);
        port->curve.push_back({t, height});
    }
}

double CNP159::ComputeHeight(int month, int dayOfYear, const CTidalPort* port, double hours) const
{
    HeightTerms terms;
    return ComputeHeightTerms(month, dayOfYear, port, hours, terms) ? terms.height : 0.0;
}

bool CNP159::ComputeHeightTerms(int month, int dayOfYear, const CTidalPort* port, double hours,
                                HeightTerms& terms) const
{
    terms = HeightTerms{};
    // Days outside the table, a missing port or month, or a zero factor give 0: no read
    // ever goes past the table, also on the last day of a leap year (rows 365 and 366).
    if (!port || factors.empty() || dayOfYear < 1 ||
        dayOfYear >= static_cast<int>(factors.size()) || month < 1 || month > 12)
        return false;
    const TidalFactorDef& p = factors[static_cast<std::size_t>(dayOfYear - 1)];
    const TidalFactorDef& n = factors[static_cast<std::size_t>(dayOfYear)];
    const std::size_t mi = static_cast<std::size_t>(month - 1);

    const double m2g = port->m2Phases.present ? port->m2Phases.values[mi] : port->m2Phase;
    const double m2h = port->m2Amplitudes.present ? port->m2Amplitudes.values[mi] : port->m2Amplitude;
    const double s2g = port->s2Phases.present ? port->s2Phases.values[mi] : port->s2Phase;
    const double s2h = port->s2Amplitudes.present ? port->s2Amplitudes.values[mi] : port->s2Amplitude;

    double aM2, hM2, aS2, hS2, aK1, hK1, aO1, hO1;
    if (!InterpolateConstituent(p.m2Angle, p.m2Factor, n.m2Angle, n.m2Factor, m2g, m2h, hours,
                                600.0, &aM2, &hM2) ||
        !InterpolateConstituent(p.s2Angle, p.s2Factor, n.s2Angle, n.s2Factor, s2g, s2h, hours,
                                600.0, &aS2, &hS2) ||
        !InterpolateConstituent(p.k1Angle, p.k1Factor, n.k1Angle, n.k1Factor, port->k1Phase,
                                port->k1Amplitude, hours, 300.0, &aK1, &hK1) ||
        !InterpolateConstituent(p.o1Angle, p.o1Factor, n.o1Angle, n.o1Factor, port->o1Phase,
                                port->o1Amplitude, hours, 300.0, &aO1, &hO1))
        return false;
    terms.m2Phase = aM2;
    terms.m2Amplitude = hM2;
    terms.s2Phase = aS2;
    terms.s2Amplitude = hS2;
    terms.k1Phase = aK1;
    terms.k1Amplitude = hK1;
    terms.o1Phase = aO1;
    terms.o1Amplitude = hO1;
    aM2 *= kDegreesToRadians;
    aS2 *= kDegreesToRadians;
    aK1 *= kDegreesToRadians;
    aO1 *= kDegreesToRadians;

    // The combined semidiurnal wave drives the shallow-water terms.
    const double s = hM2 * std::sin(aM2) + hS2 * std::sin(aS2);
    const double c = hM2 * std::cos(aM2) + hS2 * std::cos(aS2);
    double theta;
    if (c == 0.0) {
        theta = s < 0.0 ? 4.71238898038469 : 1.5707963267948966;
    } else {
        theta = std::atan(s / c);
        if (c < 0.0)
            theta += kPi;
        else if (s < 0.0)
            theta += 6.283185307179586;
    }
    const double r = std::sqrt(s * s + c * c);
    terms.sine = s;
    terms.cosine = c;
    terms.theta = theta;
    terms.range = r;

    double z = port->meanLevel;
    if (port->meanLevels.present) {
        int dd = dayOfYear - port->meanLevels.lagDays;
        int y = year;
        if (dd < 1) {
            --y;
            dd += IsLeapYear(y) ? 366 : 365;
        }
        if (m_meanLevelDay.dayOfYear != dd || m_meanLevelDay.year != y) {
            m_meanLevelDay.midnight = DayOfYearToTimeT(dd, y, 0.0);
            m_meanLevelDay.dayOfYear = dd;
            m_meanLevelDay.year = y;
        }
        // Within a day the conversion (standard time, no daylight saving) is linear in the
        // whole seconds it takes; 24 hours is the next midnight (the end of the day).
        const std::int64_t t = m_meanLevelDay.midnight + static_cast<std::int64_t>(
                                                             std::clamp(hours * 3600.0, 0.0, 86400.0));
        std::int64_t spring = 0;
        std::int64_t neap = 0;
        int daysFromSprings = 0;
        if (GetSpringNeapBracket(t, &spring, &neap)) {
            daysFromSprings = static_cast<int>(std::llabs((spring - t) / 86400));
            if (daysFromSprings > 7)
                daysFromSprings = 7;
        }
        z = port->meanLevels.levels[static_cast<std::size_t>(daysFromSprings) + 1];
    }

    const double qd = port->quarterDiurnalPhase * kDegreesToRadians + 2.0 * theta;
    const double sd = port->sixthDiurnalPhase * kDegreesToRadians + 3.0 * theta;
    terms.meanLevel = z;
    terms.height = z + c + hK1 * std::cos(aK1) + hO1 * std::cos(aO1) +
           port->quarterDiurnalCoefficient * r * r * std::cos(qd) +
           port->sixthDiurnalCoefficient * r * r * r * std::cos(sd) + port->seasonal.values[mi] -
           port->heightOffset;
    return true;
}

bool CNP159::GetSpringNeapBracket(std::int64_t t, std::int64_t* spring, std::int64_t* neap) const
{
    if (t == 0 || springNeapTimes.empty() || t < springNeapTimes.front() ||
        t > springNeapTimes.back())
        return false;
    for (std::size_t i = 1; i < springNeapTimes.size(); ++i) {
        if (springNeapTimes[i - 1] <= t && t <= springNeapTimes[i]) {
            const bool evenFirst = (i - 1) % 2 == 0;
            *spring = evenFirst ? springNeapTimes[i - 1] : springNeapTimes[i];
            *neap = evenFirst ? springNeapTimes[i] : springNeapTimes[i - 1];
            return true;
        }
    }
    return false;
}
