/*
 * Keeps a sortable view over a list without touching the list itself. The rows are a permutation
 * of object positions, the texts are indexed by object, and the selection holds ascending row
 * numbers. A cell is read by going from its row to the object and then to that object's texts.
 * Because positions shift when the list loses an object, RemoveObject has to be called once per
 * removal, in step with the list.
 */
#include "routes/ListWindowRows.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {
// ObjectText returns a reference, so its empty answer must outlive the call.
const std::string kEmpty;
}

void ListWindowRows::Reset(int objectCount)
{
    rows_.resize(static_cast<std::size_t>(std::max(objectCount, 0)));
    std::iota(rows_.begin(), rows_.end(), 0);
    texts_.assign(rows_.size(), {});
    selection_.clear();
}

int ListWindowRows::ObjectAt(int row) const
{
    if (row < 0 || row >= RowCount())
        return -1;
    return rows_[static_cast<std::size_t>(row)];
}

int ListWindowRows::RowOf(int object) const
{
    const auto it = std::find(rows_.begin(), rows_.end(), object);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void ListWindowRows::SetTexts(int object, std::vector<std::string> texts)
{
    if (object < 0 || object >= static_cast<int>(texts_.size()))
        return;
    texts_[static_cast<std::size_t>(object)] = std::move(texts);
}

const std::string& ListWindowRows::ObjectText(int object, int column) const
{
    if (object < 0 || object >= static_cast<int>(texts_.size()))
        return kEmpty;
    const auto& texts = texts_[static_cast<std::size_t>(object)];
    if (column < 0 || column >= static_cast<int>(texts.size()))
        return kEmpty;
    return texts[static_cast<std::size_t>(column)];
}

const std::string& ListWindowRows::Text(int row, int column) const { return ObjectText(ObjectAt(row), column); }

void ListWindowRows::AppendObject(std::vector<std::string> texts)
{
    // The new object's position is the count of texts before its own are added, so this line comes
    // first.
    rows_.push_back(static_cast<int>(texts_.size()));
    texts_.push_back(std::move(texts));
}

void ListWindowRows::RemoveObject(int object)
{
    const int row = RowOf(object);
    if (row < 0)
        return;
    rows_.erase(rows_.begin() + row);
    // Closes the gap in the positions: rows {1, 3, 0, 2} without object 1 are {3, 0, 2}, and
    // become {2, 0, 1}.
    for (int& o : rows_)
        if (o > object)
            --o;
    texts_.erase(texts_.begin() + object);
    std::vector<int> kept;
    for (int r : selection_) {
        if (r < row)
            kept.push_back(r);
        else if (r > row)
            kept.push_back(r - 1);
    }
    selection_ = std::move(kept);
}

void ListWindowRows::Sort(const std::function<int(int, int)>& compare)
{
    // Taken before the sort, because afterwards the old row numbers show other objects.
    const std::vector<int> selected = SelectedObjects();
    std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) { return compare(a, b) < 0; });
    selection_.clear();
    for (int o : selected)
        selection_.push_back(RowOf(o));
    std::sort(selection_.begin(), selection_.end());
}

void ListWindowRows::Select(std::vector<int> rows)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= RowCount(); }),
               rows.end());
    // Unique drops only neighbouring duplicates, so the sort must precede it: {2, 0, 2, 7} over
    // three rows ends as {0, 2}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    selection_ = std::move(rows);
}

std::vector<int> ListWindowRows::SelectedObjects() const
{
    std::vector<int> objects;
    for (int r : selection_)
        objects.push_back(ObjectAt(r));
    return objects;
}

std::string FiveDigitNumber(int number)
{
    char text[32];
    // Five is a minimum width: 12 gives "00012", while 123456 keeps its six digits.
    std::snprintf(text, sizeof text, "%05d", number);
    return text;
}
