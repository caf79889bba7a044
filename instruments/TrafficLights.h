#pragma once
// Colour thresholds of a measured value (the echo sounder's depths): each entry holds two
// thresholds in metres; the pane that draws with the table owns the other fields.

#include <cstdint>
#include <vector>

class CConfigFile;

struct TrafficLightsDef {
    std::uint8_t byte0 = 0;
    std::uint8_t set = 0;        // the thresholds were read
    std::uint8_t bytes[4] = {};
    std::int16_t value = 0;
    double threshold1 = 0.0;
    double threshold2 = 0.0;
    std::int32_t values[2] = {};
};

class CTrafficLights : public std::vector<TrafficLightsDef> {
public:
    explicit CTrafficLights(std::size_t entries = 2) : std::vector<TrafficLightsDef>(entries) {}

    // Two lines per entry: the number after the first "=" of each is the entry's first and
    // second threshold (0 when the line is missing or has none); every entry is then set.
    void LoadEntries(CConfigFile& file);
    // The same lines, written in the order LoadEntries reads them.
    void SaveEntries(CConfigFile& file) const;
};
