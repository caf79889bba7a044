/*
 * Turns keystrokes, cuts and pastes into edits of a number held as text, following the
 * NumberFormat in f_. Key and Cut take the bare number and an ordered selection from Body, edit
 * that working copy and put the unit back when they store it. Key passes its copy to Digit, Point
 * or Backspace, which may leave it half changed when they return false, because the field is
 * written only after they accept. Paste builds a whole candidate, checks it and stores the text
 * that ValueText makes of its value. The methods are const and keep nothing between calls, so text
 * and selection live entirely in the caller's MaskedText.
 */
#include "controls/NumberKeys.h"

#include "foundation/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// Strips blanks only; line ends stay, so Paste removes those itself.
std::string Trim(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    std::size_t first = 0;
    while (first < s.size() && s[first] == ' ')
        ++first;
    return s.substr(first);
}

// For indexes and lengths already known to be 0 or more: a negative int would wrap to a huge size.
std::size_t Size(int n) { return static_cast<std::size_t>(n); }

}  // namespace

// An integer field rounds to the nearest whole number, halves away from zero, so 2.5 is written as
// 3. Trimming comes last and takes off blanks used as padding.
std::string CNumberKeys::ValueText(double value) const
{
    std::string number = f_.integer
                             ? FormatFixedWidthInt(static_cast<int>(std::lround(value)), f_.width, f_.plusSign, f_.leadingZeros)
                             : FormatFixedWidthReal(value, f_.width, f_.decimals, f_.plusSign, f_.leadingZeros);
    return Trim(number + f_.unit);
}

// Parsing stops where the number ends, so a text that still carries its unit can be read as well.
double CNumberKeys::Read(std::string_view text) const
{
    if (f_.integer)
        return static_cast<double>(ParseIntPrefix(text));
    return ParseDoublePrefix(text);
}

// Formats the value, reads the text back and compares. With width 5 and one decimal, 1234.5 is
// shown as 999.9, which is 334.6 away where only 0.05 is allowed.
bool CNumberKeys::Fits(double value) const
{
    // Has to come before ValueText, since lround has no defined result for NaN or infinity.
    if (!std::isfinite(value))
        return false;
    const double shown = Read(ValueText(value));
    // Half of the last place shown: 0.0005 for three decimals. The factor below leaves room for
    // binary rounding when a value lies right on that half.
    const double half = f_.integer ? 0.5 : 0.5 * std::pow(10.0, -f_.decimals);
    return std::fabs(shown - value) <= half * (1 + 1e-9);
}

// Both bounds are inclusive. Digit calls this after the key is in place, so the digits still
// standing to the right count too: "3" typed over the first digit of "045.0" is tested as 345.0.
bool CNumberKeys::InRange(double value) const
{
    if (f_.maximumCheck && value > f_.maximum)
        return false;
    // A minimum above 0 cannot be checked digit by digit: the first digit of 25 is below a
    // minimum of 10. Such a minimum is checked on the whole value (paste).
    if (f_.minimumCheck && f_.minimum <= 0.0 && value < f_.minimum)
        return false;
    return true;
}

// What an emptied field holds, without the unit. The fixed format cuts ValueText to the width to
// drop the unit, giving "000.0" for width 5 and one decimal; the free format uses a bare 0 without
// decimals.
std::string CNumberKeys::Zero() const
{
    if (f_.leadingZeros)
        return ValueText(0.0).substr(0, std::min(Size(f_.width), ValueText(0.0).size()));
    return f_.plusSign ? "+0" : "0";
}

std::string CNumberKeys::Body(const MaskedText& field, int& a, int& b) const
{
    std::string body = field.text;
    // The unit is removed only where the text really ends in it, so a text without one passes
    // through whole.
    if (!f_.unit.empty() && body.size() >= f_.unit.size() &&
        body.compare(body.size() - f_.unit.size(), f_.unit.size(), f_.unit) == 0)
        body.resize(body.size() - f_.unit.size());
    const int size = static_cast<int>(body.size());
    a = std::clamp(std::min(field.selStart, field.selEnd), 0, size);
    // Clamping from a upward keeps a <= b, so callers can use b - a as a length. A selection of 0
    // to 6 in a five-character number with a one-character unit becomes 0 to 5.
    b = std::clamp(std::max(field.selStart, field.selEnd), a, size);
    return body;
}

