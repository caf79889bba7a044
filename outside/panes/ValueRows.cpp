/*
 * Builds a two-column grid of labels, captions beside values, and turns raw navigation numbers
 * into the text those values show. A row has no state besides its value label: the label's text is
 * the value, and a non-empty style sheet marks the row as lost. Setting or clearing a value
 * removes that mark. The free functions look up the user's settings on each call, while
 * CPositionTexts and CSpeedTexts keep the settings they read and compare a write count to know
 * when to read again.
 */
#include "outside/panes/ValueRows.h"

#include "controls/ApplicationColours.h"
#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/Units.h"
#include "platform/qt/Text1252.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>

#include <cfloat>
#include <cstdio>

namespace panes {

namespace {
const QString kUnknown = QStringLiteral("-");
const QString kLost = QStringLiteral("n/a");
constexpr std::uint32_t kLostRed = 0x0000FF;  // Windows colour value 0x00BBGGRR
}

// Each label gets this widget as its parent, so Qt deletes them with it and the two vectors hold
// plain pointers that must not be deleted here.
CValueRows::CValueRows(const std::vector<QString>& captions, int pointSize, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    QFont font = this->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    for (const QString& caption : captions) {
        auto* name = new QLabel(caption, this);
        auto* value = new QLabel(kUnknown, this);
        name->setFont(font);
        value->setFont(font);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setObjectName(QStringLiteral("Value-") + caption);
        // The size before the push is the new row's index, so the grid row and the index in both
        // vectors stay equal: the first caption gets 0.
        const int row = static_cast<int>(values_.size());
        layout->addWidget(name, row, 0);
        layout->addWidget(value, row, 1);
        captions_.push_back(name);
        values_.push_back(value);
    }
    layout->setColumnStretch(1, 1);
    // The empty row after the last one takes the spare height, which keeps the rows packed at the
    // top; with three captions that is row 3.
    layout->setRowStretch(static_cast<int>(values_.size()), 1);
}

void CValueRows::SetValue(int row, const QString& text)
{
    if (row < 0 || row >= RowCount())
        return;
    values_[row]->setText(text.isEmpty() ? kUnknown : text);
    // Dropping the style sheet is what ends the lost state, since IsLost looks at nothing else.
    values_[row]->setStyleSheet(QString());
}

void CValueRows::ShowLost()
{
    for (int row = 0; row < RowCount(); ++row)
        ShowLost(row);
}

void CValueRows::ShowLost(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    values_[row]->setText(kLost);
    values_[row]->setStyleSheet(LostStyleSheet());
}

QColor LostColour()
{
    return DisplayModeQColor(kLostRed);
}

QString LostStyleSheet()
{
    // QColor::name() gives the "#rrggbb" form, so pure red would read "color: #ff0000;".
    return QStringLiteral("color: %1;").arg(LostColour().name());
}

// The style sheet serves as the flag, so value labels must not be styled for another purpose. A
// value set to the text "n/a" through SetValue does not count as lost.
bool CValueRows::IsLost(int row) const
{
    return row >= 0 && row < RowCount() && !values_[row]->styleSheet().isEmpty();
}

// A row out of range gives a null string, which differs from the "-" of a row not yet set.
QString CValueRows::Value(int row) const
{
    return row >= 0 && row < RowCount() ? values_[row]->text() : QString();
}

QString CValueRows::Caption(int row) const
{
    return row >= 0 && row < RowCount() ? captions_[row]->text() : QString();
}

void CValueRows::ClearValues()
{
    for (QLabel* value : values_) {
        value->setText(kUnknown);
        value->setStyleSheet(QString());
    }
}

// Angle texts are Windows-1252: the degree sign is one byte, not UTF-8.
QString LatitudeText(double radians)
{
    // Latin-1 and Windows-1252 agree on the degree sign (byte 0xB0); they differ only in 0x80 to
    // 0x9F.
    return QString::fromLatin1(
        FormatAngle(radians, ANGLE_LATITUDE, GetGeographicalsPreference(), GetDecimalsForType(ANGLE_LATITUDE)));
}

QString LongitudeText(double radians)
{
    return QString::fromLatin1(
        FormatAngle(radians, ANGLE_LONGITUDE, GetGeographicalsPreference(), GetDecimalsForType(ANGLE_LONGITUDE)));
}

void CPositionTexts::Refresh()
{
    const std::uint64_t writes = AngleSettingsWrites();
    // The flag is needed besides the count: a count still at 0 would match the initial writes_ and
    // the settings would never be read.
    if (read_ && writes == writes_)
        return;
    // The count is taken first: a write made while the file is read brings another read.
    writes_ = writes;
    int latitudeDecimals = 0;
    char lat = 'N', lon = 'E';
    // The hemisphere letters are filled in because the call takes them; only the style and the
    // decimals are kept.
    ReadGeographicalsSettings(style_, latitudeDecimals, lat, lon);
    decimals_ = latitudeDecimals;
    read_ = true;
}

QString CPositionTexts::Latitude(double radians)
{
    Refresh();
    return QString::fromLatin1(FormatAngle(radians, ANGLE_LATITUDE, style_, decimals_));
}

QString CPositionTexts::Longitude(double radians)
{
    Refresh();
    return QString::fromLatin1(FormatAngle(radians, ANGLE_LONGITUDE, style_, decimals_));
}

namespace {

QString SpeedTextIn(int unit, double knots, double latitude)
{
    // DBL_MAX is the mark for an unknown speed, and the comparison catches infinity too. Zero is a
    // real speed and is formatted.
    if (knots < 0.0 || knots >= DBL_MAX)
        return kUnknown;
    return platform::qt::FromWindows1252(FormatSpeedIn(unit, knots, true, &latitude));
}

}  // namespace

QString SpeedText(double knots, double latitude)
{
    return SpeedTextIn(GetSpeedUnit(), knots, latitude);
}

QString CSpeedTexts::Speed(double knots, double latitude)
{
    const std::uint64_t writes = SpeedUnitWrites();
    if (!read_ || writes != writes_) {
        // The count is taken first: a write made while the file is read brings another read.
        writes_ = writes;
        unit_ = GetSpeedUnit();
        read_ = true;
    }
    return SpeedTextIn(unit_, knots, latitude);
}

QString DegreesText(double degrees)
{
    if (degrees < 0.0 || degrees >= DBL_MAX)
        return kUnknown;
    char text[32];
    // The degree sign is written here as its two UTF-8 bytes, hence fromUtf8 below, unlike the
    // Windows-1252 texts. 12.34 gives "12.3" and the sign.
    std::snprintf(text, sizeof text, "%.1f\xC2\xB0", degrees);
    return QString::fromUtf8(text);
}

QString DistanceText(double metres, double latitude)
{
    if (metres < 0.0 || metres >= DBL_MAX)
        return kUnknown;
    return platform::qt::FromWindows1252(FormatDistance(metres, &latitude, true));
}

}  // namespace panes
