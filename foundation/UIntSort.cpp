/*
 * Sorts by repeated passes over neighbours. The comparisons are strict, so equal values are never
 * exchanged and a list with duplicates still reaches a pass without swaps.
 */
#include "foundation/UIntSort.h"

#include <utility>

void SortUIntArray(std::span<std::uint32_t> values, int ascending)
{
    const bool up = ascending == 1;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t i = 1; i < values.size(); ++i) {
            const bool outOfOrder = up ? values[i - 1] > values[i] : values[i - 1] < values[i];
            if (outOfOrder) {
                std::swap(values[i - 1], values[i]);
                swapped = true;
            }
        }
    }
}
