#pragma once
// The flag state of an AIS station from the Maritime Identification Digits (MID) at the
// front of a ship station's MMSI, with the index of its small flag (0 = no flag).

#include <cstdint>
#include <string_view>

struct CountryDef {
    std::string_view name = "n/a";  // Windows-1252 bytes
    int flag = 0;
};

// A nine-digit MMSI whose first digit is 2-7 gives the row of its MID (MMSI / 1000000);
// coast stations (00...), groups (0...), aircraft (111...), aids to navigation (99...) and
// MIDs not in the table give "n/a" and flag 0.
CountryDef GetCountryByMmsi(std::int32_t mmsi);
