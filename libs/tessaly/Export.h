#pragma once
// Marks what the tessaly library exports; everything else is hidden.
#if defined(__GNUC__)
#define TESSALY_EXPORT __attribute__((visibility("default")))
// A member of an exported class that stays the library's own: no host binds to it.
#define TESSALY_OWN __attribute__((visibility("hidden")))
#else
#define TESSALY_EXPORT
#define TESSALY_OWN
#endif
