#pragma once
// The ports of the United Kingdom and Ireland that the location picker offers, in their
// fixed order, with the nearest-port search.

#include <span>
#include <string_view>

struct PortRow {
    const char* name;
    double latitude;   // degrees, north positive; NaN while the position is unknown
    double longitude;  // degrees, east positive; NaN while the position is unknown
};

// The 122 ports in table order (St.Mary's first, Rosslare Europort last).
std::span<const PortRow> UkPorts();

// Whether the row's position is known.
bool UkPortHasPosition(const PortRow& port);

// Gives a port its position in degrees (for owners that hold a checked list); NaN for both
// makes it unknown again. False for an index out of range or a position that is not a
// position. User-interface thread only.
bool SetUkPortPosition(int index, double latitude, double longitude);

// Index of the port nearest to a position in radians by the geodesic on WGS 84, among the
// ports whose position is known; the first port wins a tie. -1 when none can be computed.
int NearestUkPort(double latitude, double longitude);

// The first port whose name is exactly `name`; -1 when there is none.
int FindUkPort(std::string_view name);
