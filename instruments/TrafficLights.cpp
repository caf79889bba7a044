#include "instruments/TrafficLights.h"

#include "foundation/ConfigFile.h"

void CTrafficLights::LoadEntries(CConfigFile& file)
{
    for (TrafficLightsDef& entry : *this) {
        entry.threshold1 = file.ReadDouble(0.0);
        entry.threshold2 = file.ReadDouble(0.0);
        entry.set = 1;
    }
}
