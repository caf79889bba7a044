#pragma once
// A column of captioned values, the body of the small live panes (selected AIS target, safety
// message, large AIS and GPS read-outs, echo sounder): one row per caption, the value beside
// it, "-" until it is set. Colours come from the application palette, so the rows follow the
// day, dusk and night modes with everything else.
#include "platform/qt/Text1252.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <string>
#include <cstdint>
#include <vector>

class QLabel;

namespace panes {

class CValueRows : public QWidget {
public:
    // `pointSize` 0 keeps the application font; the large read-outs pass a big one.
    CValueRows(const std::vector<QString>& captions, int pointSize = 0, QWidget* parent = nullptr);

    int RowCount() const { return static_cast<int>(values_.size()); }
    void SetValue(int row, const QString& text);
    // The program's Windows-1252 text (its degree sign, its names).
    void SetValue(int row, const std::string& text) { SetValue(row, platform::qt::FromWindows1252(text)); }
    QString Value(int row) const;
    QString Caption(int row) const;
    // Every value back to "-".
    void ClearValues();
    // The source of the values is lost: every value reads "n/a" in red until it is set again.
    void ShowLost();
    // The same for one row, whose value is computed from a source that is lost.
    void ShowLost(int row);
    bool IsLost(int row) const;

private:
    std::vector<QLabel*> captions_;
    std::vector<QLabel*> values_;
};

// The colour of a value whose source is lost: red, as the day, dusk or night mode shows it;
// and the style sheet of a label in it.
QColor LostColour();
QString LostStyleSheet();

// The texts the live panes share: latitude and longitude in the user's angle style, speed in
// the user's unit, degrees with one decimal, a distance in the user's unit; "-" for a value
// that is not known (negative speeds and angles, the largest double).
QString LatitudeText(double radians);
QString LongitudeText(double radians);
QString SpeedText(double knots, double latitude);
QString DegreesText(double degrees);
QString DistanceText(double metres, double latitude);

// LatitudeText and LongitudeText for a pane that shows every fix: the position style and
// decimals are read from their settings file at the first text and again only after the
// program has written that file, not at every fix.
class CPositionTexts {
public:
    QString Latitude(double radians);
    QString Longitude(double radians);

private:
    void Refresh();
    bool read_ = false;
    std::uint64_t writes_ = 0;
    int style_ = 0;
    int decimals_ = 0;
};

// SpeedText for a pane that shows every fix or report: the speed unit is read from its
// settings file at the first text and again only after the program has written it, not at
// every fix (a flood of fixes would open the file thousands of times a second).
class CSpeedTexts {
public:
    QString Speed(double knots, double latitude);

private:
    bool read_ = false;
    std::uint64_t writes_ = 0;
    int unit_ = 0;
};

}  // namespace panes
