#pragma once
// Helpers every fuzz target may use.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace quorl::fuzz {

// A private folder for the whole run, made on first use and removed at a normal exit. Drive C:
// points into it, so settings, data folders and dictionaries a reader touches never reach the
// user's own. Ends with '/'. QUORL_FUZZ_KEEP_SCRATCH set in the environment keeps it.
const std::string& ScratchFolder();

// Writes the bytes to `name` inside the scratch folder, replacing it; returns its full path.
std::string WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size);

// An import journal's recovery given the input as the journal of `journalPath`, "@/" in it
// standing for drive C:'s folder (so that an input names the data folders of any run); the
// journal, and one the recovery set aside, go after, so that every input starts from none.
void RecoverJournal(const std::string& journalPath, std::string_view input, const std::function<void()>& recover);

// Writes the bytes to the file at `path`, replacing it.
void WriteFileAt(const std::string& path, std::string_view bytes);

// The input as text, for readers that take a string.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at its first byte: the selector (0 when empty) picks a mode of the target,
// the rest is the data. Lets one target reach several entry points of a reader.
struct Split {
    std::uint8_t selector = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};
Split SplitFirstByte(const std::uint8_t* data, std::size_t size);

}  // namespace quorl::fuzz
