#pragma once
// Chart-data error messages: the negative codes of the ARCS catalogue load and of a host's chart
// reader turned into message boxes, and the warning that a chart has no shift to WGS 84.

#include "libs/duzoduzoz/ArcsChart.h"
#include "libs/duzoduzoz/Export.h"

#include <string>

namespace duzoduzoz {

// What ARCSErrorMessage shows for a code: no box, a warning or an error, and the text.
struct ArcsErrorBox {
    enum class Kind { None, Warning, Error };
    Kind kind = Kind::None;
    std::string text;
};

// The box of a code for a chart number (blanks at either end are dropped). Codes -1 and -10
// show nothing; otherwise the second character of the code in decimal picks the box ("1" a
// warning, "2" an error, anything else none) and the code picks the text (empty when unknown).
ArcsErrorBox ArcsErrorBoxFor(int code, const std::string& chartNumber);

}  // namespace duzoduzoz

// Shows the box of the code through Notifex; always 1. `chart` may be null (the catalogue-load
// codes have no chart): the number is then empty.
DUZODUZOZ_EXPORT int ARCSErrorMessage(int code, duzoduzoz::CArcsChart* chart);
// "Chart: %s cannot be referenced to WGS84 Datum." as a warning.
DUZODUZOZ_EXPORT void ARCSWGS84ShiftNotValidWarningMessage(std::string chartNumber);
