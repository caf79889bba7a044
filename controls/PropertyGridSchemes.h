#pragma once
// The colour schemes of the property grids (the navigation console's among them), in day and
// night form. Colours are Windows colour values 0x00BBGGRR.
#include <cstdint>
#include <optional>

// The seven colours of a property grid, in the order the grid takes them.
struct PropertyGridColours {
    std::uint32_t background;
    std::uint32_t text;
    std::uint32_t groupBackground;
    std::uint32_t groupText;
    std::uint32_t descriptionBackground;
    std::uint32_t descriptionText;
    std::uint32_t line;

    friend bool operator==(const PropertyGridColours&, const PropertyGridColours&) = default;
};

inline constexpr int kPropertyGridSchemeCount = 8;  // 0 default, 1 grey, 2 green, 3 blue,
                                                    // 4 purple, 5 red, 6 yellow, 7 grey with
                                                    // blue groups

// The colours of a scheme 0-7 by day (night false) or at night; scheme 0 is the same in both.
// nullopt for any other scheme.
std::optional<PropertyGridColours> PropertyGridSchemeColours(int scheme, bool night);
