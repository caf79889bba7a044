/*
 * Overrides two categories of the process-wide C locale, leaving the others.
 */
#include "platform/qt/Locale.h"

#include <clocale>

namespace platform::qt {

void PinNumberAndTimeLocale()
{
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
}

}  // namespace platform::qt
