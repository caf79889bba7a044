#pragma once
// Ordering of selected list rows before the list dialogs act on them.

#include <cstdint>
#include <span>

// Sorts in place by exchanging neighbours until a pass exchanges nothing: ascending when the
// flag is 1, descending for any other value. The arrays are the handful of selected rows of a
// list, so the simple stable sort is the right one.
void SortUIntArray(std::span<std::uint32_t> values, int ascending);