// Works on a text from which Key has already erased the selection; c is the caret and moves with
// the edit.
bool CNumberKeys::Backspace(std::string& t, int& c, bool hadSelection) const
{
    const int size = static_cast<int>(t.size());
    const int p = f_.integer ? f_.width : f_.PointPosition();
    // Nothing stands before the caret, so the key counts only if erasing the selection already
    // changed the text.
    if (c <= 0)
        return hadSelection;
    if (f_.leadingZeros) {
        // Fixed positions are blanked, not removed, so the length stays. The caret also steps over
        // the point: from 9 in "00000012.000" it passes index 8 and zeroes index 7, giving
        // "00000010.000".
        --c;
        if (!f_.integer && f_.decimals > 0 && c == p)
            --c;
        // At index 0 a "-" turns into "+" where a sign is required, otherwise into an ordinary
        // zero.
        if (c < size)
            t[Size(c)] = c == 0 && f_.plusSign ? '+' : '0';
        return true;
    }
    bool cutAtPoint = false;
    if (c >= size) {
        t.pop_back();
        c = static_cast<int>(t.size());
    } else if (!f_.integer && f_.allowNegative && c <= 2 && t[Size(c)] == '.') {
        // Keeps a digit between sign and point: "-5.25" with the caret at 2 becomes "-0.25" with
        // the caret at 1.
        --c;
        if (c == 1)
            t[1] = '0';
    } else if (!f_.integer && !f_.allowNegative && c <= 1 && t[Size(c)] == '.') {
        // The same without a sign: "5.2" with the caret at 1 becomes "0.2".
        --c;
        t[Size(c)] = '0';
    } else if (f_.plusSign && c == 1) {
        // The sign place cannot be emptied, so "-" falls back to "+" and the caret moves in front
        // of it.
        c = 0;
        t[0] = '+';
        cutAtPoint = true;
    } else {
        t.erase(Size(c - 1), 1);
        --c;
        cutAtPoint = true;
    }
    // Erasing the point joins the decimals to the integer digits, which may then be too many. With
    // width 12 and three decimals, "1234567.567" loses its point, becomes "1234567567" and is cut
    // to the eight characters "12345675".
    if (cutAtPoint && !f_.integer && f_.decimals > 0) {
        const std::size_t q = t.find('.');
        if ((q == std::string::npos ? t.size() : q) > Size(p))
            t.resize(Size(p));
    }
    return true;
}

bool CNumberKeys::Point(std::string& t, int& c) const
{
    if (f_.integer || f_.decimals <= 0)
        return false;
    const int p = f_.PointPosition();
    if (f_.leadingZeros) {
        // The caret is already among the decimals. Standing right before the point is still fine.
        if (c > p)
            return false;
        // The digits typed so far become the integer part, right-aligned before the point.
        std::string head = t.substr(0, Size(std::min(c, static_cast<int>(t.size()))));
        std::string sign;
        if (!head.empty() && IsSign(head[0])) {
            sign = head.substr(0, 1);
            head.erase(0, 1);
        }
        head.erase(std::remove_if(head.begin(), head.end(), [](char ch) { return !IsDigitChar(ch); }), head.end());
        std::string integerPart = sign;
        if (f_.plusSign && sign.empty())
            integerPart = "+";
        // The sign takes one of the p places. After "12" in a width of 12 with three decimals, p
        // is 8 and six zeros go in front; a negative count means that the digits do not fit beside
        // the sign.
        const int zeros = p - static_cast<int>(integerPart.size()) - static_cast<int>(head.size());
        if (zeros < 0)
            return false;
        integerPart += std::string(Size(zeros), '0') + head;
        // Decimals already in the text are kept; when the typed digits replaced everything there
        // are none, and zeros fill the places.
        std::string decimals = t.size() > Size(p + 1) ? t.substr(Size(p + 1)) : std::string();
        decimals.resize(Size(f_.decimals), '0');
        t = integerPart + "." + decimals;
        c = p + 1;
        return true;
    }
    const std::size_t q = t.find('.');
    if (q != std::string::npos) {
        // A second point is never written: before the point the caret moves past it.
        if (c > static_cast<int>(q))
            return false;
        c = static_cast<int>(q) + 1;
        return true;
    }
    // No point yet: a missing sign or integer digit is written in front, then the point is
    // inserted and the decimals beyond the field's count are dropped.
    if (f_.plusSign && (t.empty() || !IsSign(t[0]))) {
        t.insert(0, "+");
        ++c;
    }
    const int firstDigit = !t.empty() && IsSign(t[0]) ? 1 : 0;
    // A point in front of the first digit gets a 0 before it, so "." in an empty field gives "0."
    // and the caret ends at 2.
    if (c <= firstDigit) {
        t.insert(Size(firstDigit), "0");
        c = firstDigit + 1;
    }
    // The integer part, sign included, may fill at most p characters, or the decimals would run
    // past the width.
    if (c > p)
        return false;
    t.insert(Size(c), ".");
    ++c;
    // Digits right of the caret become decimals: a point after the 2 of "12345678" leaves "12.345"
    // with three decimals.
    if (t.size() > Size(c + f_.decimals))
        t.resize(Size(c + f_.decimals));
    return static_cast<int>(t.size()) <= f_.width;
}

