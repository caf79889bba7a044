/*
 * Turns radians into text in five styles for nine angle types, and reads typed angles and NMEA
 * fields back into radians. The kTypes table holds widths, limits, signs and letters for both
 * directions. FormatAngle settles style and decimals, from the settings files for ANGLE_PREFERRED,
 * and FormatInStyle then builds the text and moves the unit in front of the decimal point.
 * ParseAngleText undoes that move, gathers up to three numbers and a sign, and checks them against
 * the type's limits. FormatNmeaAngle reshapes a FormatAngle text, while ParseNmeaAngle reads fixed
 * digit columns.
 */
#include "foundation/AngleText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>

#include "foundation/AngleSettings.h"
#include "foundation/CLocaleText.h"
#include "foundation/NumberText.h"

namespace {

// One row per ANGLE_TYPE (index = type - 1).
struct AngleTypeRow {
    std::array<int, 3> integerDigits;  // styles 0-2, style 3, style 4
    // The limit itself is still accepted; what lies above it is read as 0.
    double limitDegrees;               // the parser's limit
    double limitGrads;
    // Whole units just below the point where the display turns over: a latitude shows at most 89
    // degrees 59 minutes and some seconds.
    int largestDegrees;                // the widest value shown, for sizing fields
    int largestGrads;
    char sign;                         // '+': a sign is always shown in front
    char positiveLetter;               // hemisphere letters of types 5 and 6
    char negativeLetter;
    int fixedDecimals;                 // default decimals whatever the style; -1 by style
};

// RowOf finds a row by its position, so the rows must stay in the order of the type numbers. Rows
// five and six are the ones with hemisphere letters.
constexpr std::array<AngleTypeRow, 9> kTypes = {{
    {{3, 3, 3}, 360, 400, 179, 199, '+', 0, 0, -1},
    {{3, 3, 3}, 360, 400, 359, 399, 0, 0, 0, -1},
    {{2, 2, 3}, 90, 100, 89, 99, '+', 0, 0, -1},
    {{3, 3, 3}, 180, 200, 179, 199, 0, 0, 0, -1},
    {{2, 3, 3}, 90, 100, 89, 99, 0, 'N', 'S', -1},
    {{3, 4, 3}, 180, 200, 179, 199, 0, 'E', 'W', -1},
    {{3, 3, 3}, 360, 400, 359, 399, 0, 0, 0, 2},
    {{2, 2, 3}, 90, 100, 89, 99, '+', 0, 0, 2},
    {{3, 3, 3}, 180, 200, 179, 199, '+', 0, 0, 2},
}};

// Gives nullptr for a type outside 1-9, so callers have to test the result before using it.
const AngleTypeRow* RowOf(int type)
{
    return type >= 1 && type <= 9 ? &kTypes[static_cast<std::size_t>(type - 1)] : nullptr;
}

// Angles beyond this many radians are no angle at all; the limit also keeps whole degrees
// within an int.
constexpr double kLargestAngle = 1.0e7;

// A plain range test does not depend on the locale and is defined for negative char values, which
// std::isdigit is not.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsUnitSign(char c)
{
    return c == '"' || c == '\'' || c == 'g' || c == kDegreeSign;
}

std::string Letter(char c)
{
    return c ? std::string(1, c) : std::string();
}

// The number text reads 60 or more: the value rounded up into the next unit.
bool ReadsSixty(const std::string& number)
{
    // The printed text is judged, not the number: 59.9996 is below 60 but prints as 60.000 with
    // three decimals.
    return ParseDoublePrefix(number) >= 60.0;
}

// The hemisphere letter of a latitude or longitude; `fallback` (a valid letter of the type,
// in either case) for exactly 0.
char HemisphereLetter(const AngleTypeRow& row, double value, char fallback)
{
    if (value == 0.0) {
        // A blank or foreign letter, such as one from an incomplete settings file, matches neither
        // side and falls through to the positive letter.
        const char c = ToHemisphereLetter(fallback);
        if (c == row.positiveLetter || c == row.negativeLetter)
            return c;
        return row.positiveLetter;
    }
    return value < 0 ? row.negativeLetter : row.positiveLetter;
}

std::string FormatInStyle(double radians, int type, int style, int decimals, char hemisphere)
{
    const AngleTypeRow* row = RowOf(type);
    if (!row || style < ANGLE_DMS || style > ANGLE_GRADS)
        return {};
    double value = radians;
    // The complement is shown as its distance from a quarter turn, so 0 radians reads as 90
    // degrees. It has to be taken before the sign, which belongs to the value shown.
    if (type == ANGLE_COMPLEMENT)
        value = kHalfPi - value;
    const int sign = value < 0 ? -1 : 1;
    const char letter = row->positiveLetter ? HemisphereLetter(*row, value, hemisphere) : 0;

    const int f = GetIntegerDigits(type, style);
    const int d = decimals;
    // Widths count the decimal point: 3 integer digits and 2 decimals make 6 characters, as in
    // "028.65". Minutes and seconds have 2 integer digits, so d decimals need d + 3 characters,
    // and just 2 when there is no point.
    const int decimalWidth = d ? f + d + 1 : f;
    const int partWidth = d ? d + 3 : 2;
    const double degrees = std::fabs(value) * kDegreesPerRadian;

    std::string text;
    switch (style) {
    case ANGLE_DMS: {
        int deg = 0;
        int min = 0;
        double sec = 0.0;
        SplitDegrees(value, d, deg, min, sec);
        std::string seconds = ctext::Fixed(sec, d, partWidth, ctext::kPadZero);
        // SplitDegrees has already carried seconds above its limit. This catches a value right at
        // the limit that the number formatting still rounds up to 60, and passes it on to minutes
        // and, if need be, degrees.
        if (ReadsSixty(seconds)) {
            seconds = ctext::Fixed(0.0, d, partWidth, ctext::kPadZero);
            if (++min == 60) {
                min = 0;
                ++deg;
            }
        }
        text = ctext::Int(deg, f) + kDegreeSign + " " + ctext::Int(min, 2) + "' " + seconds + "\"" + Letter(letter);
        break;
    }
    case ANGLE_DM: {
        int deg = 0;
        int min = 0;
        double sec = 0.0;
        SplitDegrees(value, d, deg, min, sec);
        // The roll-over is judged on the minutes as printed, so 59.99996 minutes never
        // shows as 60.0000 (an NMEA receiver rejects "5160.0000").
        std::string minutes = ctext::Fixed(min + sec / 60.0, d, partWidth, ctext::kPadZero);
        // With four decimals, 59.99996 minutes would print as 60.0000; it becomes 00.0000 and the
        // degrees go up by one.
        if (ReadsSixty(minutes)) {
            minutes = ctext::Fixed(0.0, d, partWidth, ctext::kPadZero);
            ++deg;
        }
        text = ctext::Int(deg, f) + kDegreeSign + " " + minutes + "'" + Letter(letter);
        break;
    }
    case ANGLE_DEGREES:
        text = ctext::Fixed(degrees, d, decimalWidth, ctext::kPadZero) + kDegreeSign + Letter(letter);
        break;
    case ANGLE_SIGNED_DEGREES:
        // These types have no negative side to show, so they print the plain size. The others
        // print their sign here, with '+' for positive values, which is why the sign step further
        // down leaves this style out.
        if (type == ANGLE_DIRECTION || type == ANGLE_COMPLEMENT || type == ANGLE_DIRECTION_2)
            text = ctext::Fixed(degrees, d, decimalWidth, ctext::kPadZero) + kDegreeSign;
        else
            text = ctext::Fixed(sign * degrees, d, decimalWidth, ctext::kPadZero | ctext::kPlusSign) + kDegreeSign;
        break;
    case ANGLE_GRADS:
        text = ctext::Fixed(std::fabs(value) * kGradsPerRadian, d, decimalWidth, ctext::kPadZero) + "g" + Letter(letter);
        break;
    }
    // The sign comes from the unrounded value, so a tiny negative angle keeps its '-' even when
    // its digits print as zeros.
    if (row->sign && style != ANGLE_SIGNED_DEGREES) {
        const char s = sign < 0 ? '-' : '+';
        if (text.empty() || text[0] != s)
            text.insert(text.begin(), s);
    }
    MoveUnitSymbolBeforePoint(text);
    return text;
}

}  // namespace

