#pragma once
// Reads the committed reference tables (rows of numbers; lines starting with '#' are notes).

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace geodesy::test {

inline std::vector<std::vector<double>> ReadReferenceTable(const std::string& name)
{
    return quorl::test::ReadNumberTable(std::string(QUORL_SOURCE_DIR) + "/geodesy/testdata/" + name);
}

}  // namespace geodesy::test
