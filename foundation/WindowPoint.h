#pragma once
// Window points and rectangles in device pixels (x right, y down), the integer counterparts
// of tagXY used by hit-testing and symbol drawing.

#include <cstdint>

struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const POINT&, const POINT&) = default;
};

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const RECT&, const RECT&) = default;
};