// Keeps radians, degrees, sine and cosine in step. UpdateSinCos alone leaves the degrees as they
// are.
void AngleDef::SetRadians(double value)
{
    radians = value;
    degrees = value * kDegreesPerRadian;
    UpdateSinCos();
}

void AngleDef::UpdateSinCos()
{
    sine = std::sin(radians);
    cosine = std::cos(radians);
}

void AngleDef::SetFromText(std::string_view text, int type)
{
    SetRadians(ParseAngleText(text, type));
}

// In the signed style the width has to hold the sign too, so a longitude gets 4 there and 3
// elsewhere. Styles without a case of their own get the plain degree width.
int GetIntegerDigits(int type, int style)
{
    const AngleTypeRow* row = RowOf(type);
    if (!row)
        return 0;
    switch (style) {
    case ANGLE_SIGNED_DEGREES:
        return row->integerDigits[1];
    case ANGLE_GRADS:
        return row->integerDigits[2];
    default:
        return row->integerDigits[0];
    }
}

int GetDefaultDecimals(int type, int style)
{
    const AngleTypeRow* row = RowOf(type);
    if (row && row->fixedDecimals >= 0)
        return row->fixedDecimals;
    // The counts give a similar fineness in each unit: 0.00001 seconds, 0.0000001 minutes
    // (0.000006 seconds) and 0.000000001 degrees (0.0000036 seconds).
    switch (style) {
    case ANGLE_DMS:
        return 5;
    case ANGLE_DM:
        return 7;
    case ANGLE_DEGREES:
    case ANGLE_SIGNED_DEGREES:
    case ANGLE_GRADS:
        return 9;
    default:
        return 0;
    }
}