// Overwrites the character at the caret or appends at the end; the one place where it inserts is
// right before the point in the free format. Every accepted digit has passed InRange.
bool CNumberKeys::Digit(std::string& t, int& c, char key) const
{
    const int w = f_.width;
    // The sign place comes first: a missing sign is written, an existing one is stepped over, so
    // "5" in an empty field gives "+5" with the caret at 2.
    if (f_.plusSign && c == 0) {
        if (t.empty() || !IsSign(t[0])) {
            if (static_cast<int>(t.size()) >= w)
                return false;
            t.insert(0, "+");
        }
        c = 1;
    }
    if (c >= w)
        return false;
    const auto put = [&](int at) {
        if (at < static_cast<int>(t.size()))
            t[Size(at)] = key;
        else
            t.push_back(key);
    };
    if (f_.leadingZeros) {
        put(c);
        ++c;
        // Completing the integer part writes the point as well and moves past it: "9" at index 2
        // of "045.0" gives "049.0" with the caret at 4.
        if (!f_.integer && f_.decimals > 0 && c == f_.PointPosition()) {
            if (c < static_cast<int>(t.size()))
                t[Size(c)] = '.';
            else
                t.push_back('.');
            ++c;
        }
    } else if (f_.integer || f_.decimals <= 0) {
        put(c);
        ++c;
    } else {
        const std::size_t q = t.find('.');
        const int p = f_.PointPosition();
        if (q == std::string::npos) {
            // Keeps room for the point and the decimals. With width 5 and one decimal p is 3, so
            // "123" takes no fourth digit.
            if (c >= p)
                return false;
            put(c);
        } else if (c > static_cast<int>(q)) {
            // Counts places behind the point: in "12.500" the caret at 6 is 4 past the point at 2,
            // more than three decimals allow.
            if (c - static_cast<int>(q) > f_.decimals)
                return false;
            put(c);
        } else if (c == static_cast<int>(q)) {
            if (static_cast<int>(q) >= p)
                return false;  // the integer part is full
            // Overwriting here would destroy the point, so the integer part grows instead: "7" at
            // index 2 of "12.5" gives "127.5".
            t.insert(Size(c), 1, key);
        } else {
            put(c);
        }
        ++c;
    }
    return InRange(Read(t));
}

bool CNumberKeys::Key(MaskedText& field, char key) const
{
    int a = 0;
    int b = 0;
    std::string t = Body(field, a, b);
    const bool hadSelection = a < b;
    // Erased in the copy only, so a refused key leaves the selected text in the field.
    t.erase(Size(a), Size(b - a));
    int c = a;

    bool accepted = false;
    if (key == '\b') {
        accepted = Backspace(t, c, hadSelection);
    } else if (key == ' ') {
        // A blank changes no text: field.text is not assigned on this path, so even a selected
        // stretch stays.
        if (c < f_.width) {
            ++c;
            if (c < static_cast<int>(t.size()) && t[Size(c)] == '.')
                ++c;
            c = std::min(c, static_cast<int>(t.size()));
            field.SetCaret(c);
            return true;
        }
    } else if ((key == '+' && f_.plusSign) || key == '-') {
        // Signs are taken only at the very start. In the fixed format a leading 0 gives up its
        // place, "00000012.000" becoming "-0000012.000", while a full text starting with another
        // digit is refused.
        if (f_.allowNegative && c == 0) {
            // A sign replaces a sign; it never overwrites a digit.
            if (!t.empty() && (IsSign(t[0]) || (f_.leadingZeros && t[0] == '0')))
                t[0] = key;
            else if (static_cast<int>(t.size()) < f_.width)
                t.insert(0, 1, key);
            else
                return false;
            c = 1;
            accepted = true;
        }
    } else if (key == '.') {
        accepted = Point(t, c);
    } else if (IsDigitChar(key)) {
        accepted = Digit(t, c, key);
    }
    if (!accepted)
        return false;
    field.text = t + f_.unit;
    // Limited to the length of t, which has no unit, so the caret cannot end up behind the unit.
    field.SetCaret(std::clamp(c, 0, static_cast<int>(t.size())));
    return true;
}

