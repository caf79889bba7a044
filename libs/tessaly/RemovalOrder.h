#pragma once
// Rows chosen for removal, highest first and each once: removing one then never moves another
// still to be removed, whatever order the user picked them in.

#include <algorithm>
#include <functional>
#include <vector>

namespace tessaly {

inline std::vector<int> RemovalOrder(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace tessaly