std::string FormatAngle(double radians, int type, int style, int decimals, char hemisphere)
{
    if (style == ANGLE_PREFERRED) {
        int storedStyle = 0;
        int storedDecimals = 0;
        // For positions the stored letter replaces the caller's; other types keep the one passed
        // in. The caller's decimals are not used on this path.
        char letter = hemisphere;
        ReadFormatSettingsForType(type, storedStyle, storedDecimals, letter);
        // Checked before the call below, so that a stored number cannot lead back into this
        // branch.
        if (storedStyle < ANGLE_DMS || storedStyle > ANGLE_GRADS)
            return {};
        return FormatAngle(radians, type, storedStyle, storedDecimals, letter);
    }
    if (decimals < 0 || decimals > 32)
        decimals = GetDefaultDecimals(type, style);
    // The marker is tested before the size, because a marker beyond the size limit would otherwise
    // give an empty text.
    if (IsNotAvailable(radians))
        return "n/a";
    // Written as a negated "less than" so that NaN is turned away too. At the limit the angle is
    // about 573 million degrees, which still fits an int.
    if (!(std::fabs(radians) < kLargestAngle))
        return {};
    return FormatInStyle(radians, type, style, decimals, hemisphere);
}

void SplitDegrees(double radians, int decimals, int& degrees, int& minutes, double& seconds, int* sign)
{
    double x = radians * kDegreesPerRadian;
    // The sign has to be taken before fabs removes it; the three parts themselves are not
    // negative.
    if (sign)
        *sign = x < 0 ? -1 : 1;
    x = std::fabs(x);
    // The negated test also catches NaN, which becomes 0. Other huge values are held at 2.0e9,
    // inside the int range, as converting a larger double to int is undefined.
    if (!(x < 2.0e9))
        x = std::isnan(x) ? 0.0 : 2.0e9;
    const double wholeDegrees = std::floor(x);
    x = (x - wholeDegrees) * 60.0;
    const double wholeMinutes = std::floor(x);
    degrees = static_cast<int>(wholeDegrees);
    minutes = static_cast<int>(wholeMinutes);
    seconds = (x - wholeMinutes) * 60.0;
    // Seconds that print as 60 at this many decimals belong to the next minute: the limit
    // is 59.5 for no decimals, 59.95 for one, 59.9995 for three.
    const int nines = std::clamp(decimals, 0, 21);
    // Built as text from the number of decimals: three nines and a 5 give 59.9995. Seconds of
    // 59.9996 are above it and become 0 with one more minute.
    const double limit = ParseDoublePrefix("59." + std::string(static_cast<std::size_t>(nines), '9') + "5");
    if (seconds > limit) {
        seconds = 0.0;
        ++minutes;
    }
    // The carried minute may itself fill the degree: 29 degrees 59 minutes 59.9996 seconds comes
    // out as 30, 0, 0.
    if (minutes >= 60) {
        minutes = 0;
        ++degrees;
    }
}

