#pragma once
// The masked text of the angle and position edit fields, without any window: what each key,
// cut and paste does to the text, the caret and the selection.
//
// The text always has the shape of the widest value of its angle type in the user's style
// (fixed digit positions, unit signs, decimal point and hemisphere letter in place); typing
// overwrites digits and the letter, never inserts or deletes. After every change the text
// reads back (ParseAngleText) as exactly the value it shows: a key that would make it show
// more than the type's limit is refused or clears the digits behind it.
//
// Texts are Windows-1252 bytes (the degree sign is 0xB0), one byte per character position.

#include "controls/MaskedText.h"

#include <string>
#include <string_view>

class CAngleMask {
public:
    // The mask of an ANGLE_TYPE in a style (0-4) with decimals; `hemisphere` is the user's
    // default letter for a latitude or longitude (shown for 0 and put back by Backspace).
    CAngleMask(int type, int style, int decimals, char hemisphere = 0);
    // The mask of a type in the user's stored style, decimals and default letter.
    static CAngleMask ForType(int type);

    int Type() const { return type_; }
    // The widest text (M), its length (n) and the leading digits of the type's limit (L).
    const std::string& Maximum() const { return maximum_; }
    int Length() const { return static_cast<int>(maximum_.size()); }
    const std::string& LimitDigits() const { return limit_; }
    bool Signed() const { return sigma_ == 1; }

    // The text of an angle in the mask's shape, and the angle a text reads as.
    std::string ValueText(double radians) const;
    double Parse(std::string_view text) const;

    // A digit or the hemisphere letter stands at the position.
    bool IsEditable(int position) const;
    // The first editable position after `position`, or n.
    int NextEditable(int position) const;

    // One typed character (Backspace is 8). True when the text changed or the caret moved;
    // false when the key was refused (text and selection stay as they were).
    bool Key(MaskedText& field, char key) const;
    // The Delete key: cuts a selection that ends after position 0, else acts as Backspace.
    // `clipboard` receives what was cut (empty when nothing was).
    bool Delete(MaskedText& field, std::string& clipboard) const;
    // Cuts the selection into `clipboard`: the whole text becomes the text of 0, a part of it
    // the zeros of the mask at the same positions. False when nothing was selected.
    bool Cut(MaskedText& field, std::string& clipboard) const;
    // Pastes text: digits alone overwrite the digits of a part of the text (the selection, or
    // from the caret on); anything else, and whatever replaces the whole text, is read as a
    // whole angle. The field then shows the value read in the
    // mask's shape. Text that reads as no angle, or as one beyond the type's limit, is
    // refused and changes nothing.
    bool Paste(MaskedText& field, std::string_view clip) const;

    // True when the text holds a digit and reads as the value its digits show (not as the 0
    // the parser gives for text it cannot read or for a value beyond the type's limit).
    bool IsReadable(std::string_view text) const;

private:
    bool Digit(std::string& text, int c, char key, int& caret) const;
    bool ExceedsLimit(const std::string& text) const;

    int type_;
    int style_;
    int decimals_;
    char hemisphere_;
    std::string maximum_;
    std::string limit_;
    std::string limitText_;  // the type's limit in the mask's shape (digits only compared)
    int sigma_ = 0;
};
