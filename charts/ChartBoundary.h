#pragma once
// The settings of the catalogue-outline overlay on the chart view: whether the outlines of the
// other catalogue charts are drawn, how thick, whether with their numbers, and per scale band
// whether the band is drawn and in which colour. One object serves the whole program; the
// chart lists and the chart-boundaries dialog work on it in place, and fill it with the
// outline records they draw.

#include "foundation/WindowPoint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The bands by scale number N (the n of 1:n).
enum ChartScaleBand : int {
    kGeneralBand = 0,  // N of 800000 or more
    kOceanBand = 1,    // 300000 to 799999
    kCoastalBand = 2,  // 50001 to 299999
    kPortBand = 3,     // 50000 or less (also 0 and negative numbers)
};
inline constexpr int kScaleBandCount = 4;

// The band of a scale number.
ChartScaleBand GetScaleBand(int scale);

// The band's name in the settings keys: "General", "Ocean", "Coastal", "Port".
const char* ScaleBandName(int band);

// Whether a band is drawn, and its colour (Windows colour value: red in the low byte).
struct BoundaryBandDef {
    uint8_t use = 0;
    uint32_t colour = 255;
};

// A window polygon, and a list of them.
class CPointArray : public std::vector<POINT> {
public:
    using std::vector<POINT>::vector;
    virtual ~CPointArray() = default;
};
class CPixelPolygonArray : public std::vector<CPointArray> {
public:
    using std::vector<CPointArray>::vector;
    virtual ~CPixelPolygonArray() = default;
};

// One drawn chart outline: made by whoever draws the outlines, freed with the boundary object.
struct ChartBoarderDef {
    std::string text;  // the chart number drawn as the label
    CPixelPolygonArray polygons;
    int scale = 0;
};

// A font as the drawing code creates it: face, height in pixels, weight.
struct BoundaryFontDef {
    std::string face;
    int height = 0;
    int weight = 700;
};

class CChartBoundary {
public:
    // Reads the settings group "Chart Boundary": a missing file gives the overlay off with all
    // four bands on in their own colours; a missing line gives its own default (off, 255).
    CChartBoundary();
    ~CChartBoundary();
    CChartBoundary(const CChartBoundary&) = delete;
    CChartBoundary& operator=(const CChartBoundary&) = delete;

    // The band record of the scale's band.
    BoundaryBandDef& GetBandSettings(int scale) { return m_bands[GetScaleBand(scale)]; }
    const BoundaryBandDef& GetBandSettings(int scale) const { return m_bands[GetScaleBand(scale)]; }
    // Writes the settings group in its line order; false when it cannot be written (the old
    // file then stays).
    [[nodiscard]] bool SaveSettings() const;
    // Deletes every outline record.
    void RemoveAll() { m_records.clear(); }

    // The outline records.
    std::vector<std::unique_ptr<ChartBoarderDef>> m_records;
    uint8_t m_showRaster = 0;
    uint8_t m_showS57 = 0;  // kept and saved; the program itself does not test it
    uint8_t m_thick = 0;
    uint8_t m_label = 0;
    BoundaryFontDef m_firstFont{"Tahoma", 16, 700};
    BoundaryFontDef m_secondFont{"Tahoma", 16, 700};
    BoundaryFontDef m_thirdFont{"Tahoma", 10, 700};
    std::array<BoundaryBandDef, kScaleBandCount> m_bands;
};

// The settings group's name and the bands' colours when there is no settings file.
inline constexpr const char* kChartBoundarySettings = "Chart Boundary";
inline constexpr std::array<uint32_t, kScaleBandCount> kDefaultBandColours = {33023, 65280, 255, 16711680};
