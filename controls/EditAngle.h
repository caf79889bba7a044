#pragma once
// Angle, latitude and longitude entry fields. The text always keeps the shape of the user's
// style (see controls/AngleMask.h); typing only overwrites digits and the hemisphere letter,
// and the angle member always equals what the text reads as.

#include "controls/AngleMask.h"
#include "controls/BaseEdit.h"
#include "foundation/AngleText.h"

#include <optional>

class CEditAngle : public CBaseEdit {
public:
    explicit CEditAngle(QWidget* parent = nullptr, int angleType = ANGLE_DIRECTION, int kind = kKindAngle);

    // Shows an angle in radians; owners call it after their own computations and when a
    // position is picked.
    void SetAngle(double radians);
    void SetValue(const AngleDef& a);

    // The current value; owners read its radians in their OK and focus-loss handlers.
    AngleDef angle;
    int angleType = ANGLE_DIRECTION;

    // The mask of the field: the user's current style, or the fixed one an owner gave (a list
    // cell edits in the list's own angle format).
    CAngleMask Mask() const { return fixedMask ? *fixedMask : CAngleMask::ForType(angleType); }
    std::optional<CAngleMask> fixedMask;

    void Cut() override;
    void Paste() override;

protected:
    void OnChar(char key) override;
    void OnDeleteKey() override;
    void OnInsertKey() override;
    // A read-only angle swallows every key, the caret keys too.
    bool CaretKeysWhileReadOnly() const override { return false; }
    void mousePressEvent(QMouseEvent* e) override;

    void ShowValue() override { SetWindowText(Mask().ValueText(angle.radians)); }

private:
    // Reads the text into the angle and reports a change of value.
    void Reread(double before);
    void Changed();
};

class CEditLat : public CEditAngle {
public:
    explicit CEditLat(QWidget* parent = nullptr) : CEditAngle(parent, ANGLE_LATITUDE, kKindLatitude) {}
};

class CEditLon : public CEditAngle {
public:
    explicit CEditLon(QWidget* parent = nullptr) : CEditAngle(parent, ANGLE_LONGITUDE, kKindLongitude) {}
};
