#pragma once
// The ports of the United Kingdom and Ireland that the location picker offers, in their
// fixed order, with the nearest-port search.

#include <span>
#include <string_view>

struct PortRow {
    const char* name;
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive
};

// The 122 ports in table order (St.Mary's first, Rosslare Europort last).
std::span<const PortRow> UkPorts();

// Index of the port nearest to a position in radians by the geodesic on WGS 84; the first
// port wins a tie. -1 when the distances cannot be computed.
int NearestUkPort(double latitude, double longitude);

// The first port whose name is exactly `name`; -1 when there is none.
int FindUkPort(std::string_view name);
