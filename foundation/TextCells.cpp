/*
 * Stores a table as one string of length-prefixed cells plus the offset at which each row starts.
 * Rows are appended in order, AddRow before the cells of that row, and are read by walking from
 * the row's start to the start of the next. Edits never change the bytes in place: they copy the
 * cells that stay into a second table, which then replaces this one. The views handed out point
 * into the string and last only until the table changes.
 */
#include "foundation/TextCells.h"

#include <algorithm>

namespace {

// Writes seven bits at a time, lowest first, with the top bit set while more follow: 200 becomes
// C8 01. The loop runs at least once, so an empty cell still gets its one zero byte.
void AppendLength(std::string& bytes, std::size_t length)
{
    do {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        bytes.push_back(static_cast<char>(length != 0 ? low | 0x80 : low));
    } while (length != 0);
}

// The cell starting at `at`: its text, with `at` moved past it.
std::string_view NextCell(const std::string& bytes, std::size_t& at)
{
    std::size_t length = 0;
    for (int shift = 0; at < bytes.size(); shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    // substr cuts a length that runs past the end, so the view stays inside the string.
    const std::string_view text = std::string_view(bytes).substr(at, length);
    at += text.size();
    return text;
}

}  // namespace

void CTextCells::Clear()
{
    bytes_ = std::string();
    rowStart_ = std::vector<std::uint32_t>();
}

// A 128-byte cell needs two length bytes: one takes the separator's place, the other comes from
// bytes / 128. The 16 covers a last cell with no separator after it.
void CTextCells::Reserve(std::size_t bytes, std::size_t rows)
{
    // Pages reserved and never written take no memory: a table of short cells leaves the
    // slack untouched.
    bytes_.reserve(bytes + bytes / 128 + 16);
    rowStart_.reserve(rows);
}

void CTextCells::AddRow()
{
    rowStart_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

// The text must not be a view into this same table, since appending the length may move the bytes
// it points to.
void CTextCells::AddCell(std::string_view text)
{
    if (rowStart_.empty())
        AddRow();
    AppendLength(bytes_, text.size());
    bytes_.append(text);
}

// The last row has no successor and ends where the bytes end. An empty row starts and ends at the
// same offset.
std::size_t CTextCells::RowEnd(std::size_t row) const
{
    return row + 1 < rowStart_.size() ? rowStart_[row + 1] : bytes_.size();
}

int CTextCells::CellCount(int row) const
{
    if (row < 0 || row >= RowCount())
        return 0;
    const std::size_t end = RowEnd(static_cast<std::size_t>(row));
    int count = 0;
    for (std::size_t at = rowStart_[static_cast<std::size_t>(row)]; at < end; ++count)
        NextCell(bytes_, at);
    return count;
}

std::string_view CTextCells::Cell(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0)
        return {};
    const std::size_t end = RowEnd(static_cast<std::size_t>(row));
    std::size_t at = rowStart_[static_cast<std::size_t>(row)];
    for (int c = 0; at < end; ++c) {
        const std::string_view text = NextCell(bytes_, at);
        if (c == column)
            return text;
    }
    return {};
}

std::vector<std::string_view> CTextCells::Row(int row) const
{
    std::vector<std::string_view> cells;
    if (row < 0 || row >= RowCount())
        return cells;
    const std::size_t end = RowEnd(static_cast<std::size_t>(row));
    for (std::size_t at = rowStart_[static_cast<std::size_t>(row)]; at < end;)
        cells.push_back(NextCell(bytes_, at));
    return cells;
}

template <class Edit>
void CTextCells::Rebuild(Edit edit)
{
    CTextCells rebuilt;
    // One byte more per row leaves room for the length of the empty cell that InsertColumn may
    // add.
    rebuilt.Reserve(bytes_.size() + rowStart_.size(), rowStart_.size());
    for (int r = 0; r < RowCount(); ++r)
        edit(r, Row(r), rebuilt);
    *this = std::move(rebuilt);
}

void CTextCells::DeleteRows(std::vector<int> rows)
{
    // Sorted for the binary search below. Repeats and numbers that match no row have no effect: 3,
    // 0, 0, 9, -1 on four rows leaves rows 1 and 2.
    std::sort(rows.begin(), rows.end());
    Rebuild([&rows](int r, const std::vector<std::string_view>& cells, CTextCells& into) {
        if (std::binary_search(rows.begin(), rows.end(), r))
            return;
        into.AddRow();
        for (std::string_view cell : cells)
            into.AddCell(cell);
    });
}

void CTextCells::DeleteColumn(int column)
{
    Rebuild([column](int, const std::vector<std::string_view>& cells, CTextCells& into) {
        into.AddRow();
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (static_cast<int>(c) != column)
                into.AddCell(cells[c]);
    });
}

void CTextCells::InsertColumn(int column)
{
    Rebuild([column](int, const std::vector<std::string_view>& cells, CTextCells& into) {
        into.AddRow();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Tested only against cells that exist, so a row of exactly `column` cells is left as
            // it was and gets no empty cell at its end.
            if (static_cast<int>(c) == column)
                into.AddCell({});
            into.AddCell(cells[c]);
        }
    });
}

std::size_t CTextCells::HeldBytes() const
{
    // Counts capacity, not size, so room reserved but not yet filled is included.
    return bytes_.capacity() + rowStart_.capacity() * sizeof(std::uint32_t);
}
