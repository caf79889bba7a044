#pragma once
// Numbers as text, always in the "C" locale (point as decimal separator) whatever the user's
// locale: the conversions the C library would make with atof, atoi and "%.*f", without its
// dependence on LC_NUMERIC, and the fixed-width fields of the number edits.

#include <string>
#include <string_view>

// As atof: leading white space, then the longest prefix that reads as a decimal number; 0 when
// there is none ("+", "", "abc"). Out-of-range magnitudes give +-HUGE_VAL or +-0.
double ParseDoublePrefix(std::string_view text);

// As atoi/atol: leading white space, an optional sign and the digits that follow; 0 when there
// are none. Saturates instead of overflowing (the caller clamps to its own type).
long long ParseIntPrefix(std::string_view text);

// As "%.*f": fixed notation with the given decimals (a negative count means 6).
std::string FormatFixedDecimals(double value, int decimals);

// A number in exactly the width of a field, clamped to the widest value that fits.
//   Real: decimals < 0 mean 2; they drop to 0 when width < decimals + 2. The upper limit is
//   width nines (a point before the last decimals; "+" in the first place with the plus flag),
//   the lower limit the same with "-" first, but 0 (and the upper limit 0 with the plus flag)
//   when width - decimals < 3. Written as printf's "%+0<w>.<d>f" with the flags given.
//   So 12345.678 in width 6 with 2 decimals is "999.99". Nothing for width 0 or less.
std::string FormatFixedWidthReal(double value, int width, int decimals, bool plus,
                                 bool zeroFill);
//   Int: limits width nines ("+" first with the plus flag) and width nines with "-" first;
//   written as "%+0<w>d". So -12345 in width 3 is "-99".
std::string FormatFixedWidthInt(int value, int width, bool plus, bool zeroFill);

// Drops trailing zeros and blanks of a decimal text, and then its point when nothing is left
// after it: 12.500 -> 12.5, 12.000 -> 12, .000 -> "". A text without a point is unchanged.
std::string TrimTrailingZeros(std::string_view text);
