/*
 * Stores and restores the threshold pairs of a table as consecutive lines of a configuration file.
 */
#include "instruments/TrafficLights.h"

#include "foundation/ConfigFile.h"

#include <string>

void CTrafficLights::SaveEntries(CConfigFile& file) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        const std::string entry = "Entry " + std::to_string(i + 1);
        file.WriteDouble(entry + " Threshold 1", (*this)[i].threshold1, 6);
        file.WriteDouble(entry + " Threshold 2", (*this)[i].threshold2, 6);
    }
}

void CTrafficLights::LoadEntries(CConfigFile& file)
{
    // The table's current size decides how many values are read: the default two entries take four
    // reads.
    for (TrafficLightsDef& entry : *this) {
        entry.threshold1 = file.ReadDouble(0.0);
        entry.threshold2 = file.ReadDouble(0.0);
        entry.set = 1;
    }
}
