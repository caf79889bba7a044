#pragma once
// A table of text cells kept compactly, as the CSV import dialogs hold a file: every cell's
// bytes once, back to back, each after its length (one byte up to 127, two up to 16,383, and
// on), and where each row starts. A file of short fields costs about its own size and a byte
// a field more, four bytes a row; nothing is made per cell. A row reaches its n-th cell by
// stepping over the n before it, so a row of a thousand fields is still quick to read.
//
// Rows may hold different numbers of cells; a cell past the end of its row reads as empty.
// The table holds at most 4 GiB of cells (the files it is filled from are far smaller).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CTextCells {
public:
    void Clear();
    // Room for the cells of a text of `bytes` and `rows` rows, taken at once rather than grown
    // (a file's size and its line count are enough): a cell's length takes the place of the
    // separator or line end after it, and a byte more for each 128 bytes of a long cell.
    void Reserve(std::size_t bytes, std::size_t rows);

    // Starts a row; AddCell appends to the last row started.
    void AddRow();
    void AddCell(std::string_view text);

    int RowCount() const { return static_cast<int>(rowStart_.size()); }
    // The cells the row holds; 0 for a row out of range.
    int CellCount(int row) const;
    // The text of a cell; empty past the end of its row or out of range.
    std::string_view Cell(int row, int column) const;
    // The cells of a row (as many as it holds).
    std::vector<std::string_view> Row(int row) const;

    // Removes rows (any order, repeats and rows out of range ignored).
    void DeleteRows(std::vector<int> rows);
    // Removes the cell of `column` from every row that holds it: the cells after it move left.
    void DeleteColumn(int column);
    // An empty cell before `column` in every row that holds a cell there: those cells move
    // right.
    void InsertColumn(int column);

    // The bytes the table holds (its cells and lengths, and its row starts).
    std::size_t HeldBytes() const;

private:
    // The cells of one row rebuilt by `edit` (which gets the row's cells and appends to the
    // new table): the table rebuilt once for the whole edit.
    template <class Edit>
    void Rebuild(Edit edit);
    std::size_t RowEnd(std::size_t row) const;

    std::string bytes_;                    // per cell: its length, then its bytes
    std::vector<std::uint32_t> rowStart_;  // per row: where its first cell starts in bytes_
};
