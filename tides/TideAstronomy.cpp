/*
 * Computes a year's tide astronomy as rows of comma-separated text: daily angles and factors of
 * M2, S2, K1 and O1, and the moon phases of each lunation in universal time. For the factors,
 * Constituents gives each constituent as a complex vector for a date, and FactorRow adds the close
 * neighbours to the four main ones. For the phases, MoonPhaseJde turns a lunation number into a
 * day count, which MoonPhaseRows corrects to universal time and rounds to the minute. The helpers
 * keep no state. Results are rounded late, so even a small change in the arithmetic can alter a
 * printed digit.
 */
#include "tides/TideAstronomy.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

// The arithmetic follows the table generator step by step (same operations in the same order)
// so that both give the same rounded rows.

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

double Radians(double degrees)
{
    return degrees * kDegToRad;
}

// The remainder with the sign of the divisor.
double Mod(double x, double m)
{
    double r = std::fmod(x, m);
    // fmod keeps the sign of x, so Mod(-30, 360) first gives -30 and then 330.
    if (r != 0.0 && ((m < 0.0) != (r < 0.0)))
        r += m;
    return r;
}

long long FloorDiv(long long a, long long b)
{
    // Integer division cuts toward zero: -1 / 1440 gives 0, where the day before the origin needs
    // -1.
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

struct Complex {
    double re = 0.0;
    double im = 0.0;
};

Complex Mul(Complex a, Complex b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex Add(Complex a, Complex b)
{
    return {a.re + b.re, a.im + b.im};
}

// exp(i x)
Complex Turn(double x)
{
    return {std::cos(x), std::sin(x)};
}

Complex Scale(double f, Complex z)
{
    return Mul({f, 0.0}, z);
}

// Days from 1970-01-01 of a civil date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from 1 March, which puts the leap day last; January and February belong to
    // the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The months run from March as 0, and (153 * month + 2) / 5 gives the days before each: 0, 31,
    // 61 and so on. The -3 wraps as an unsigned number, but the sum comes out right.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromDays(long long z)
{
    // Undoes DaysFromCivil step by step, so the two must keep the same offset and March-based
    // year. Day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which is 1 January of 1969 + 1.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365; without this the last days of a cycle would
    // slip into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

double JulianDay(int year, int month, int day)
{
    // January and February count as months 13 and 14 of the year before. For 2000-01-01 that gives
    // a = 19 and b = -13, and the result is 2451544.5; the half is there because Julian Days begin
    // at noon. Both products must be cut to whole numbers before they are added.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const long long a = FloorDiv(year, 100);
    const long long b = 2 - a + FloorDiv(a, 4);
    return static_cast<double>(static_cast<long long>(365.25 * (year + 4716))) +
           static_cast<double>(static_cast<long long>(30.6001 * (month + 1))) + day + b - 1524.5 + 0.0 / 24.0;
}

enum Constituent { M2, N2, L2, S2, K2, K1, P1, J1, O1, Q1, RHO1, kConstituents };

std::array<Complex, kConstituents> Constituents(int year, int month, int day)
{
    // Julian centuries from noon on 1 January 2000, the origin of the four polynomials below.
    const double t = (JulianDay(year, month, day) - 2451545.0) / 36525.0;
    // Mean longitudes in degrees of the moon (s), the sun (h), the lunar perigee (p) and the
    // moon's ascending node (n).
    const double s = Mod(218.3164477 + 481267.88123421 * t, 360.0);
    const double h = Mod(280.46646 + 36000.76983 * t, 360.0);
    const double p = Mod(83.3532465 + 4069.0137287 * t, 360.0);
    const double n = Mod(125.04452 - 1934.136261 * t, 360.0);
    // The mean sun's hour angle at midnight. S2 therefore gets 360 degrees, a whole turn, on every
    // date.
    const double t0 = 180.0;
    std::array<double, kConstituents> v{};
    v[M2] = 2 * t0 - 2 * s + 2 * h;
    v[N2] = 2 * t0 - 3 * s + 2 * h + p;
    v[L2] = 2 * t0 - s + 2 * h - p + 180;
    v[S2] = 2 * t0;
    v[K2] = 2 * t0 + 2 * h;
    v[K1] = t0 + h - 90;
    v[P1] = t0 - h + 90;
    v[J1] = t0 + s + h - p - 90;
    v[O1] = t0 - 2 * s + h + 90;
    v[Q1] = t0 - 3 * s + h + p + 90;
    v[RHO1] = t0 - 3 * s + 3 * h - p + 90;

    const double nr = Radians(n);
    auto c = [](double x) { return std::cos(x); };
    auto sn = [](double x) { return std::sin(x); };
    // Nodal corrections: f scales the amplitude and u, in degrees, shifts the angle as the moon's
    // node moves round. With the node at 0, fM2 is 1.0004 - 0.0373 + 0.0002 = 0.9633 and uM2 is 0.
    const double fM2 = 1.0004 - 0.0373 * c(nr) + 0.0002 * c(2 * nr);
    const double uM2 = -2.14 * sn(nr);
    const double fK1 = 1.0060 + 0.1150 * c(nr) - 0.0088 * c(2 * nr) + 0.0006 * c(3 * nr);
    const double uK1 = -8.86 * sn(nr) + 0.68 * sn(2 * nr) - 0.07 * sn(3 * nr);
    const double fO1 = 1.0089 + 0.1871 * c(nr) - 0.0147 * c(2 * nr) + 0.0014 * c(3 * nr);
    const double uO1 = 10.80 * sn(nr) - 1.34 * sn(2 * nr) + 0.19 * sn(3 * nr);
    const double fK2 = 1.0241 + 0.2863 * c(nr) + 0.0083 * c(2 * nr) - 0.0015 * c(3 * nr);
    const double uK2 = -17.74 * sn(nr) + 0.68 * sn(2 * nr) - 0.04 * sn(3 * nr);

    struct FU {
        double f, u;
    };
    std::array<FU, kConstituents> fu{};
    // Lunar neighbours borrow the corrections of their main constituent, while the solar S2 and P1
    // have none. K2 has its own, although it is later added to S2.
    fu[M2] = fu[N2] = fu[L2] = {fM2, uM2};
    fu[S2] = {1.0, 0.0};
    fu[K2] = {fK2, uK2};
    fu[K1] = fu[J1] = {fK1, uK1};
    fu[P1] = {1.0, 0.0};
    fu[O1] = fu[Q1] = fu[RHO1] = {fO1, uO1};

    std::array<Complex, kConstituents> z{};
    for (int i = 0; i < kConstituents; ++i)
        z[static_cast<std::size_t>(i)] =
            Scale(fu[static_cast<std::size_t>(i)].f, Turn(Radians(v[static_cast<std::size_t>(i)] +
                                                                  fu[static_cast<std::size_t>(i)].u)));
    return z;
}

// A weaker constituent folded into a main one: its amplitude as a fraction of the main one's, and
// its phase lag in degrees.
struct Neighbour {
    Constituent name;
    double ratio;
    double lag;
};

// Only the first `count` neighbours are used; S2 has one, and its second entry just fills the
// array.
struct Group {
    Constituent main;
    std::array<Neighbour, 2> neighbours;
    int count;
};

// Amplitude ratio and phase difference of each absorbed neighbour, fitted to the published
// daily rows of a reference year.
constexpr std::array<Group, 4> kGroups{{
    {M2, {{{N2, 0.1457, -17.38}, {L2, 0.0067, -27.41}}}, 2},
    {S2, {{{K2, 0.2119, -0.83}, {K2, 0.0, 0.0}}}, 1},
    {K1, {{{P1, 0.3443, 1.55}, {J1, 0.0608, 5.51}}}, 2},
    {O1, {{{Q1, 0.1786, -7.16}, {RHO1, 0.0289, -29.36}}}, 2},
}};

std::string FactorText(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", x);
    std::string text = buffer;
    // Zeros go before the point: "0.90" becomes "0.9" and "1.00" becomes "1." and then "1". The
    // point stops the loop, so "10.00" keeps the zero of its 10.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text.empty() ? "0" : text;
}

std::string FactorRow(int year, int month, int day)
{
    const std::array<Complex, kConstituents> z = Constituents(year, month, day);
    std::string row;
    for (const Group& g : kGroups) {
        // The neighbours are added as vectors, since their angles differ from the main one's;
        // adding the factors alone would ignore whether they strengthen or weaken it that day.
        Complex total = z[g.main];
        for (int i = 0; i < g.count; ++i) {
            const Neighbour& nb = g.neighbours[static_cast<std::size_t>(i)];
            // The minus sign turns the neighbour back by its lag, so a negative lag turns it
            // forward.
            total = Add(total, Mul(Scale(nb.ratio, Turn(-Radians(nb.lag))), z[nb.name]));
        }
        // The table holds the negated argument of the sum, brought into 0 to 360 degrees.
        const double angle = Mod(-(std::atan2(total.im, total.re) * kRadToDeg), 360.0);
        const double factor = std::hypot(total.re, total.im);
        const long long whole = static_cast<long long>(std::floor(angle + 0.5));
        row += row.empty() ? " " : ", ";
        // The remainder is taken after rounding: 359.6 rounds to 360 and must be written as 0.
        row += std::to_string(((whole % 360) + 360) % 360) + ", " + FactorText(factor);
    }
    return row;
}

// ---- Moon phases ----

double DeltaTSeconds(int year)
{
    // Seconds by which dynamical time runs ahead of universal time. For 2020, t is 20 and the
    // result is about 71.6.
    const double t = year - 2000.0;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
}

double SumOfSines(const double* c, const double* a, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += c[i] * std::sin(a[i]);
    return sum;
}

// Julian Ephemeris Day of phase k (whole: new moon, +0.25 first quarter, ...).
double MoonPhaseJde(double k)
{
    using std::pow;
    // Julian centuries from 2000, at 1236.85 lunations to a century. Phase k = 0 is the new moon
    // of 6 January 2000.
    const double t = k / 1236.85;
    double jde = (2451550.09766 + 29.530588861 * k + 0.00015437 * pow(t, 2.0) -
                  0.000000150 * pow(t, 3.0) + 0.00000000073 * pow(t, 4.0));
    // Allows for the slowly shrinking eccentricity of the earth's orbit. It multiplies the larger
    // terms that contain the sun's anomaly m, and is squared where these contain 2 * m.
    const double e = 1 - 0.002516 * t - 0.0000074 * pow(t, 2.0);
    // The angles, in radians: mean anomaly of the sun (m) and of the moon (mp), the moon's
    // argument of latitude (f) and the longitude of its node (om).
    const double m = Radians(Mod(2.5534 + 29.10535670 * k - 0.0000014 * pow(t, 2.0) - 0.00000011 * pow(t, 3.0), 360));
    const double mp = Radians(Mod(201.5643 + 385.81693528 * k + 0.0107582 * pow(t, 2.0) +
                                      0.00001238 * pow(t, 3.0) - 0.000000058 * pow(t, 4.0),
                                  360));
    const double f = Radians(Mod(160.7108 + 390.67050284 * k - 0.0016118 * pow(t, 2.0) -
                                     0.00000227 * pow(t, 3.0) + 0.000000011 * pow(t, 4.0),
                                 360));
    const double om = Radians(Mod(124.7746 - 1.56375588 * k + 0.0020672 * pow(t, 2.0) + 0.00000215 * pow(t, 3.0), 360));
    // Gives 0 to 3 for new moon, first quarter, full moon and last quarter. Rounding absorbs small
    // errors in k, and a fraction just below 1 rounds to 4, which Mod brings back to 0.
    const int phase = static_cast<int>(Mod(std::nearbyint((k - std::floor(k)) * 4), 4));
    if (phase == 0 || phase == 2) {
        // Coefficients, in days, pair with `args` by position. New and full moon share one
        // argument list, so moving an entry means moving it in all three arrays.
        const double c0[25] = {-0.40720, 0.17241 * e, 0.01608, 0.01039, 0.00739 * e, -0.00514 * e,
                               0.00208 * e * e, -0.00111, -0.00057, 0.00056 * e, -0.00042, 0.00042 * e,
                               0.00038 * e, -0.00024 * e, -0.00017, -0.00007, 0.00004, 0.00004, 0.00003,
                               0.00003, -0.00003, 0.00003, -0.00002, -0.00002, 0.00002};
        const double c2[25] = {-0.40614, 0.17302 * e, 0.01614, 0.01043, 0.00734 * e, -0.00515 * e,
                               0.00209 * e * e, -0.00111, -0.00057, 0.00056 * e, -0.00042, 0.00042 * e,
                               0.00038 * e, -0.00024 * e, -0.00017, -0.00007, 0.00004, 0.00004, 0.00003,
                               0.00003, -0.00003, 0.00003, -0.00002, -0.00002, 0.00002};
        const double args[25] = {mp, m, 2 * mp, 2 * f, mp - m, mp + m, 2 * m, mp - 2 * f, mp + 2 * f,
                                 2 * mp + m, 3 * mp, m + 2 * f, m - 2 * f, 2 * mp - m, om, mp + 2 * m,
                                 2 * mp - 2 * f, 3 * m, mp + m - 2 * f, 2 * mp + 2 * f, mp + m + 2 * f,
                                 mp - m + 2 * f, mp - m - 2 * f, 3 * mp + m, 4 * mp};
        jde += SumOfSines(phase == 0 ? c0 : c2, args, 25);
    } else {
        // The quarters have their own order of arguments, so this table cannot be paired with the
        // list above.
        const double c[25] = {-0.62801, 0.17172 * e, -0.01183 * e, 0.00862, 0.00804, 0.00454 * e,
                              0.00204 * e * e, -0.00180, -0.00070, -0.00040, -0.00034 * e, 0.00032 * e,
                              0.00032 * e, -0.00028 * e * e, 0.00027 * e, -0.00017, -0.00005, 0.00004,
                              -0.00004, 0.00004, 0.00003, 0.00003, 0.00002, 0.00002, -0.00002};
        const double args[25] = {mp, m, mp + m, 2 * mp, 2 * f, mp - m, 2 * m, mp - 2 * f, mp + 2 * f, 3 * mp,
                                 2 * mp - m, m + 2 * f, m - 2 * f, mp + 2 * m, 2 * mp + m, om, mp - m - 2 * f,
                                 2 * mp + 2 * f, mp + m + 2 * f, mp - 2 * m, mp + m - 2 * f, 3 * m,
                                 2 * mp - 2 * f, mp - m + 2 * f, 3 * mp + m};
        jde += SumOfSines(c, args, 25);
        // A correction for the quarters alone, in days, added at first quarter and subtracted at
        // last quarter.
        const double w = (0.00306 - 0.00038 * e * std::cos(m) + 0.00026 * std::cos(mp) -
                          0.00002 * std::cos(mp - m) + 0.00002 * std::cos(mp + m) + 0.00002 * std::cos(2 * f));
        jde += phase == 1 ? w : -w;
    }
    const double amps[14] = {0.000325, 0.000165, 0.000164, 0.000126, 0.000110, 0.000062, 0.000060,
                             0.000056, 0.000047, 0.000042, 0.000040, 0.000037, 0.000035, 0.000023};
    // Angles in degrees for small planetary terms, paired by position with `amps`. Together they
    // move the phase by at most 0.001292 days, about 112 seconds, which is enough to change the
    // printed minute.
    const double planetary[14] = {
        299.77 + 0.107408 * k - 0.009173 * pow(t, 2.0), 251.88 + 0.016321 * k, 251.83 + 26.651886 * k,
        349.42 + 36.412478 * k, 84.66 + 18.206239 * k, 141.74 + 53.303771 * k, 207.14 + 2.453732 * k,
        154.84 + 7.306860 * k, 34.52 + 27.261239 * k, 207.19 + 0.121824 * k, 291.34 + 1.844379 * k,
        161.72 + 24.198154 * k, 239.56 + 25.513099 * k, 331.55 + 3.592518 * k};
    double sum = 0.0;
    for (int i = 0; i < 14; ++i)
        sum += amps[i] * std::sin(Radians(Mod(planetary[i], 360)));
    jde += sum;
    return jde;
}

struct Minute {
    int year, month, day, hour, minute;
    long long total;  // minutes from 1970
};

// Calendar date and time of a Julian Day (UT), rounded to the nearest minute.
Minute JulianDayToMinute(double jd)
{
    // Microseconds from 2000-01-01 12:00, then half a minute on and cut to the minute.
    const long long micros = std::llround((jd - 2451545.0) * 86400.0 * 1e6);
    const long long base = DaysFromCivil(2000, 1, 1) * 1440LL * 60'000'000LL + 12LL * 3'600'000'000LL;
    const long long at = base + micros + 30'000'000LL;
    // Rounding down also holds before 1970, where the count is negative. The date, the time and
    // `total` all derive from this one rounded number, so comparing totals agrees with the printed
    // text.
    const long long minutes = FloorDiv(at, 60'000'000LL);
    const long long days = FloorDiv(minutes, 1440);
    const int ofDay = static_cast<int>(minutes - days * 1440);
    const Civil c = CivilFromDays(days);
    return {c.year, c.month, c.day, ofDay / 60, ofDay % 60, minutes};
}

}  // namespace

std::vector<std::string> AstronomicalFactorRows(int year)
{
    std::vector<std::string> rows;
    rows.reserve(367);
    const long long first = DaysFromCivil(year, 1, 1);
    // 367 days run past the year's end: to 2 January of the next year, or to 1 January after a
    // leap year. Counting in days lets the date roll over without a special case.
    for (long long i = 0; i < 367; ++i) {
        const Civil c = CivilFromDays(first + i);
        rows.push_back(FactorRow(c.year, c.month, c.day));
    }
    return rows;
}

std::vector<std::string> MoonPhaseRows(int year)
{
    // The Delta T of the requested year serves all rows, including phases that fall in the years
    // on either side.
    auto ut = [year](double k) {
        return JulianDayToMinute(MoonPhaseJde(k) - DeltaTSeconds(year) / 86400.0);
    };
    // The rows must span 29 December of the year before to 8 January of the year after, in minutes
    // from 1970 like Minute::total.
    const long long start = DaysFromCivil(year - 1, 12, 29) * 1440LL;
    const long long end = DaysFromCivil(year + 1, 1, 8) * 1440LL;
    double k0 = std::floor((year - 1 + 0.85 - 2000) * 12.3685);  // a new moon in November before
    // Moves on while the next new moon is still before the start, so the first row is the lunation
    // already running when the span begins. For 2020 the search starts from floor(19.85 * 12.3685)
    // = 245.
    while (ut(k0 + 1).total < start)
        k0 += 1;
    std::vector<std::string> rows;
    // The span holds about thirteen lunations, so the break below ends the loop well before the
    // limit of 20 rows.
    for (int r = 0; rows.empty() || rows.size() < 20; ++r) {
        std::string text = r == 0 ? "" : " ";
        long long last = 0;
        for (int quarter = 0; quarter < 4; ++quarter) {
            // Quarters are exact in binary, so k keeps an exact fraction and MoonPhaseJde picks
            // the intended phase.
            const Minute w = ut(k0 + r + quarter * 0.25);
            if (quarter > 0)
                text += ", ";
            text += std::to_string(w.day) + ", " + std::to_string(w.month) + ", " + std::to_string(w.year) +
                    ", " + std::to_string(w.hour) + ", " + std::to_string(w.minute);
            last = w.total;
        }
        rows.push_back(text);
        // Tested after the row is stored: the lunation whose last quarter reaches the end is kept,
        // and the table leaves no gap before it.
        if (last >= end)
            break;
    }
    return rows;
}
