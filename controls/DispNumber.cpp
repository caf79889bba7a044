/*
 * Formats a stored number or heading with its unit and puts it on the label while shown is 1.
 * DisplayText reads the stored value, so SetValue stores first.
 */
#include "controls/DispNumber.h"

#include "foundation/AngleText.h"
#include "foundation/NumberText.h"
#include "platform/qt/Text1252.h"

std::string CDispDouble::DisplayText() const
{
    return FormatFixedWidthReal(value, textWidth, decimals, plusSign, leadingZeros) + unitText;
}

void CDispDouble::SetValue(double v)
{
    value = v;
    if (shown == 1)
        setText(platform::qt::FromWindows1252(DisplayText()));
}

std::string CDispGyro::DisplayText() const
{
    // 7.25 becomes 007.25 before the sign.
    return FormatFixedWidthReal(value, 6, 2, false, true) + kDegreeSign + unitText;
}

void CDispGyro::SetValue(double v)
{
    value = v;
    if (shown == 1)
        setText(platform::qt::FromWindows1252(DisplayText()));
}