std::string FormatAngleMaximum(int type, int style, int decimals, std::string* leadingDigits)
{
    // Cleared first, so an unknown type or style leaves it empty and not with an old value.
    if (leadingDigits)
        leadingDigits->clear();
    if (style == ANGLE_PREFERRED) {
        char letter = 0;
        ReadFormatSettingsForType(type, style, decimals, letter);
    }
    const AngleTypeRow* row = RowOf(type);
    if (!row || style < ANGLE_DMS || style > ANGLE_GRADS)
        return {};
    if (decimals < 0 || decimals > 32)
        decimals = GetDefaultDecimals(type, style);
    const bool grads = style == ANGLE_GRADS;
    const int largest = grads ? row->largestGrads : row->largestDegrees;
    // Types that end at 90 degrees need two digits, but three in grads, where the quarter turn is
    // 100.
    const int digits = (type == ANGLE_SIGNED_90 || type == ANGLE_LATITUDE || type == ANGLE_SIGNED_90_2) ? (grads ? 3 : 2) : 3;
    const std::string nines(static_cast<std::size_t>(decimals), '9');
    // 60 - 10^-d, written out so that no rounding can turn it into 60.
    const std::string almostSixty = decimals ? "59." + nines : "59";
    const std::string letter = Letter(row->positiveLetter);

    std::string text = row->sign ? "+" : "";
    switch (style) {
    case ANGLE_DMS:
        text += ctext::Int(largest, digits) + kDegreeSign + " 59' " + almostSixty + "\"" + letter;
        break;
    case ANGLE_DM:
        text += ctext::Int(largest, digits) + kDegreeSign + " " + almostSixty + "'" + letter;
        break;
    default:
        text += ctext::Int(largest, digits) + (decimals ? "." + nines : "") + kDegreeSign + letter;
        break;
    }
    MoveUnitSymbolBeforePoint(text);

    if (leadingDigits) {
        // One above the largest value, without its trailing zeros: 89 gives 90 and then "9", 359
        // gives "36", 179 gives "18". At least one digit is kept.
        std::string limit = ctext::Int(largest + 1, digits);
        while (limit.size() > 1 && limit.back() == '0')
            limit.pop_back();
        *leadingDigits = limit;
    }
    return text;
}

// Turns 45.00" into 45".00. A text without a point is left alone, and so is one where no unit
// follows directly after the decimals.
void MoveUnitSymbolBeforePoint(std::string& text)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return;
    std::size_t after = point + 1;
    while (after < text.size() && IsDigit(text[after]))
        ++after;
    if (after < text.size() && IsUnitSign(text[after])) {
        const char unit = text[after];
        // The unit lies behind the point, so erasing it first leaves the index of the point valid.
        text.erase(after, 1);
        text.insert(point, 1, unit);
    }
}

// Returns 2 for grads, 1 when a degree, minute or second sign is present and 0 for bare numbers. A
// degree sign outranks a 'g' in the same text.
int StripAngleSymbols(std::string& text)
{
    int result = 0;
    if (text.find_first_of(std::string("\"'") + kDegreeSign) != std::string::npos)
        result = 1;
    else if (text.find('g') != std::string::npos)
        result = 2;
    // Signs become blanks and are not simply removed, so that numbers parted by nothing but a sign
    // stay apart.
    for (char& c : text)
        if (IsUnitSign(c))
            c = ' ';
    std::size_t at;
    while ((at = text.find("  ")) != std::string::npos)
        text.erase(at, 1);
    // Joins a number that had its unit in front of the point: 45".00 has become "45 .00" and is
    // "45.00" again after this.
    while ((at = text.find(" .")) != std::string::npos)
        text.erase(at, 1);
    return result;
}

char ToHemisphereLetter(char c)
{
    switch (c) {
    case 'N': case 'n': return 'N';
    case 'S': case 's': return 'S';
    case 'E': case 'e': return 'E';
    case 'W': case 'w': return 'W';
    default: return 0;
    }
}

