#pragma once
// Reading routes from RTZ files (the route exchange format of IEC 61174, XML). The library
// reads them and never writes them.
//
// The reader is a tag scanner, not a general XML parser: it knows the elements route,
// routeInfo, waypoints, defaultWaypoint, waypoint, position and leg and the attributes below
// (names in any case), and passes over everything else (declaration, name spaces, schedules,
// extensions):
//
//   routeInfo  routeName                  the route's name (its first word)
//   waypoint   name, else id              the point's name
//   waypoint   radius                     turning radius, nautical miles -> metres
//   position   lat, lon                   degrees -> radians
//   leg        portsideXTD, starboardXTD  cross-track limits, nautical miles -> metres
//
// A tag may spread over several lines. The radius and leg limits of defaultWaypoint start
// every waypoint that does not give its own.
//
// Names are read as every exchange file's texts are (overlays/XmlReading.h): the file in the
// encoding it declares, UTF-8 when it declares none (as the standard has RTZ written),
// references (&amp;, &#8364;) turned into their characters, and each name kept as the program
// holds texts (Windows-1252): "Tromsø" and "€" as the user wrote them, a character the
// program cannot hold as "?".
// A waypoint without a position inside -90..90 and -180..180 makes the file unreadable: a
// point invented at 0, 0 would be a hazard on a chart.

#include <string>
#include <string_view>
#include <vector>

#include "libs/tessaly/Route.h"

namespace tessaly {

struct RtzRoute {
    std::string name;
    std::vector<RouteDef> points;
};

// Scans RTZ text. True when the text holds a route with at least one waypoint; otherwise
// false with the reason in `error`, a sentence to show the user.
bool ReadRtzText(std::string_view text, RtzRoute& route, std::string& error);

// Reads an RTZ file; false with the reason in `error` (also when it cannot be opened).
bool ReadRtzFile(const std::string& path, RtzRoute& route, std::string& error);

// Takes one attribute from the front of `text`: the text is trimmed; without an "=" it is
// emptied and the result is false. The name before the "=" must equal `key` (any case) unless
// the key is empty. The value runs from the first double quote after the "=" to the next one
// (or the end); `text` keeps what follows. True when an attribute of that key was taken.
bool ParseAttribute(std::string& text, std::string_view key, std::string& value);

}  // namespace tessaly
