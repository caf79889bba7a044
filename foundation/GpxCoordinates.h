#pragma once
// Positions as GPX files write them: degrees with nine fixed decimals (a tenth of a millimetre
// on the ground), as other GPX writers do. A position read from such a file and written again
// gives back the same text, although radians do not hold the decimal degrees exactly; and a
// longitude on the 180th meridian is never written beyond it.

#include <string>

// A latitude in radians as degrees, held within -90..90.
std::string FormatGpxLatitude(double radians);
// A longitude in radians as degrees, brought into -180..180 (190 degrees east is written as
// 170 west).
std::string FormatGpxLongitude(double radians);
