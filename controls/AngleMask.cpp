#include "controls/AngleMask.h"

#include <algorithm>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"

namespace {

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

CAngleMask::CAngleMask(int type, int style, int decimals, char hemisphere)
    : type_(type), style_(style), decimals_(decimals), hemisphere_(hemisphere)
{
    // Signed decimal degrees are written one integer digit shorter than their mask and put
    // the sign where the mask has a digit, so a field edits them in the decimal-degree shape
    // (sign or hemisphere letter as the mask has it); the value is the same. Type 7 always
    // shows decimal degrees with 2 decimals.
    if (style_ == ANGLE_SIGNED_DEGREES)
        style_ = ANGLE_DEGREES;
    if (type_ == ANGLE_DIRECTION_2) {
        style_ = ANGLE_DEGREES;
        decimals_ = 2;
    }
    maximum_ = FormatAngleMaximum(type_, style_, decimals_, &limit_);
    sigma_ = !maximum_.empty() && maximum_[0] == '+' ? 1 : 0;
    // The limit in the mask's shape: the leading digits, zeros for the rest of the degree
    // field and for every later digit.
    limitText_ = maximum_;
    std::size_t next = 0;
    bool inDegrees = true;
    for (std::size_t i = static_cast<std::size_t>(sigma_); i < limitText_.size(); ++i) {
        if (!IsDigitChar(limitText_[i])) {
            inDegrees = false;
            continue;
        }
        limitText_[i] = inDegrees && next < limit_.size() ? limit_[next++] : '0';
    }
}

CAngleMask CAngleMask::ForType(int type)
{
    int style = ANGLE_DM;
    int decimals = 3;
    char hemisphere = 0;
    ReadFormatSettingsForType(type, style, decimals, hemisphere);
    return CAngleMask(type, style, decimals, hemisphere);
}

std::string CAngleMask::ValueText(double radians) const
{
    const bool position = type_ == ANGLE_LATITUDE || type_ == ANGLE_LONGITUDE;
    return FormatAngle(radians, type_, style_, decimals_, position ? hemisphere_ : 0);
}

double CAngleMask::Parse(std::string_view text) const { return ParseAngleText(text, type_); }

bool CAngleMask::IsEditable(int position) const
{
    if (position < 0 || position >= Length())
        return false;
    const char m = maximum_[static_cast<std::size_t>(position)];
    return IsDigitChar(m) || m == 'N' || m == 'E';
}

int CAngleMask::NextEditable(int position) const
{
    int p = std::max(position + 1, 0);
    while (p < Length() && !IsEditable(p))
        ++p;
    return std::min(p, Length());
}

bool CAngleMask::ExceedsLimit(const std::string& text) const
{
    // Every field of the mask is below its radix, so the digits in mask order compare like
    // the values they stand for.
    for (int i = sigma_; i < Length() && i < static_cast<int>(text.size()); ++i) {
        const char t = text[static_cast<std::size_t>(i)];
        const char l = limitText_[static_cast<std::size_t>(i)];
        if (!IsDigitChar(l) || t == l)
            continue;
        return t > l;
    }
    return false;
}

bool CAngleMask::Digit(std::string& text, int c, char key, int& caret) const
{
    const int n = Length();
    const int leading = static_cast<int>(limit_.size());
    if (c < 0 || c >= n || static_cast<int>(text.size()) < n)
        return false;
    // The type's limit reached exactly: the rest of the value becomes zeros.
    if (c == leading - 1 + sigma_) {
        std::string head = text.substr(static_cast<std::size_t>(sigma_), static_cast<std::size_t>(leading));
        head[static_cast<std::size_t>(c - sigma_)] = key;
        if (head == limit_) {
            text[static_cast<std::size_t>(c)] = key;
            int last = c;
            for (int i = c + 1; i < n; ++i) {
                if (IsDigitChar(maximum_[static_cast<std::size_t>(i)])) {
                    text[static_cast<std::size_t>(i)] = '0';
                    last = i;
                }
            }
            caret = NextEditable(last);
            return true;
        }
    }
    const char m = maximum_[static_cast<std::size_t>(c)];
    if (!IsDigitChar(m))
        return false;
    // The second digit of a three-digit degree field is free once the first is below its
    // largest value (a longitude of 09x, a direction of 29x).
    const bool freeSecond = c == sigma_ + 1 && (maximum_[static_cast<std::size_t>(sigma_)] == '3' ||
                                                maximum_[static_cast<std::size_t>(sigma_)] == '1') &&
                            text[static_cast<std::size_t>(sigma_)] < maximum_[static_cast<std::size_t>(sigma_)];
    if (key > m && !freeSecond)
        return false;
    std::string changed = text;
    changed[static_cast<std::size_t>(c)] = key;
    if (ExceedsLimit(changed)) {
        // A degree digit overwritten upwards: clear the digits behind it until the text is
        // back within the limit; a digit that cannot stand at all is refused.
        for (int i = c + 1; i < n && ExceedsLimit(changed); ++i) {
            if (IsDigitChar(maximum_[static_cast<std::size_t>(i)]))
                changed[static_cast<std::size_t>(i)] = '0';
        }
        if (ExceedsLimit(changed))
            return false;
    }
    text = changed;
    caret = NextEditable(c);
    return true;
}

bool CAngleMask::Key(MaskedText& field, char key) const
{
    const int n = Length();
    if (n == 0)
        return false;
    const int a = std::clamp(std::min(field.selStart, field.selEnd), 0, n);
    const int b = std::max(std::max(field.selStart, field.selEnd), a);
    const std::string zero = ValueText(0.0);

    std::string text;
    int c = a;
    if (a == 0 && b >= n) {
        text = zero;
        c = 0;
    } else {
        text = field.text;
        if (static_cast<int>(text.size()) != n || zero.size() != text.size())
            text = zero;  // a text out of shape is rebuilt from the mask
        else if (b - a > 1)
            std::copy(zero.begin() + a, zero.begin() + b, text.begin() + a);
    }

    const auto show = [&](int caret) {
        field.text = text;
        field.SetCaret(std::clamp(caret, 0, n));
        return true;
    };
    const auto move = [&](int caret) {
        field.SetCaret(std::clamp(caret, 0, n));
        return true;
    };

    const char last = maximum_.back();
    const char upper = Upper(key);
    if (key == '\b') {
        if (c <= 0)
            return false;
        int p = c - 1;
        if (p == 0 && sigma_ == 1) {
            text[0] = '+';
        } else if (p == n - 1 && (last == 'N' || last == 'E')) {
            const char h = ToHemisphereLetter(hemisphere_);
            const bool sameAxis = last == 'N' ? (h == 'N' || h == 'S') : (h == 'E' || h == 'W');
            text[static_cast<std::size_t>(p)] = sameAxis ? h : last;
        } else {
            while (p > 0 && !IsEditable(p))
                --p;
            if (IsDigitChar(maximum_[static_cast<std::size_t>(p)]))
                text[static_cast<std::size_t>(p)] = '0';
            else if (p == 0 && sigma_ == 1)
                text[0] = '+';
        }
        return show(p);
    }
    if (key == ' ')
        return move(NextEditable(c));
    if (key == '"' || key == '\'' || key == '.') {
        const std::size_t p = maximum_.find(key);
        if (p == std::string::npos || static_cast<int>(p) <= c)
            return false;
        return move(NextEditable(static_cast<int>(p)));
    }
    if (key == '+' || key == '-') {
        if (c != 0 || sigma_ != 1)
            return false;
        text[0] = key;
        return show(1);
    }
    if ((last == 'N' && (upper == 'N' || upper == 'S')) || (last == 'E' && (upper == 'E' || upper == 'W'))) {
        text[static_cast<std::size_t>(n - 1)] = upper;
        return show(n);
    }
    if (IsDigitChar(key)) {
        int caret = c;
        if (!Digit(text, c, key, caret))
            return false;
        return show(caret);
    }
    return false;
}

bool CAngleMask::Cut(MaskedText& field, std::string& clipboard) const
{
    const int n = Length();
    const int size = static_cast<int>(field.text.size());
    const int a = std::clamp(std::min(field.selStart, field.selEnd), 0, size);
    const int b = std::clamp(std::max(field.selStart, field.selEnd), a, size);
    if (a == b)
        return false;
    clipboard = field.text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
    const std::string zero = ValueText(0.0);
    if ((a == 0 && b >= n) || size != n || static_cast<int>(zero.size()) != n) {
        field.text = zero;
        field.SetCaret(0);
        return true;
    }
    std::copy(zero.begin() + a, zero.begin() + b, field.text.begin() + a);
    field.SetCaret(a);
    return true;
}

bool CAngleMask::Delete(MaskedText& field, std::string& clipboard) const
{
    clipboard.clear();
    if (std::max(field.selStart, field.selEnd) > 0)
        return Cut(field, clipboard);
    return Key(field, '\b');
}

bool CAngleMask::IsReadable(std::string_view text) const
{
    bool anyDigit = false;
    bool nonZeroDigit = false;
    for (const char ch : text) {
        if (IsDigitChar(ch)) {
            anyDigit = true;
            nonZeroDigit = nonZeroDigit || ch != '0';
        }
    }
    if (!anyDigit)
        return false;
    const double value = Parse(text);
    if (type_ == ANGLE_COMPLEMENT)
        return value != kHalfPi || !nonZeroDigit;
    return value != 0.0 || !nonZeroDigit;
}

bool CAngleMask::Paste(MaskedText& field, std::string_view clip) const
{
    const int n = Length();
    // The clipboard may hold a line end or trailing zero bytes after the text.
    std::string pasted(clip.substr(0, clip.find('\0')));
    while (!pasted.empty() && (pasted.back() == '\n' || pasted.back() == '\r' || pasted.back() == ' '))
        pasted.pop_back();
    while (!pasted.empty() && pasted.front() == ' ')
        pasted.erase(0, 1);
    if (pasted.empty() || n == 0)
        return false;

    const bool digitsOnly = std::all_of(pasted.begin(), pasted.end(), IsDigitChar);
    const bool wholeField = std::min(field.selStart, field.selEnd) <= 0 && std::max(field.selStart, field.selEnd) >= n;
    std::string candidate;
    if (digitsOnly && !wholeField && static_cast<int>(field.text.size()) == n) {
        // Digits go into the digit positions from the start of the selection (or the caret).
        candidate = field.text;
        int p = std::clamp(std::min(field.selStart, field.selEnd), 0, n);
        const int end = std::max(field.selStart, field.selEnd) > p ? std::max(field.selStart, field.selEnd) : n;
        for (const char d : pasted) {
            while (p < end && !IsDigitChar(maximum_[static_cast<std::size_t>(p)]))
                ++p;
            if (p >= end)
                return false;  // more digits than places: refused rather than cut
            candidate[static_cast<std::size_t>(p++)] = d;
        }
        // Each field must stay within its range (no 75 minutes), so the digits read as placed.
        const double value = Parse(candidate);
        if (ExceedsLimit(candidate) || (value != 0.0 && ValueText(value) != candidate))
            return false;
    } else {
        candidate = pasted;
        // A latitude pasted into a longitude field (or the other way round) is no value here.
        const std::string_view other = maximum_.back() == 'N' ? "EWew" : maximum_.back() == 'E' ? "NSns" : "";
        const std::size_t firstDigit = candidate.find_first_of("0123456789");
        if (!other.empty() && firstDigit != std::string::npos &&
            candidate.find_first_of(other, firstDigit) != std::string::npos)
            return false;
    }
    if (!IsReadable(candidate))
        return false;
    field.text = ValueText(Parse(candidate));
    field.SetCaret(std::min(std::max(field.selStart, field.selEnd), Length()));
    return true;
}
