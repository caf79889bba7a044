/*
 * Shows an angle as label text, in a format chosen by the angle type. The preferences are read at
 * each formatting, so a changed one reaches the label with the next SetValue.
 */
#include "controls/DispAngle.h"

#include "foundation/AngleSettings.h"
#include "platform/qt/Text1252.h"

CDispAngle::CDispAngle(QWidget* parent, int type) : QLabel(parent), angleType(type) {}

std::string CDispAngle::DisplayText() const
{
    switch (angleType) {
    case ANGLE_LATITUDE:
        return FormatAngle(angle.radians, ANGLE_LATITUDE, GetGeographicalsPreference(),
                           GetDecimalsForType(ANGLE_LATITUDE), GetDefaultLatHemisphere());
    case ANGLE_LONGITUDE:
        return FormatAngle(angle.radians, ANGLE_LONGITUDE, GetGeographicalsPreference(),
                           GetDecimalsForType(ANGLE_LONGITUDE), GetDefaultLonHemisphere());
    // Fixed to degrees whatever style the user prefers, with this object's own decimals.
    case ANGLE_DIRECTION_2:
        return FormatAngle(angle.radians, ANGLE_DIRECTION_2, ANGLE_DEGREES, decimals);
    default:
        return FormatAngle(angle.radians, angleType, GetAnglePreference(), GetDecimalsForType(ANGLE_DIRECTION));
    }
}

void CDispAngle::SetValue(double radians)
{
    // Stored even when shown is 0, so DisplayText follows the new angle while the label keeps its
    // old text.
    angle.SetRadians(radians);
    if (shown)
        setText(platform::qt::FromWindows1252(DisplayText()));
}
