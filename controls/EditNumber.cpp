#include "controls/EditNumber.h"

#include "foundation/NumberText.h"
#include "foundation/RegisteredMessages.h"

#include <QFocusEvent>
#include <cmath>

namespace {

std::string Trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// ---- Shared -----------------------------------------------------------------------------

void CNumberEditBase::SetReadOnly(bool flag)
{
    readOnly = flag ? 1 : 0;
    setReadOnly(flag);
}

NumberFormat CNumberEditBase::SharedKeys() const
{
    NumberFormat f;
    f.width = textWidth;
    f.plusSign = plusSign;
    f.allowNegative = allowNegative;
    f.leadingZeros = leadingZeros;
    f.minimumCheck = minimumCheck;
    f.maximumCheck = maximumCheck;
    return f;
}

void CNumberEditBase::ShowNumber(double v, bool none, const char* word)
{
    text.clear();
    const CNumberKeys keys(Keys());
    std::string shown;
    if (none || !std::isfinite(v))
        shown = "n/a";
    else if (keys.Fits(v))
        shown = keys.ValueText(v);
    else
        shown = Trimmed((keys.Format().integer ? std::to_string(static_cast<long long>(v))
                                               : FormatFixedDecimals(v, keys.Format().decimals)) +
                        keys.Format().unit);
    const int limit = std::max(textWidth + static_cast<int>(keys.Format().unit.size()), static_cast<int>(shown.size()));
    if (maxLength() != limit)
        setMaxLength(limit);
    text = shown;
    if (valid == 1)
        SetWindowText(shown);
    modified = false;
    ShowTipWord(word);
}

void CNumberEditBase::Changed(double before, bool widen)
{
    const CNumberKeys keys(Keys());
    if (keys.Read(WindowText()) == before)
        return;
    modified = true;
    NotifyParent(UM_EDIT_UPDATE);
    if (widen)
        WidenToText();
}

void CNumberEditBase::OnChar(char key)
{
    if (ClipboardKey(key))
        return;
    const CNumberKeys keys(Keys());
    const double before = keys.Read(WindowText());
    MaskedText field = Field();
    if (keys.Key(field, key))
        ApplyField(field);
    Changed(before, WidenWhileTyping());
}

void CNumberEditBase::OnDeleteKey()
{
    const CNumberKeys keys(Keys());
    const double before = keys.Read(WindowText());
    MaskedText field = Field();
    std::string cut;
    if (keys.Delete(field, cut)) {
        if (!cut.empty())
            SetClipboardText(cut);
        ApplyField(field);
    }
    Changed(before, false);
}

void CNumberEditBase::OnInsertKey() { Paste(); }

void CNumberEditBase::Cut()
{
    if (readOnly)
        return;
    const CNumberKeys keys(Keys());
    const double before = keys.Read(WindowText());
    MaskedText field = Field();
    std::string cut;
    if (keys.Cut(field, cut)) {
        SetClipboardText(cut);
        ApplyField(field);
    }
    Changed(before, false);
}

void CNumberEditBase::Paste()
{
    if (readOnly)
        return;
    const CNumberKeys keys(Keys());
    const double before = keys.Read(WindowText());
    MaskedText field = Field();
    if (keys.Paste(field, ClipboardText())) {
        // A paste into "n/a" gives a value even when it reads as the 0 of the old text.
        const bool wasEmpty = WindowText() == "n/a";
        ApplyField(field);
        if (wasEmpty) {
            modified = true;
            NotifyParent(UM_EDIT_UPDATE);
            return;
        }
    }
    Changed(before, false);
}

void CNumberEditBase::focusInEvent(QFocusEvent* e)
{
    CBaseEdit::focusInEvent(e);
    if (readOnly)
        return;
    // A shown value that is wider than the field keeps its text: the limit never cuts it.
    const int limit = textWidth + static_cast<int>(Keys().unit.size());
    setMaxLength(std::max(limit, static_cast<int>(QLineEdit::text().size())));
    text = Trimmed(WindowText());
    SetWindowText(text);
    selectAll();
    selectAllPending = true;
}

void CNumberEditBase::focusOutEvent(QFocusEvent* e)
{
    CBaseEdit::focusOutEvent(e);
    ReadValue();
    modified = false;
    ShowValue();
}

// ---- Reals ------------------------------------------------------------------------------

CEditDouble::CEditDouble(QWidget* parent) : CNumberEditBase(parent)
{
    textWidth = 12;
    kindCode = kKindDouble;
    SetValue(kNoValue);
}

NumberFormat CEditDouble::Keys() const
{
    NumberFormat f = SharedKeys();
    f.decimals = decimals;
    f.minimum = minimum;
    f.maximum = maximum;
    f.unit = unitText;
    return f;
}

void CEditDouble::SetValue(double v)
{
    value = v;
    ShowNumber(v, v == kNoValue, "Double");
}

void CEditDouble::ReadValue()
{
    const std::string shown = Trimmed(WindowText());
    if (shown == "n/a" && valid == 1)
        value = kNoValue;
    else if (valid == 1)
        value = ParseDoublePrefix(shown);
}

double CEditDouble::GetValue()
{
    ReadValue();
    modified = false;
    return value;
}

void CEditDouble::SetFormat(unsigned w, unsigned d)
{
    if (w == 0 || d + 2 >= w)
        return;
    textWidth = static_cast<int>(w);
    decimals = static_cast<int>(d);
    pointPosition = textWidth - decimals - 1;
    SetValue(value);
}

CEditSpeed::CEditSpeed(QWidget* parent) : CEditDouble(parent)
{
    decimals = 1;
    // 999.9 at most: a speed of 100 or more in kilometres or miles an hour must still show.
    textWidth = 5;
    pointPosition = 3;
    plusSign = false;
    allowNegative = false;
    minimumCheck = true;
    minimum = 0.0;
    unitText.clear();
    kindCode = kKindSpeed;
    SetValue(kNoValue);
}

CEditGyro::CEditGyro(QWidget* parent) : CEditDouble(parent)
{
    minimumCheck = true;
    maximumCheck = true;
    minimum = 0.0;
    maximum = 359.9;
    textWidth = 5;
    decimals = 1;
    pointPosition = 3;
    leadingZeros = true;
    allowNegative = false;
    unitText = "\xB0";
    SetValue(0.0);
}

// ---- Integers ---------------------------------------------------------------------------

CEditInt::CEditInt(QWidget* parent) : CNumberEditBase(parent)
{
    textWidth = 5;
    text.clear();
    kindCode = kKindInteger;
    SetValue(0);
}

NumberFormat CEditInt::Keys() const
{
    NumberFormat f = SharedKeys();
    f.decimals = 0;
    f.integer = true;
    f.minimum = minimum;
    f.maximum = maximum;
    f.unit = suffix;
    return f;
}

void CEditInt::SetValue(int v)
{
    value = v;
    ShowNumber(v, v == kNoValue, "Integer");
}

void CEditInt::ReadValue()
{
    const std::string shown = Trimmed(WindowText());
    if (valid != 1)
        return;
    if (shown == "n/a") {
        value = kNoValue;
        return;
    }
    const long long v = ParseIntPrefix(shown);
    value = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int CEditInt::GetValue()
{
    ReadValue();
    modified = false;
    return value;
}

bool CEditInt::CreateInPlace(const QRect& rect, QWidget* parent)
{
    const long long v = ParseIntPrefix(text);
    value = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    return CBaseEdit::CreateInPlace(rect, parent);
}
