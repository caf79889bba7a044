// Angle, number, date and time text as users type it and files carry it: every parser over
// the same bytes, and each parsed angle formatted back in every style.

#include <string>

#include "foundation/AngleText.h"
#include "foundation/DateTimeText.h"
#include "foundation/NumberText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = quorl::fuzz::AsText(data, size);

    // The enumerators are stepped through as ints, so a style added outside the two named ends of
    // its enum is not reached by these loops.
    for (int type = ANGLE_SIGNED; type <= ANGLE_SIGNED_180_2; ++type) {
        const double radians = ParseAngleText(text, type);
        for (int style = ANGLE_DMS; style <= ANGLE_GRADS; ++style)
            (void)FormatAngle(radians, type, style);
        AngleDef angle;
        angle.SetFromText(text, type);
    }
    const std::size_t comma = text.find(',');
    const std::string_view value = text.substr(0, comma);
    // "5130.5,N" gives the value "5130.5" and the hemisphere "N". The npos test is needed: npos +
    // 1 wraps to 0, so without it a text that has no comma would be passed whole as its own
    // hemisphere.
    const std::string_view hemisphere = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    (void)ParseNmeaAngle(value, hemisphere, ANGLE_LATITUDE);
    (void)ParseNmeaAngle(value, hemisphere, ANGLE_LONGITUDE);

    std::string edited(text);
    (void)StripAngleSymbols(edited);
    // A fresh copy, so this edit starts from the raw input and not from what the strip above left
    // in the string.
    edited = std::string(text);
    MoveUnitSymbolBeforePoint(edited);

    const double number = ParseDoublePrefix(text);
    (void)FormatFixedDecimals(number, 3);
    (void)FormatFixedWidthReal(number, 10, 2, true, true);
    (void)TrimTrailingZeros(text);

    for (int style = DATE_DMY_SLASH; style <= DATE_MDY_BACKSLASH; ++style) {
        int day = 0, month = 0, year = 0;
        if (ParseDateText(text, style, day, month, year))
            (void)FormatDate(day, month, year, style);
        int dayOfYear = 0;
        // The year variable is shared with the parser above and is not reset between the two
        // calls, so this one starts with what that one left there.
        if (ParseDateToDayOfYear(text, style, dayOfYear, year))
            (void)FormatDayOfYear(dayOfYear, year, style);
    }
    (void)MonthFromName(text);
    const double seconds = ParseHhmmss(text);
    (void)FormatTimeOfDay(seconds, TIME_HH_MM_SS_MMM, false);
    (void)FormatCompactDate(text);
    (void)MakeCompactDate(text);
    return 0;
}
