#pragma once
// Number entry fields: reals (CEditDouble and its set-ups CEditSpeed and CEditGyro) and
// integers (CEditInt). They keep a fixed width and decimals, refuse characters that do not
// belong to a number and digits that leave the range, and post UM_EDIT_UPDATE to the parent
// when the value changes. The keys are handled by CNumberKeys (controls/NumberKeys.h).

#include "controls/BaseEdit.h"
#include "controls/NumberKeys.h"

#include <climits>
#include <limits>

// The part the real and integer fields share: the keys, the clipboard, the focus rules.
class CNumberEditBase : public CBaseEdit {
public:
    using CBaseEdit::CBaseEdit;

    // Stores the flag; the field's text then cannot be changed.
    void SetReadOnly(bool flag);

    void Cut() override;
    void Paste() override;

protected:
    // The field's format as it stands now.
    virtual NumberFormat Keys() const = 0;
    // Reads the window text into the value (the "no value" marker for "n/a").
    virtual void ReadValue() = 0;
    virtual bool WidenWhileTyping() const { return false; }

    void OnChar(char key) override;
    void OnDeleteKey() override;
    void OnInsertKey() override;
    bool CaretKeysWhileReadOnly() const override { return true; }
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // Shows a value (or "n/a" when `none`) in the field's format; a value wider than the
    // field is shown in full rather than clamped to another number. `word` is the tip.
    void ShowNumber(double v, bool none, const char* word);
    // The format with the members shared by reals and integers filled in.
    NumberFormat SharedKeys() const;

public:
    bool plusSign = false;
    bool allowNegative = true;
    bool leadingZeros = false;
    bool minimumCheck = false;
    bool maximumCheck = false;

private:
    void Changed(double before, bool widen);
};

class CEditDouble : public CNumberEditBase {
public:
    static constexpr double kNoValue = std::numeric_limits<double>::max();

    explicit CEditDouble(QWidget* parent = nullptr);

    // Shows a value in display units; kNoValue shows "n/a".
    void SetValue(double v);
    // Reads the text into the value (0 for an empty text, kNoValue for "n/a"), clears the
    // modified flag and returns the value.
    double GetValue();
    // Ignored when width is 0 or decimals + 2 is not below width.
    void SetFormat(unsigned width, unsigned decimals);

    int decimals = 3;
    double minimum = 0.0;
    double maximum = 0.0;
    int pointPosition = 8;
    std::string unitText;
    double value = kNoValue;

protected:
    NumberFormat Keys() const override;
    void ShowValue() override { SetValue(value); }
    void ReadValue() override;
    bool WidenWhileTyping() const override { return inPlace; }
};

// Speeds in the user's speed unit: one decimal, never negative.
class CEditSpeed : public CEditDouble {
public:
    explicit CEditSpeed(QWidget* parent = nullptr);
    void SetSpeed(double v) { SetValue(v); }
};

// Headings from 000.0 to 359.9 degrees, shown with leading zeros and the degree sign.
class CEditGyro : public CEditDouble {
public:
    explicit CEditGyro(QWidget* parent = nullptr);
};

class CEditInt : public CNumberEditBase {
public:
    static constexpr int kNoValue = INT_MAX;

    explicit CEditInt(QWidget* parent = nullptr);

    // Shows a value; kNoValue shows "n/a".
    void SetValue(int v);
    // Reads the text into the value (kNoValue for "n/a"), clears the modified flag, returns it.
    int GetValue();
    // Takes its value from the text member, then creates like the base.
    bool CreateInPlace(const QRect& rect, QWidget* parent) override;

    int minimum = 0;
    int maximum = 0;
    std::string suffix;
    int value = 0;

protected:
    NumberFormat Keys() const override;
    void ShowValue() override { SetValue(value); }
    void ReadValue() override;
};
