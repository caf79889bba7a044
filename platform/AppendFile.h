#pragma once
// Appending records to a log file that must survive a power cut or a killed process: the file
// is opened for each append, written with one call and closed again, so every record that was
// reported written is on disk in the kernel's hands and a crash can cut at most the record
// being written. While one writer appends, a second writer (in this process or another) is
// refused rather than let the two interleave half records.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Opens `path` for appending (created when missing, never truncated) under an exclusive
// advisory lock, calls `header` with the file's length before the append (it returns bytes to
// write first, or nothing), writes those and `record`, and closes. The length of the file
// after the write goes to `newLength` when given. False when the file cannot be opened or
// locked, or not every byte was written.
// With `endCutLine`, a file whose last byte is not a line feed (a record cut by a kill or a
// power cut) first gets CR LF, so the new record starts a line of its own instead of
// continuing the cut one.
// With `mostLength` (not negative), an append that would make the file longer than that writes
// nothing and gives false; the length the file would have had goes to `refusedLength`.
// Any other false gives the errno value of the failure to `error` when given (0 when the file
// could not be written whole for no reason the system gave).
bool AppendToFile(const std::string& path, std::string_view record,
                  std::string (*header)(std::int64_t length) = nullptr,
                  std::int64_t* newLength = nullptr, bool endCutLine = false,
                  std::int64_t mostLength = -1, std::int64_t* refusedLength = nullptr, int* error = nullptr);

}  // namespace platform
