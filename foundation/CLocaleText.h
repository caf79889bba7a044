#pragma once
// The padded printf forms of numbers the program writes ("%0*.*lf", "%+0*.*lf", "%*.*lf",
// "%0*d") in the "C" locale whatever the user's locale, built on std::to_chars so that a
// German desktop never turns a decimal point into a comma in a position or an NMEA sentence.
// Reading numbers back: ParseDoublePrefix and ParseIntPrefix (NumberText.h).

#include <string>
#include <string_view>

namespace ctext {

enum FixedFlags : unsigned {
    kPadBlank = 0,     // "%*.*f": blanks in front up to the width
    kPadZero = 1,      // "%0*.*f": zeros between the sign and the digits
    kPlusSign = 2,     // "%+.*f": a "+" in front of values that are not negative
};

// `value` with `decimals` digits after the point (rounded as printf rounds), at least `width`
// characters wide. -0 is written as 0. Infinities and NaN are written "inf", "-inf", "nan".
std::string Fixed(double value, int decimals, int width = 0, unsigned flags = kPadBlank);

// A whole number at least `width` characters wide, zero-padded ("%0*d") or blank-padded.
std::string Int(long long value, int width = 0, bool zeroPad = true);

}  // namespace ctext
