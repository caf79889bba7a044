#pragma once
// Number text in the "C" locale whatever the user's locale: the printf forms the program
// writes ("%0*.*lf", "%+0*.*lf", "%*.*lf", "%0*d") and the atoi/atof readings it relies on,
// built on std::to_chars/std::from_chars so that a German desktop never turns a decimal
// point into a comma in a position, a settings file or an NMEA sentence.

#include <cstdint>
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

// atoi: leading blanks, an optional sign, then digits as far as they go; 0 when there are
// none. Saturates instead of overflowing.
long long LeadingInt(std::string_view text, std::size_t* used = nullptr);

// atof: leading blanks, an optional sign, then the longest decimal number (point as the
// decimal separator, optional exponent); 0 when there is none.
double LeadingDouble(std::string_view text, std::size_t* used = nullptr);

}  // namespace ctext
