#pragma once
// Angle and position text: every angle, latitude and longitude the program shows, edits,
// logs or sends is formatted and parsed here. Angles are radians everywhere else.
//
// Texts are Windows-1252 bytes: the degree sign is the single byte 0xB0. Every formatted
// angle carries its last unit sign before its decimal point ("51 deg 30'.000N" written with
// the degree byte), and the parser accepts that form, the plain form, hemisphere letters,
// signs, grads and a decimal comma.

#include <string>
#include <string_view>

#include "foundation/NotAvailable.h"

inline constexpr char kDegreeSign = '\xB0';

// Degrees and radians convert with the program's own factors everywhere.
inline constexpr double kDegreesPerRadian = 57.2957795131;
inline constexpr double kRadiansPerDegree = 0.017453292519943;
inline constexpr double kGradsPerRadian = 63.66197723677778;
inline constexpr double kRadiansPerGrad = 0.0157079632679487;
inline constexpr double kHalfPi = 1.5707963267948966;

// What kind of angle a text holds: its sign or hemisphere letter, integer digits, the range
// the parser accepts and the default decimals.
enum ANGLE_TYPE : int {
    ANGLE_SIGNED = 1,         // "+" or "-" in front, up to 360
    ANGLE_DIRECTION = 2,      // unsigned, up to 360
    ANGLE_SIGNED_90 = 3,      // "+" or "-", up to 90
    ANGLE_COMPLEMENT = 4,     // shown as 90 degrees minus the value, unsigned, up to 180
    ANGLE_LATITUDE = 5,       // N or S behind
    ANGLE_LONGITUDE = 6,      // E or W behind
    ANGLE_DIRECTION_2 = 7,    // unsigned, up to 360, 2 decimals by default
    ANGLE_SIGNED_90_2 = 8,    // "+" or "-", up to 90, 2 decimals by default
    ANGLE_SIGNED_180_2 = 9,   // "+" or "-", up to 180, 2 decimals by default
};

// The display style.
enum ANGLE_FORMAT : int {
    ANGLE_DMS = 0,            // degrees, minutes and seconds
    ANGLE_DM = 1,             // degrees and decimal minutes
    ANGLE_DEGREES = 2,        // decimal degrees
    ANGLE_SIGNED_DEGREES = 3, // signed decimal degrees, no letter
    ANGLE_GRADS = 4,          // grads, 400 to the circle
    ANGLE_PREFERRED = 5,      // the user's stored style for the angle type
};

// One angle with its degrees, sine and cosine, always set together.
struct AngleDef {
    double radians = 0.0;
    double degrees = 0.0;
    double sine = 0.0;
    double cosine = 1.0;

    AngleDef() = default;
    AngleDef(const AngleDef& other) { SetRadians(other.radians); }
    AngleDef& operator=(const AngleDef& other)
    {
        SetRadians(other.radians);
        return *this;
    }

    void Set(const double& value) { SetRadians(value); }
    void Assign(const double& value) { SetRadians(value); }
    void SetRadians(double value);
    void UpdateSinCos();
    bool operator!=(double value) const { return radians != value; }
    void SetFromText(std::string_view text, int type);
};

// Formats radians as `type` in `style`. Decimals outside 0-32 take the default of type and
// style. `hemisphere` is the letter shown for a latitude or longitude of exactly 0 (0: N or
// E). kNoValue gives an empty text, kNotAvailable "n/a"; an unknown type or style an empty
// text. Never shows 60 minutes or 60 seconds: they roll over into the next minute or degree.
std::string FormatAngle(double radians, int type, int style, int decimals = -1, char hemisphere = 0);

// Reads an angle text of `type`; 0 when it holds no number or a value beyond the type's
// limit (pi/2 for type 4). The hemisphere letter may stand before the value ("W1.59",
// "S33 07.4") or after it; letters before and after that disagree ("N50 30S") give 0 and,
// with the second form, set `lettersDisagree`. Minutes or seconds of exactly 60 carry into
// the next degree or minute ("E179 60.000" is 180 degrees).
double ParseAngleText(std::string_view text, int type);
double ParseAngleText(std::string_view text, int type, bool* lettersDisagree);

// The NMEA fields of a latitude (type 5, "ddmm.mmm,N") or longitude (type 6,
// "dddmm.mmm,E"). An angle without a value gives the two empty fields ",".
std::string FormatNmeaAngle(double radians, int type, int decimals);
double ParseNmeaAngle(std::string_view value, std::string_view hemisphere, int type);

// Whole degrees, whole minutes and seconds of radians, the seconds rounded to `decimals`
// with the roll-over into the next minute and degree; sign +1 or -1 (-0 counts as +1).
void SplitDegrees(double radians, int decimals, int& degrees, int& minutes, double& seconds, int* sign = nullptr);

// The widest text of a type and style (for sizing and validating edit fields); when
// `leadingDigits` is given, the leading digits of the type's limit ("9" for 90, "18" for
// 180, "36" for 360, "1" for 100 grads).
std::string FormatAngleMaximum(int type, int style, int decimals, std::string* leadingDigits = nullptr);

// Moves the unit sign that follows the decimals of the first number in front of its point.
void MoveUnitSymbolBeforePoint(std::string& text);
// Replaces the degree, minute, second and grad signs by blanks and joins what
// MoveUnitSymbolBeforePoint separated. 1 when the text held a degree, minute or second sign,
// else 2 when it held a "g", else 0.
int StripAngleSymbols(std::string& text);
// 'N', 'S', 'E' or 'W' for those letters in either case; 0 otherwise.
char ToHemisphereLetter(char c);

// The integer digits of a type in a style, and its default decimals.
int GetIntegerDigits(int type, int style);
int GetDefaultDecimals(int type, int style);
