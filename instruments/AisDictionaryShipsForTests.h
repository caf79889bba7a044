// A ship of class A as the AIS dictionary keeps it, every field filled: a nine-digit MMSI, an
// IMO number, a call sign of seven characters and a name of twenty (the most an AIS static
// report carries; `nameLength` shortens it). For the tests that fill a dictionary to its limit.
#pragma once

#include "instruments/AisDictionary.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace ais_test {

inline AisDictionaryDef FullClassAShip(int i, std::size_t nameLength = 20)
{
    char callSign[16];
    char name[32];
    std::snprintf(callSign, sizeof callSign, "M%06d", i % 1000000);
    std::snprintf(name, sizeof name, "NORTHERN STAR %06d", i % 1000000);
    AisDictionaryDef r;
    r.MMSI = 232000000 + i;
    r.classLetter = 'A';
    r.imoNumber = 9000000 + i % 1000000;
    r.callSign = callSign;
    r.name = std::string(name).substr(0, nameLength);
    r.shipType = 70;
    r.A = 120, r.B = 30, r.C = 12, r.D = 10;
    r.epfdType = 1;
    return r;
}

}  // namespace ais_test
