#pragma once
// A device's values as a list of named items that panes, monitors and logs read without
// knowing the device's class. Each item points at the member that holds the value; the
// device owns the values and registers its items once, in a fixed order.

#include <cstdint>
#include <string>
#include <vector>

enum DATA_ITEM_TYPE : std::int32_t {
    DATA_ITEM_DOUBLE = 1,
    DATA_ITEM_INT = 3,
    DATA_ITEM_TEXT = 9,        // a std::string member
    DATA_ITEM_LATITUDE = 18,   // double, radians
    DATA_ITEM_LONGITUDE = 19,  // double, radians
};

struct DataTypeDef {
    std::string name;            // display name, e.g. "WGS84 Latitude"
    std::int32_t type = DATA_ITEM_DOUBLE;
    const void* value = nullptr; // the member holding the current value; never copied
    std::int16_t decimals = 0;   // decimals shown for a double
};

class CDataType : public std::vector<DataTypeDef> {
public:
    explicit CDataType(std::string name = {}) : m_name(std::move(name)) {}
    // A device's items point into the device: copying them would point into another object.
    CDataType(const CDataType&) = delete;
    CDataType& operator=(const CDataType&) = delete;

    void AddItem(std::string name, std::int32_t type, const void* value, std::int16_t decimals)
    {
        push_back({std::move(name), type, value, decimals});
    }

    std::string m_name;
};
