#pragma once
// Read-only texts that show an angle, a latitude or a longitude in the user's style.

#include "foundation/AngleText.h"

#include <QLabel>
#include <string>

class CDispAngle : public QLabel {
public:
    explicit CDispAngle(QWidget* parent = nullptr, int angleType = ANGLE_DIRECTION);

    // Stores the angle (radians) and redraws the text.
    void SetValue(double radians);
    // The text the display shows for its angle now (Windows-1252 bytes).
    std::string DisplayText() const;

    int angleType = ANGLE_DIRECTION;
    AngleDef angle;
    int decimals = 2;  // used only for angle type 7
    int shown = 1;     // 0: the text is not updated
};

class CDispLat : public CDispAngle {
public:
    explicit CDispLat(QWidget* parent = nullptr) : CDispAngle(parent, ANGLE_LATITUDE) {}
};

class CDispLon : public CDispAngle {
public:
    explicit CDispLon(QWidget* parent = nullptr) : CDispAngle(parent, ANGLE_LONGITUDE) {}
};
