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
[[nodiscard]] bool SaveArchiveInflateLimit(std::uint64_t megabytes);

// The error text of an archive that inflates past the limit: "<what> inflates to more than
// <n> MB ..." naming the setting, so the user knows what to change.
std::string InflateLimitError(const std::string& what, std::uint64_t limitBytes);

// The error text of a file that inflates past what a reader takes from one file of its kind
// (a KML document, a plotter file): "<what> inflates to more than <n> MB, more than such a
// file holds; it was not read."
std::string ContentLimitError(const std::string& what, std::uint64_t limitBytes);

// The limit in force and its message: the reader's own limit when it is set and below the
// settings' one.
struct InflateLimitInForce {
    std::uint64_t bytes = 0;
    bool readers = false;  // the reader's own limit applies
    std::string Error(const std::string& what) const
    {
        return readers ? ContentLimitError(what, bytes) : InflateLimitError(what, bytes);
    }
};
InflateLimitInForce InflateLimitFor(std::uint64_t settingsOverride, std::uint64_t readersLimit);
