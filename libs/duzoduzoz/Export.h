#pragma once
// Marks what the duzoduzoz library exports; everything else is hidden.
#if defined(__GNUC__)
#define DUZODUZOZ_EXPORT __attribute__((visibility("default")))
#else
#define DUZODUZOZ_EXPORT
#endif
