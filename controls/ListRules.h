#pragma once
// The rules of the report list without any window: colour schemes, the colour of each cell,
// the sort comparisons and the sort column, and the width of a column title.
//
// Colours are Windows colour values (0x00BBGGRR).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ListSchemeColours {
    std::uint32_t listBackground = 0xFFFFFF;
    std::uint32_t listText = 0;
    std::uint32_t headerBackground = 0xCC7B00;
    std::uint32_t headerText = 0;
};

// Schemes 0-6 (0 ignores the night flag); false for any other scheme.
bool ListColourScheme(int scheme, bool night, ListSchemeColours& out);

// What a cell's colours depend on.
struct ListCellState {
    std::uint32_t listBackground = 0xFFFFFF;
    std::uint32_t listText = 0;
    bool columnColours = false;
    std::uint32_t columnData = 0;  // the column's header item data (its colour)
    int column = 0;
    bool isHighlighted = false;
    std::uint32_t highlightBackground = 0;
    std::uint32_t highlightText = 0;
    bool rowsByItemData = false;
    std::uint32_t itemData = 0;
    int image = 0;
    std::uint32_t image1RowColour = 0;
    std::uint32_t alternateRowColour = 0;
    int row = 0;
};

struct ListCellColours {
    std::uint32_t background;
    std::uint32_t text;
};

ListCellColours ListCellColour(const ListCellState& s);

// The empty part of the list (beyond the last row) is not covered by cells, so it is painted
// here: the list background everywhere, then either the column colours as full-height strips
// (every column but the last, with a colour of its own) or, with an alternate row colour, row
// stripes that carry on the rows' alternation down to the bottom of the client area.
struct ListEraseLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<int> columnLefts;    // in client coordinates (after sideways scrolling)
    std::vector<int> columnWidths;
    std::vector<std::uint32_t> columnData;
    int firstRowTop = 0;             // top of row 0 in client coordinates (negative when scrolled)
    int rowHeight = 0;
};

struct ListStrip {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::uint32_t colour = 0;
    bool operator==(const ListStrip&) const = default;
};

// The strips in painting order (the first is the whole client area in the list background).
std::vector<ListStrip> ListEraseStrips(const ListCellState& colours, const ListEraseLayout& layout);

// The sort state of a list: the current column again flips the direction; another column
// becomes the sort column with the direction unchanged. A new list sorts column 0 descending,
// so the first click on column 0 sorts ascending.
struct ListSortState {
    int column = 0;
    bool ascending = false;
    void SetSortColumn(int c);
};

// -1, 0 or 1 for ascending order; negated for descending.
int CompareListTexts(std::string_view a, std::string_view b, bool ascending);
int CompareListNumbers(double a, double b, bool ascending);
// The texts read as latitudes (type 5) or longitudes (type 6) and compared as numbers.
int CompareListAngles(std::string_view a, std::string_view b, int angleType, bool ascending);

// The width a column title asks for when the header's own auto-size gives `headerWidth`: for
// a title of several lines (LF-separated) with L characters in all and a longest line of M,
// (M x headerWidth + 2) / L; for one line headerWidth.
int ListTitleWidth(std::string_view title, int headerWidth);

// Writes the column-state group of a list ("List Control <id> Column State", keys "1".."n",
// each 0). False when it could not be saved.
[[nodiscard]] bool WriteListColumnState(int controlId, int columnCount);
