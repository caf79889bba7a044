#pragma once
// The keystroke engine of the number fields (real and integer), without any window: fixed
// formats (leading zeros, every position overwritten) and free formats, sign and point keys,
// range checks on each digit, cut and paste.
//
// A unit text or suffix (the degree sign of a heading) stays at the end of the text; the keys
// edit the number in front of it. Whatever the field shows reads back as the value it shows:
// a paste that is no number, does not fit the width or falls outside the range is refused.

#include "controls/MaskedText.h"

#include <string>
#include <string_view>

struct NumberFormat {
    int width = 12;
    int decimals = 3;          // 0 for integers
    bool plusSign = false;     // the text always begins with a sign, "+" for positive values
    bool allowNegative = true;
    bool leadingZeros = false; // fixed format
    bool minimumCheck = false;
    bool maximumCheck = false;
    double minimum = 0.0;
    double maximum = 0.0;
    bool integer = false;
    std::string unit;          // unit text or suffix shown after the number

    // Index of the decimal point in a full-width text.
    int PointPosition() const { return width - decimals - 1; }
};

class CNumberKeys {
public:
    explicit CNumberKeys(NumberFormat format) : f_(std::move(format)) {}
    const NumberFormat& Format() const { return f_; }

    // One typed character (Backspace 8). True when the text changed or the caret moved; false
    // when the key was refused (text and selection unchanged).
    bool Key(MaskedText& field, char key) const;
    // Cuts the selection into `clipboard`. False when nothing was selected.
    bool Cut(MaskedText& field, std::string& clipboard) const;
    // Delete: Backspace when the selection ends at position 0, else Cut.
    bool Delete(MaskedText& field, std::string& clipboard) const;
    // Pastes text. Refused (false, nothing changed) unless it is a number that the field can
    // show as it reads.
    bool Paste(MaskedText& field, std::string_view clip) const;

    // The value as the field shows it: fixed width with the decimals, the unit after it;
    // trimmed of blanks in the free format.
    std::string ValueText(double value) const;
    // The number a text reads as (0 for a text without one).
    double Read(std::string_view text) const;
    // True when `value` is shown without being clamped to the width (the shown text reads
    // back as the value to within half its last decimal).
    bool Fits(double value) const;

private:
    bool Digit(std::string& t, int& c, char key) const;
    bool Point(std::string& t, int& c) const;
    bool Backspace(std::string& t, int& c, bool hadSelection) const;
    bool InRange(double value) const;
    std::string Zero() const;
    // The number part of a field's text (without the unit) and the selection clamped to it.
    std::string Body(const MaskedText& field, int& a, int& b) const;

    NumberFormat f_;
};
