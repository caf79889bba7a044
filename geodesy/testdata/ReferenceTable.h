#pragma once
// Reads the committed reference tables (rows of numbers; lines starting with '#' are notes).

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace geodesy::test {

inline std::vector<std::vector<double>> ReadReferenceTable(const std::string& name)
{
    std::vector<std::vector<double>> rows;
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/geodesy/testdata/" + name);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::vector<double> row;
        std::string field;
        while (fields >> field)
            row.push_back(std::strtod(field.c_str(), nullptr));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace geodesy::test
