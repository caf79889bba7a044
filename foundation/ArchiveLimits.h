#pragma once
// How far an archive from outside may inflate. A few hundred bytes of deflated zeros can
// inflate to gigabytes, so every zip entry and gzip file is read against a limit: the
// "Max Inflated MB" line of the "Archives" settings file, 1024 MB when it is missing.

#include <cstdint>
#include <string>

inline constexpr std::uint64_t kDefaultInflateLimitMegabytes = 1024;

// The limit in bytes, read from the settings each time (a change applies to the next archive
// opened). A value below 1 gives the default.
std::uint64_t ArchiveInflateLimit();

// Writes the limit to the "Archives" settings; false when the file cannot be saved.
bool SaveArchiveInflateLimit(std::uint64_t megabytes);

// The error text of an archive that inflates past the limit: "<what> inflates to more than
// <n> MB ..." naming the setting, so the user knows what to change.
std::string InflateLimitError(const std::string& what, std::uint64_t limitBytes);