bool CNumberKeys::Cut(MaskedText& field, std::string& clipboard) const
{
    int a = 0;
    int b = 0;
    std::string t = Body(field, a, b);
    // Also true when only the unit was selected, since Body clamps both ends to the number.
    if (a == b)
        return false;
    clipboard = t.substr(Size(a), Size(b - a));
    if (a == 0 && b >= static_cast<int>(t.size())) {
        t = Zero();
    } else if (f_.leadingZeros) {
        // Each selected position takes the character that a zero value has there, so point and
        // length survive the cut.
        const std::string zero = Zero();
        for (int i = a; i < b && i < static_cast<int>(zero.size()); ++i)
            t[Size(i)] = zero[Size(i)];
    } else {
        t.erase(Size(a), Size(b - a));
        if (t.empty()) {
            t = Zero();
        } else {
            // The cut took the sign, so "+" returns, with a 0 as well if the rest starts at the
            // point.
            if (f_.plusSign && !IsSign(t[0]))
                t.insert(0, t[0] == '.' ? "+0" : "+");
            if (!f_.integer && f_.decimals > 0) {
                // Puts a digit back in front of a bare point: "-12.5" without its "12" is "-.5"
                // and becomes "-0.5".
                if ((f_.allowNegative && t.size() > 1 && t[0] == '-' && t[1] == '.') ||
                    (f_.plusSign && t.size() > 1 && t[1] == '.'))
                    t.insert(1, "0");
                else if (t[0] == '.')
                    t.insert(0, "0");
                // With the point cut out, the joined digits are limited to the integer part's
                // length, as in Backspace.
                if (t.find('.') == std::string::npos && t.size() > Size(f_.PointPosition()))
                    t.resize(Size(f_.PointPosition()));
            }
        }
    }
    field.text = t + f_.unit;
    field.SetCaret(std::min(a, static_cast<int>(t.size())));
    return true;
}

bool CNumberKeys::Delete(MaskedText& field, std::string& clipboard) const
{
    // Emptied first, so the caller never finds an earlier cut here when nothing is removed.
    clipboard.clear();
    if (std::max(field.selStart, field.selEnd) == 0)
        return Key(field, '\b');
    return Cut(field, clipboard);
}

bool CNumberKeys::Paste(MaskedText& field, std::string_view clip) const
{
    // Text after a terminating zero byte is dropped; without one, find gives npos and the whole
    // clip is taken.
    std::string pasted = Trim(std::string(clip.substr(0, clip.find('\0'))));
    while (!pasted.empty() && (pasted.back() == '\n' || pasted.back() == '\r'))
        pasted = Trim(pasted.substr(0, pasted.size() - 1));
    // The strict > leaves a clip holding nothing but the unit as it is, and the number check
    // further down refuses it.
    if (!f_.unit.empty() && pasted.size() > f_.unit.size() &&
        pasted.compare(pasted.size() - f_.unit.size(), f_.unit.size(), f_.unit) == 0)
        pasted.resize(pasted.size() - f_.unit.size());
    if (pasted.empty())
        return false;

    int a = 0;
    int b = 0;
    std::string t = Body(field, a, b);
    std::string candidate;
    if ((a == 0 && b >= static_cast<int>(t.size())) || Trim(t).empty() || t == "n/a") {
        candidate = pasted;  // the whole field: the pasted number is the value
    } else if (f_.leadingZeros) {
        // Pasting overwrites in place: into the selection, or up to the width when nothing is
        // selected. "270" over the first three characters of "045.0" gives "270.0"; "2705" has
        // four characters for three places and is refused.
        const int room = b > a ? b - a : f_.width - a;
        const int n = std::min(static_cast<int>(pasted.size()), room);
        if (n < static_cast<int>(pasted.size()))
            return false;  // it would be cut short
        candidate = t;
        candidate.erase(Size(a), Size(n));
        candidate.insert(Size(a), pasted);
    } else {
        // The free format replaces the selection and may change length, so the resulting length is
        // what has to fit.
        if (static_cast<int>(t.size()) - (b - a) + static_cast<int>(pasted.size()) > f_.width)
            return false;
        candidate = t;
        candidate.erase(Size(a), Size(b - a));
        candidate.insert(Size(a), pasted);
    }

    // Only a plain number is taken: an optional sign, digits, one point with digits after it.
    std::size_t i = 0;
    if (i < candidate.size() && IsSign(candidate[i]))
        ++i;
    // Read would take the number at the start of "12abc" and ignore the rest, so each character is
    // checked here first.
    bool digits = false;
    bool point = false;
    for (; i < candidate.size(); ++i) {
        const char ch = candidate[i];
        if (IsDigitChar(ch))
            digits = true;
        else if (ch == '.' && !point && !f_.integer)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    const double value = Read(candidate);
    // Fits refuses a number that the width would clamp, so a paste cannot quietly turn into
    // another value.
    if ((value < 0 && !f_.allowNegative) || !Fits(value))
        return false;
    // The value is complete now, so a minimum above 0 applies here too.
    if ((f_.maximumCheck && value > f_.maximum) || (f_.minimumCheck && value < f_.minimum))
        return false;
    // Stored as formatted, not as pasted: "90" in a heading field becomes "090.0" and its unit.
    field.text = ValueText(value);
    field.SetCaret(std::min(b, static_cast<int>(field.text.size())));
    return true;
}
