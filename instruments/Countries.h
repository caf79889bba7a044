#pragma once
// The flag state of an AIS station from the Maritime Identification Digits (MID) at the
// front of a ship station's MMSI, with the index of its small flag (0 = no flag) and the
// ISO 3166 code that names its flag picture.

#include <cstdint>
#include <string_view>

struct CountryDef {
    std::string_view name = "n/a";  // Windows-1252 bytes
    int flag = 0;
    std::string_view iso;  // ISO 3166-1 alpha-2, upper case; empty when the MID is unknown
};

// A nine-digit MMSI whose first digit is 2-7 gives the row of its MID (MMSI / 1000000);
// coast stations (00...), groups (0...), aircraft (111...), aids to navigation (99...) and
// MIDs not in the table give "n/a", flag 0 and no ISO code.
CountryDef GetCountryByMmsi(std::int32_t mmsi);
