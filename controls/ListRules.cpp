/*
 * Decides colours, order and widths for a report list from plain values, so that the rules can run
 * without a window. Cell colours and the strips behind the cells follow the same column and
 * alternate-row rules, and the two must change together or the empty area stops matching the rows.
 * The comparisons reduce their result to a sign before applying the direction. Only the
 * column-state writer touches anything outside its arguments: it goes through the settings file.
 */
#include "controls/ListRules.h"

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"

#include <algorithm>
#include <array>

namespace {

struct SchemeRow {
    ListSchemeColours day;
    ListSchemeColours night;
};

// The index is the scheme number, and each half lists list background, list text, header
// background and header text. The range check in ListColourScheme must follow the size of this
// table.
constexpr std::array<SchemeRow, 7> kSchemes = {{
    {{0xFFFFFF, 0x000000, 0xEBEBEB, 0x555555}, {0xFFFFFF, 0x000000, 0xEBEBEB, 0x555555}},
    {{0xD6D6D6, 0x000000, 0x555555, 0xEBEBEB}, {0x000000, 0xC0C0C0, 0x555555, 0xEBEBEB}},
    {{0xCCFFCC, 0x000000, 0x008000, 0x80FF80}, {0x000000, 0x008000, 0x004000, 0x008000}},
    {{0xFFCC99, 0x000000, 0x800000, 0xFF8080}, {0x000000, 0x800000, 0x400000, 0x800000}},
    {{0xFF99CC, 0x000000, 0x800080, 0xFF80FF}, {0x000000, 0x800080, 0x400040, 0x800080}},
    {{0xF0F0FF, 0x000000, 0x000080, 0x8080FF}, {0x000000, 0x000080, 0x000040, 0x000080}},
    {{0xE7FFFF, 0x000000, 0x008080, 0x00FFFF}, {0x000000, 0x008080, 0x004040, 0x008080}},
}};

int Signed(int comparison, bool ascending) { return ascending ? comparison : -comparison; }

}  // namespace

bool ListColourScheme(int scheme, bool night, ListSchemeColours& out)
{
    if (scheme < 0 || scheme > 6)
        return false;
    const SchemeRow& row = kSchemes[static_cast<std::size_t>(scheme)];
    out = night ? row.night : row.day;
    return true;
}

// The first rule that applies decides, so the order of the tests is the precedence: column
// colours, highlight, item data, image, alternate row, plain list.
ListCellColours ListCellColour(const ListCellState& s)
{
    if (s.columnColours) {
        // Data of 0 or equal to the column's own index means no colour: column 2 with data 2 gets
        // the list background. Either way the later rules are not reached.
        const bool own = s.columnData != 0 && s.columnData != static_cast<std::uint32_t>(s.column);
        return {own ? s.columnData : s.listBackground, s.listText};
    }
    // A highlight background of 0 means none is set, and the row falls through to the rules below.
    if (s.isHighlighted && s.highlightBackground != 0)
        return {s.highlightBackground, s.highlightText};
    if (s.rowsByItemData) {
        const std::uint32_t back = s.itemData ? s.itemData : s.listBackground;
        const bool dark = back == 0x555555 || back == 0x808080;
        return {back, dark ? 0xFFFFFFu : s.listText};
    }
    if (s.image == 1 && s.image1RowColour != 0)
        return {s.image1RowColour, s.listText};
    if (s.alternateRowColour != 0 && s.row % 2 == 1)
        return {s.alternateRowColour, s.listText};
    return {s.listBackground, s.listText};
}

std::vector<ListStrip> ListEraseStrips(const ListCellState& colours, const ListEraseLayout& layout)
{
    std::vector<ListStrip> strips;
    if (layout.clientWidth <= 0 || layout.clientHeight <= 0)
        return strips;
    // Later strips are painted over this one, so it must stay first.
    strips.push_back({0, 0, layout.clientWidth, layout.clientHeight, colours.listBackground});
    if (colours.columnColours) {
        // The shortest of the three lists limits the loop, so lists of unequal length are not read
        // past their end.
        const std::size_t n = std::min({layout.columnLefts.size(), layout.columnWidths.size(), layout.columnData.size()});
        // Written as k + 1 < n because n is unsigned: n - 1 would wrap round for an empty list.
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const std::uint32_t data = layout.columnData[k];
            if (data != 0 && data != static_cast<std::uint32_t>(k) && layout.columnWidths[k] > 0)
                strips.push_back({layout.columnLefts[k], 0, layout.columnWidths[k], layout.clientHeight, data});
        }
        return strips;
    }
    if (colours.alternateRowColour == 0 || layout.rowHeight <= 0)
        return strips;
    // Stripes aligned with the real rows from the first visible one, so the alternation shows
    // beside the last column and carries on below the last row.
    const long long height = layout.rowHeight;
    // Skips rows scrolled wholly out of view. With the first row at -30 and a height of 20 it
    // starts at row 1, whose top is -10. As k stays the real row number, its parity agrees with
    // ListCellColour.
    const long long visibleFrom = layout.firstRowTop < 0 ? (-static_cast<long long>(layout.firstRowTop)) / height : 0;
    for (long long k = visibleFrom;; ++k) {
        const long long top = layout.firstRowTop + k * height;
        if (top >= layout.clientHeight)
            break;
        if (k % 2 == 1)
            strips.push_back({0, static_cast<int>(top), layout.clientWidth, layout.rowHeight, colours.alternateRowColour});
    }
    return strips;
}

void ListSortState::SetSortColumn(int c)
{
    if (c == column)
        ascending = !ascending;
    else
        column = c;
}

int CompareListTexts(std::string_view a, std::string_view b, bool ascending)
{
    const int c = a.compare(b);
    return Signed(c < 0 ? -1 : c > 0 ? 1 : 0, ascending);
}

int CompareListNumbers(double a, double b, bool ascending)
{
    return Signed(a < b ? -1 : a > b ? 1 : 0, ascending);
}

// Compares the parsed values, so 10 degrees south sorts before 5 degrees north although its text
// is greater.
int CompareListAngles(std::string_view a, std::string_view b, int angleType, bool ascending)
{
    return CompareListNumbers(ParseAngleText(a, angleType), ParseAngleText(b, angleType), ascending);
}

int ListTitleWidth(std::string_view title, int headerWidth)
{
    if (title.find('\n') == std::string_view::npos)
        return headerWidth;
    std::size_t total = 0;
    std::size_t longest = 0;
    std::size_t start = 0;
    // The test includes the end position, so a trailing line break yields one last empty line;
    // start then passes the size and the loop ends.
    while (start <= title.size()) {
        std::size_t end = title.find('\n', start);
        if (end == std::string_view::npos)
            end = title.size();
        const std::size_t length = end - start;
        total += length;
        longest = std::max(longest, length);
        start = end + 1;
    }
    // A title made only of line breaks has no characters and would divide by zero below.
    if (total == 0)
        return headerWidth;
    // The line breaks are not counted: "Speed\nKnot" with a header width of 90 gives (5 * 90 + 2)
    // / 9 = 50.
    return static_cast<int>((static_cast<long long>(longest) * headerWidth + 2) / static_cast<long long>(total));
}

bool WriteListColumnState(int controlId, int columnCount)
{
    CConfigFile file;
    if (!OpenSettings(file, "List Control " + std::to_string(controlId) + " Column State"))
        return false;
    for (int k = 1; k <= columnCount; ++k)
        file.WriteInt(std::to_string(k), 0);
    // The result of closing is passed on, so a failure there is reported just like a failure to
    // open.
    return CloseSettings(file);
}
