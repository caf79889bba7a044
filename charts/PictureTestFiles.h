#pragma once
// For tests: small plan and photograph files carrying the keys the picture lists read.

#include "charts/ChartFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace picturetest {

using chartfile::GeoKeyValue;

// A small picture file carrying the given keys (none: no GeoKey directory at all).
inline void WritePicture(const std::string& path, std::vector<GeoKeyValue> keys)
{
    chartfile::ChartFileRecipe recipe;
    recipe.width = 8;
    recipe.height = 6;
    recipe.kind = chartfile::PixelKind::Rgb24;
    recipe.keys = std::move(keys);
    ASSERT_TRUE(chartfile::WriteChartFile(path, recipe));
}

inline std::vector<GeoKeyValue> PlanKeys(const std::string& description, const std::string& charts, double lon,
                                         double lat)
{
    return {GeoKeyValue::Ascii(42500, description), GeoKeyValue::Ascii(42501, charts), GeoKeyValue::Ascii(42502, "two"),
            GeoKeyValue::Ascii(42503, "three"), GeoKeyValue::Double(40963, {lon}), GeoKeyValue::Double(40964, {lat})};
}

inline std::vector<GeoKeyValue> PhotoKeys(const std::string& description, const std::string& charts, double lon,
                                          double lat)
{
    return {GeoKeyValue::Ascii(42000, description), GeoKeyValue::Ascii(42001, charts), GeoKeyValue::Ascii(42002, "two"),
            GeoKeyValue::Double(40963, {lon}), GeoKeyValue::Double(40964, {lat})};
}

}  // namespace picturetest
