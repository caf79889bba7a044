#include "foundation/TextCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

CTextCells Table(const Rows& rows)
{
    CTextCells table;
    for (const auto& row : rows) {
        table.AddRow();
        for (const std::string& cell : row)
            table.AddCell(cell);
    }
    return table;
}

Rows Read(const CTextCells& table)
{
    Rows rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        rows.emplace_back();
        for (std::string_view cell : table.Row(r))
            rows.back().emplace_back(cell);
    }
    return rows;
}

}  // namespace

// Cells read back as they were added, whatever their length (lengths past one and two bytes)
// and bytes (NUL, commas, quotes); rows of any width, empty rows and cells; a cell past the end
// of its row or out of range is empty.
TEST(TextCells, CellsReadBackAsAddedAndPastARowsEndAreEmpty)
{
    const std::string long1(200, 'x'), long2(20000, 'y');
    const Rows rows = {{"WP000123", "50.123456", "-1.234567"}, {}, {"", "a,\"b\"", std::string("n\0l", 3)},
                       {long1, long2, "z"}, {"1"}};
    const CTextCells table = Table(rows);
    EXPECT_EQ(Read(table), rows);
    ASSERT_EQ(table.RowCount(), 5);
    const int counts[] = {3, 0, 3, 3, 1};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(table.CellCount(r), counts[r]) << r;
    EXPECT_EQ(table.Cell(3, 1), long2);
    EXPECT_EQ(table.Cell(3, 2), "z");
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{4, 1}, {1, 0}, {5, 0}, {-1, 0}, {0, -1}, {0, 3}})
        EXPECT_TRUE(table.Cell(row, column).empty()) << row << "," << column;
}

// Each edit as a table of cells would make it: rows removed in any order, a column removed or
// an empty one inserted in the rows that reach it.
TEST(TextCells, RowsAndColumnsAreDeletedAndInserted)
{
    const Rows rows = {{"a", "b", "c"}, {"d"}, {"e", "f"}, {"g", "h", "i"}};
    struct Case {
        const char* name;
        void (*edit)(CTextCells&);
        Rows after;
    };
    const Case cases[] = {
        {"rows", [](CTextCells& t) { t.DeleteRows({3, 0, 0, 9, -1}); }, {{"d"}, {"e", "f"}}},
        {"column 1", [](CTextCells& t) { t.DeleteColumn(1); }, {{"a", "c"}, {"d"}, {"e"}, {"g", "i"}}},
        {"column past all", [](CTextCells& t) { t.DeleteColumn(5); }, rows},
        {"insert 1", [](CTextCells& t) { t.InsertColumn(1); }, {{"a", "", "b", "c"}, {"d"}, {"e", "", "f"}, {"g", "", "h", "i"}}},
        {"insert 0", [](CTextCells& t) { t.InsertColumn(0); }, {{"", "a", "b", "c"}, {"", "d"}, {"", "e", "f"}, {"", "g", "h", "i"}}},
    };
    for (const Case& c : cases) {
        CTextCells table = Table(rows);
        c.edit(table);
        EXPECT_EQ(Read(table), c.after) << c.name;
    }
}

// A file of short fields costs about its own size: "1,2,3" lines of six bytes take ten, and the
// room kept for the lengths of long cells (a byte per 128 of the file) stays unwritten.
TEST(TextCells, ShortFieldsCostAByteAFieldAndFourBytesARow)
{
    CTextCells table;
    constexpr int kRows = 100000;
    table.Reserve(kRows * 6, kRows);
    for (int r = 0; r < kRows; ++r) {
        table.AddRow();
        for (const char* cell : {"1", "2", "3"})
            table.AddCell(cell);
    }
    EXPECT_LE(table.HeldBytes(), std::size_t{kRows} * 10 + std::size_t{kRows} * 6 / 128 + 16);
    EXPECT_EQ(table.Cell(kRows - 1, 2), "3");
}

// The cells of a text never outgrow the room reserved for the text, however long a cell (a
// longer length takes the place of the separator after it): the table is never copied into a
// larger one while a file's bytes are still held beside it.
TEST(TextCells, TheCellsOfATextFitTheRoomReservedForIt)
{
    for (const std::size_t cell : {std::size_t{127}, std::size_t{128}, std::size_t{16384}, std::size_t{3} << 20}) {
        SCOPED_TRACE(cell);
        // "a,b,c," and a last cell of `cell` bytes, once without a line end and as 20 lines.
        const std::size_t line = 6 + cell;
        for (const std::size_t lines : {std::size_t{1}, std::size_t{20}}) {
            CTextCells table;
            table.Reserve(lines * line + (lines - 1), lines);
            const std::size_t held = table.HeldBytes();
            const std::string text(cell, 'x');
            for (std::size_t r = 0; r < lines; ++r) {
                table.AddRow();
                for (const char* c : {"a", "b", "c"})
                    table.AddCell(c);
                table.AddCell(text);
            }
            EXPECT_EQ(table.HeldBytes(), held);
        }
    }
}
