#pragma once
// The rows of a list window over a database (routes, boundaries): each object of the list has
// its cell texts, and the rows show the objects in the order of the last sort. A row knows the
// 0-based position of its object, so sorting moves rows, never objects, and removing the
// objects shown in some rows removes exactly those objects whatever order the rows are in.
// The selection is kept as rows and follows its objects through a sort.

#include <functional>
#include <string>
#include <vector>

class ListWindowRows {
public:
    // Empties the rows and makes one row per object, in list order.
    void Reset(int objectCount);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The object (0-based position) shown in a row; -1 outside the rows.
    int ObjectAt(int row) const;
    // The row showing an object; -1 when none does.
    int RowOf(int object) const;

    // Cell texts of an object (one per column).
    void SetTexts(int object, std::vector<std::string> texts);
    const std::string& Text(int row, int column) const;
    const std::string& ObjectText(int object, int column) const;

    // A new object at the end of the list gets a row at the end.
    void AppendObject(std::vector<std::string> texts);
    // Object o goes: its row and texts go, and every row of a later object then shows the
    // object one position lower (its position after the removal). The selection loses the row.
    void RemoveObject(int object);

    // Orders the rows by a comparison of two objects (-1, 0, 1); equal rows keep their order.
    void Sort(const std::function<int(int objectA, int objectB)>& compare);

    // Selection, as rows in ascending order.
    void Select(std::vector<int> rows);
    const std::vector<int>& Selection() const { return selection_; }
    std::vector<int> SelectedObjects() const;
    int SelectedCount() const { return static_cast<int>(selection_.size()); }

private:
    std::vector<int> rows_;
    std::vector<std::vector<std::string>> texts_;
    std::vector<int> selection_;
};

// The number text of a list row: "%05d" of a 1-based number.
std::string FiveDigitNumber(int number);
