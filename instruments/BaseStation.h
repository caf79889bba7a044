#pragma once
// The base station: a fixed shore station (typically the AIS base station the vessel works
// with) at a configured position, drawn as a point symbol with geographic range rings and a
// label. Its settings file "Base Station" is written by the base-station editor; the program
// reads it.

#include <cstdint>
#include <string>

#include "foundation/XY.h"
#include "instruments/RangeRings.h"

class CConfigFile;

class CBaseStation {
public:
    static constexpr const char* kSettingsName = "Base Station";
    static constexpr const char* kDefaultName = "Base Station";
    static constexpr int kSizeSteps = 5;

    // Loads "Base Station"; the defaults when it is missing.
    CBaseStation();

    // False (defaults kept) when the file is missing. An empty name reads as "Base Station";
    // a size step outside 0..4 as 2.
    bool LoadSettings();
    void LoadSettings(CConfigFile& file);
    [[nodiscard]] bool SaveSettings() const;
    void SaveSettings(CConfigFile& file) const;
    void SetDefaults();

    // The symbol size in pixels of the size step: 2, 4, 6, 8 or 10.
    int GetSymbolSize() const { return 2 + 2 * sizeStep; }

    bool active = false;
    std::string name = kDefaultName;
    bool showLabel = true;
    tagXY position{0.0, 0.0};        // x longitude, y latitude, radians
    std::int16_t sizeStep = 2;       // 0..4
    std::int16_t symbol = 5;         // point-symbol type of the chart view's symbol set
    std::uint32_t colour = 0x0000FF; // RGB(255,0,0)
    CRangeRings rings;
};
