#pragma once
// Blank trimming of the library's readers (blanks and tabs; line ends are gone by then).

#include <string>
#include <string_view>

namespace tessaly {

inline std::string_view TrimView(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

inline std::string TrimCopy(std::string_view text)
{
    return std::string(TrimView(text));
}

}  // namespace tessaly