namespace {

// "North", "south", "EAST": the whole name of the hemisphere of the letter, in any case.
bool IsHemisphereName(std::string_view word, char letter)
{
    // For no letter the name is empty, so a real word cannot match it.
    const char* name = letter == 'N' ? "north" : letter == 'S' ? "south" : letter == 'E' ? "east" : letter == 'W' ? "west" : "";
    if (word.size() != std::strlen(name))
        return false;
    // The cast matters for bytes above 127, which would be negative as plain char and outside what
    // std::tolower accepts.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != name[i])
            return false;
    return true;
}

}  // namespace

double ParseAngleText(std::string_view input, int type)
{
    return ParseAngleText(input, type, nullptr);
}

double ParseAngleText(std::string_view input, int type, bool* lettersDisagree)
{
    if (lettersDisagree)
        *lettersDisagree = false;
    const AngleTypeRow* row = RowOf(type);
    std::string text(input);
    // Has to run before the scan: it settles the unit and rejoins the decimals that the scan reads
    // as one number.
    const bool grads = StripAngleSymbols(text) == 2;
    // A comma counts as a decimal point when the text has no point: "51,5" is 51.5. Next to a
    // point it separates numbers.
    const bool hasPoint = text.find('.') != std::string::npos;

    // Zeros to begin with, so a text with degrees alone has 0 minutes and 0 seconds.
    std::array<double, 3> numbers{};
    int count = 0;          // numbers ended so far
    std::string current;    // the number being read
    bool minusSeen = false;
    int sign = 1;
    // A hemisphere in front of the value, as GPSBabel and many GPS tools write it ("W1.59",
    // "S33 07.4"), or as a word ("South 50 30"): the first letter of the text when it stands
    // alone or begins the hemisphere's whole name, not the start of any other word.
    char leading = 0;
    if (row && row->positiveLetter) {
        const std::size_t first = text.find_first_not_of(" \t");
        if (first != std::string::npos) {
            const char h = ToHemisphereLetter(text[first]);
            std::size_t wordEnd = first;
            while (wordEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[wordEnd])))
                ++wordEnd;
            const bool word = wordEnd - first > 1 && !IsHemisphereName(std::string_view(text).substr(first, wordEnd - first), h);
            // "S33 07.4" gives S, as the letter stands alone. A word such as "Speed" also begins
            // with S but is not the hemisphere's name, so it sets no sign.
            if (h && !word && (h == row->positiveLetter || h == row->negativeLetter)) {
                leading = h;
                if (h == row->negativeLetter)
                    sign = -1;
            }
        }
    }
    bool disagree = false;

    const auto endNumber = [&] {
        if (current.empty())
            return;
        // Numbers after the third are counted but not stored.
        if (count < 3)
            numbers[static_cast<std::size_t>(count)] = ParseDoublePrefix(current);
        ++count;
        current.clear();
    };

    for (const char c : text) {
        if (IsDigit(c) || c == '.' || (c == ',' && !hasPoint)) {
            current += c == ',' ? '.' : c;
            continue;
        }
        endNumber();
        // A minus anywhere before the end of the scan makes the angle negative, and later letters
        // are then ignored. "-33 S" stays negative and is not turned round a second time.
        if (c == '-') {
            minusSeen = true;
            sign = -1;
            continue;
        }
        // Letters before the first number were dealt with by the search for a leading hemisphere
        // above.
        if (count == 0 || minusSeen || !row)
            continue;
        // A hemisphere letter after the first number settles the sign and ends the text.
        if (row->positiveLetter) {
            const char h = ToHemisphereLetter(c);
            if (h && (h == row->positiveLetter || h == row->negativeLetter)) {
                if (leading && h != leading)
                    disagree = true;
                sign = h == row->negativeLetter ? -1 : 1;
                break;
            }
        }
    }
    // A number that runs to the end of the text has no character after it to end it.
    endNumber();
    if (!row)
        return 0.0;
    if (disagree) {
        // "N50 30S" says two things: no position rather than a guess at either.
        if (lettersDisagree)
            *lettersDisagree = true;
        return type == ANGLE_COMPLEMENT ? kHalfPi : 0.0;
    }

    double result = 0.0;
    if (grads) {
        const double v = numbers[0];
        result = (v > row->limitGrads || v > 400.0) ? 0.0 : sign * kRadiansPerGrad * v;
    } else {
        double d = numbers[0];
        double m = numbers[1];
        double s = numbers[2];
        // A minute or second of exactly 60 is a whole minute or degree, as tools that
        // round each part apart write it ("E179 60.000" is 180 degrees, "08'60.0" is 9').
        if (s == 60.0) {
            s = 0.0;
            m += 1.0;
        }
        // Seconds are carried before minutes so that one carry can cause the next: 179 59 60
        // becomes 179 60 0 and then 180 0 0.
        if (m == 60.0) {
            m = 0.0;
            d += 1.0;
        }
        // A part out of range drops itself and the finer parts but keeps the coarser ones: "51 75
        // 10" is read as 51 degrees. Degrees over the limit leave 0.
        if (d > row->limitDegrees || d > 360.0) {
            d = m = s = 0.0;
        } else if (m >= 60.0) {
            m = s = 0.0;
        } else if (s >= 60.0) {
            s = 0.0;
        }
        double h = s / 3600.0 + m / 60.0 + d;
        // The sum needs its own check: for a latitude of 90 30 the degrees alone pass, but 90.5 is
        // over 90 and gives 0.
        if (h > row->limitDegrees || h > 360.0)
            h = 0.0;
        result = sign * kRadiansPerDegree * h;
    }
    // The reverse of the step in FormatInStyle. It comes last, so a text without a usable value
    // gives a quarter turn for this type and not 0.
    if (type == ANGLE_COMPLEMENT)
        result = kHalfPi - result;
    return result;
}

