#pragma once
// Marks what the tessaly library exports; everything else is hidden.
#if defined(__GNUC__)
#define TESSALY_EXPORT __attribute__((visibility("default")))
#else
#define TESSALY_EXPORT
#endif
