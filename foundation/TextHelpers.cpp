/*
 * Compares and searches text through one fold of the letters A to Z, and counts lines. The pointer
 * form of FindNoCase handles null and hands the search to the string_view form.
 */
#include "foundation/TextHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char FoldCase(char c)
{
    // Unlike tolower this ignores the locale, and bytes outside A to Z pass through unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view what)
{
    if (what.empty())
        return 0;
    const auto it = std::search(text.begin(), text.end(), what.begin(), what.end(),
                                [](char a, char b) { return FoldCase(a) == FoldCase(b); });
    return it == text.end() ? std::string_view::npos
                            : static_cast<std::size_t>(it - text.begin());
}

const char* FindNoCase(const char* text, const char* what)
{
    if (!text)
        return nullptr;
    if (!what)
        return text;
    // The explicit views select the other overload; plain pointers would call this one again.
    const std::size_t at = FindNoCase(std::string_view(text), std::string_view(what));
    return at == std::string_view::npos ? nullptr : text + at;
}

int CountLines(std::string_view text)
{
    if (text.empty())
        return 0;
    const int feeds = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return text.back() == '\n' ? feeds : feeds + 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal takes the length of `a` and would read past
    // a shorter `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}
