#pragma once
// The records the radar's target sentences fill: the leading block of an ARPA target
// (from TTM) and the own-ship data (from OSD). The ARPA target list copies the TTM block into
// its own record, whose further fields follow this block.

#include <cstdint>

struct ArpaTargetDef {
    std::int16_t number = -1;      // TTM 1; -1 when none (the low 16 bits of INT_MAX)
    double distance = -1.0;        // TTM 2, in the units of `units`
    double bearing = -1.0;         // TTM 3, degrees
    char bearingReference = 127;   // TTM 4: T or R
    double speed = -1.0;           // TTM 5
    double course = -1.0;          // TTM 6, degrees
    char courseReference = 127;    // TTM 7
    double cpaDistance = 0.0;      // TTM 8; DBL_MAX when none
    double tcpa = -1.0;            // TTM 9; negative when the target is moving away
    char name[16] = {};            // TTM 11, first 15 characters
    char status = 127;             // TTM 12: L lost, Q query, T tracking
    char units = 127;              // TTM 10: K, N or S (speed and distance units)
    char referenceTarget = 127;    // TTM 13
    char time[12] = {};            // TTM 14, first 9 characters (hhmmss.ss)
    char acquisition = 127;        // TTM 15: A automatic, M manual, R reported
};

struct OwnShipDataDef {
    std::uint8_t valid = 0;        // 1 after a good OSD, 0 after a sentence that is not OSD
    double heading = -1.0;         // degrees; -1 when empty
    std::uint8_t headingValid = 0; // heading status A
    double course = -1.0;          // degrees; -1 when empty
    char courseReference = 127;
    double speed = -1.0;           // -1 when empty
    char speedReference = 127;
    char speedUnits = 127;
};