double ParseNmeaAngle(std::string_view value, std::string_view hemisphere, int type)
{
    if (type != ANGLE_LATITUDE && type != ANGLE_LONGITUDE)
        return 0.0;
    const bool latitude = type == ANGLE_LATITUDE;
    const std::size_t degreeDigits = latitude ? 2 : 3;
    // The degree columns and two digits of minutes are the least a field can hold: 4 characters
    // for a latitude, 5 for a longitude.
    if (value.size() < degreeDigits + 2)
        return 0.0;
    std::string field(value);
    // A receiver that drops leading zeros ("530.12") still means 05 degrees 30.12 minutes.
    std::size_t point = field.find('.');
    if (point != std::string::npos && point > 0) {
        while (point < degreeDigits + 2) {
            field.insert(field.begin(), '0');
            ++point;
        }
    }
    // Degrees and minutes are split by column, as nothing separates them: "5130.75" is 51 degrees
    // and 30.75 minutes, or 51.5125 degrees.
    const double degrees = static_cast<double>(ParseIntPrefix(std::string_view(field).substr(0, degreeDigits)));
    const double minutes = ParseDoublePrefix(std::string_view(field).substr(degreeDigits));
    double result = (degrees + minutes / 60.0) * kRadiansPerDegree;
    if (!std::isfinite(result))
        return 0.0;  // "nan" or "inf" in a damaged sentence
    // A capital S or W makes the angle negative; another or an empty hemisphere field leaves it
    // positive.
    if (hemisphere.find(latitude ? 'S' : 'W') != std::string_view::npos)
        result = -result;
    return result;
}

std::string FormatNmeaAngle(double radians, int type, int decimals)
{
    if (type != ANGLE_LATITUDE && type != ANGLE_LONGITUDE)
        return ",";
    // The 0 for the hemisphere makes an angle of exactly 0 come out as N or E.
    std::string text = FormatAngle(radians, type, ANGLE_DM, decimals, 0);
    // No position: the two fields stay empty, as NMEA 0183 writes a missing value.
    if (text.empty() || text == "n/a")
        return ",";
    // 51 degrees 30.75 minutes north at four decimals turns from the formatted text into "51
    // 30.7500N", then "5130.7500N" without the blank.
    StripAngleSymbols(text);
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    // Both position types end in their one-letter hemisphere, so the comma goes just before the
    // last character: "5130.7500,N".
    text.insert(text.size() - 1, 1, ',');
    return text;
}
