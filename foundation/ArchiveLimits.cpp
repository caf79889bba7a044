/*
 * Turns the archive settings into a byte limit, saves that limit, picks between it and a reader's
 * own, and words the refusals. InflateLimitFor calls ArchiveInflateLimit only when no override is
 * given, and the flag it returns decides which of the two error texts is used.
 */
#include "foundation/ArchiveLimits.h"

#include "foundation/ConfigFile.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr const char* kSettingsName = "Archives";
constexpr std::uint64_t kMegabyte = 1024 * 1024;

}  // namespace

std::uint64_t ArchiveInflateLimit()
{
    CConfigFile config;
    std::int32_t megabytes = static_cast<std::int32_t>(kDefaultInflateLimitMegabytes);
    if (config.OpenForRead(kSettingsName))
        megabytes = config.ReadInt(megabytes);
    if (megabytes < 1)
        megabytes = static_cast<std::int32_t>(kDefaultInflateLimitMegabytes);
    // Multiplied in 64 bits, since 2048 MB already passes the int32 range.
    return static_cast<std::uint64_t>(megabytes) * kMegabyte;
}

bool SaveArchiveInflateLimit(std::uint64_t megabytes)
{
    CConfigFile config;
    if (!config.OpenForWrite(kSettingsName))
        return false;
    // Capped before narrowing: 3000000000 is stored as 2147483647, not as a negative number that
    // would read back as the default.
    config.WriteInt("Max Inflated MB", static_cast<std::int32_t>(std::min<std::uint64_t>(megabytes, INT32_MAX)));
    return config.Close();
}

std::string InflateLimitError(const std::string& what, std::uint64_t limitBytes)
{
    // Rounded up, so a limit of 1 byte is reported as 1 MB, not 0.
    const std::uint64_t megabytes = (limitBytes + kMegabyte - 1) / kMegabyte;
    return what + " inflates to more than " + std::to_string(megabytes) +
           " MB, the limit set by \"Max Inflated MB\" in the \"Archives\" settings; nothing was kept.";
}

std::string ContentLimitError(const std::string& what, std::uint64_t limitBytes)
{
    const std::uint64_t megabytes = (limitBytes + kMegabyte - 1) / kMegabyte;
    return what + " inflates to more than " + std::to_string(megabytes) +
           " MB, more than such a file holds; it was not read.";
}

InflateLimitInForce InflateLimitFor(std::uint64_t settingsOverride, std::uint64_t readersLimit)
{
    // Zero means "not set" for both arguments. On a tie the general limit wins, so the message
    // names the setting.
    const std::uint64_t general = settingsOverride ? settingsOverride : ArchiveInflateLimit();
    if (readersLimit && readersLimit < general)
        return {readersLimit, true};
    return {general, false};
}
