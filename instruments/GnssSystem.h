#pragma once
// Which satellite system a GNSS sentence speaks of. Receivers that track several systems send
// one GSV group and one GSA per system; their satellites are kept apart by system, as PRN
// numbers of different systems overlap (Galileo E1 and GPS 1 both arrive as PRN 1).

#include <string_view>

#include "instruments/SentenceFields.h"

enum GNSS_SYSTEM : int {
    GNSS_GPS = 0,       // talker GP; also SBAS (PRN 33-64)
    GNSS_GLONASS = 1,   // GL
    GNSS_GALILEO = 2,   // GA
    GNSS_BEIDOU = 3,    // GB, and BD of older receivers
    GNSS_QZSS = 4,      // GQ
    GNSS_NAVIC = 5,     // GI
    GNSS_OTHER = 6,     // any other talker
    GNSS_SYSTEM_COUNT = 7,
};

// The system of a talker; -1 for GN (several systems: look at the sentence itself).
int GnssSystemOfTalker(std::string_view talker);

// The system of a satellite number in the NMEA numbering of combined (GN) sentences:
// 1-64 GPS and SBAS, 65-99 GLONASS, 193-202 QZSS, 201-263 and 401-463 BeiDou, 301-336
// Galileo; -1 for any other number.
int GnssSystemOfPrn(int prn);

// The system a GSA sentence reports on: by its talker; for GN by its system-id field (NMEA
// 4.10: 1 GPS, 2 GLONASS, 3 Galileo, 4 BeiDou, 5 QZSS, 6 NavIC); failing that by its first
// satellite number. -1 when it cannot be told (a GN GSA without system id or satellites).
int GnssSystemOfGsa(std::string_view talker, const CSentenceFields& fields);

// The system a GSV sentence reports on: by its talker; for GN by its first satellite number.
int GnssSystemOfGsv(std::string_view talker, const CSentenceFields& fields);

// Number of satellite-number fields of a GSA sentence (from field 3), and whether the NMEA
// 4.10 system-id field follows the three dilutions.
int GsaPrnFieldCount(const CSentenceFields& fields, bool* hasSystemId = nullptr);
