#pragma once
// Marks what the corvane library exports; everything else is hidden.
#if defined(__GNUC__)
#define CORVANE_EXPORT __attribute__((visibility("default")))
#else
#define CORVANE_EXPORT
#endif
