#pragma once
// QApplication sets the C library's locale from the environment; the program's files and
// sentences need a point as decimal separator and English month names whatever the user's
// locale. Call this right after the application object is created (and in any thread-free
// start-up that follows a setlocale of its own).

namespace platform::qt {

// Sets LC_NUMERIC and LC_TIME back to "C"; the rest of the user's locale (character type,
// messages, collation) stays as the environment chose.
void PinNumberAndTimeLocale();

}  // namespace platform::qt
