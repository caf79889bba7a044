#pragma once
// File-system habits every part of the program shares: saving whole or not at all, finding a
// file whose stored name differs in letter case, and turning names from data into one safe
// file-name component.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes bytes to `path` through a temporary file in the same folder that is flushed to disk
// and renamed over the old file only when everything was written. The previous file survives
// any failure or crash. False when the file could not be written.
bool SaveFileAtomically(const std::string& path, std::string_view bytes);

// As above, with a writer that streams into the temporary file; a writer returning false
// abandons the save and leaves the old file in place.
bool SaveFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer);

// Finds an existing file or folder whose name matches `path` ignoring letter case in every
// component after the first existing folder. The exact path when it exists; nullopt when no
// match exists.
std::optional<std::string> FindIgnoringCase(const std::string& path);

// Turns a name taken from data, a caption or a user into one safe file-name component: path
// separators, control characters and characters Windows forbids become '_', a name of only
// dots ("." or "..") becomes "_", and the result is never empty.
std::string SafeFileNameComponent(std::string_view name);

}  // namespace platform
