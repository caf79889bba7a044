#pragma once
// How the program names itself: module name and folder, company and product strings, and the
// short version text made of the major version and the build date.
//
// The version information of a module (the program or one of its libraries) comes from its
// build: CMake writes the version and the company strings into a generated header, and the
// build date is the compiler's date of the build. A module's strings are kept per language,
// as a version resource keeps them, and looked up in the order 0x0400, 0x0800, 0x0809, 0x0409.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The program-wide version strings, empty until LoadVersionInfo fills them.
struct VersionInfoStrings {
    std::string ModuleFolder;  // folder of the module's file, ending with '/'
    std::string ModuleName;    // file name without folder and extension
    std::string VersionText;   // "%d.%d.%d.%d" of the product version, then " (BETA)" for a pre-release
    std::string ProductName;
    std::string CompanyName;
    std::string CompanyAddress;
    std::string WebAddress;
    std::string WebURL;
    std::string EmailAddress;
    std::string EmailURL;
    std::string Telephone;
    std::string LegalCopyright;
    std::string CopyrightYear;  // the last 4 characters of LegalCopyright
    std::string Comments;
    std::string SpecialBuild;
};
extern VersionInfoStrings VersionInfo;

// The version block of a module: the product version's four parts (none when the block has
// no fixed part), the file flags (2: pre-release) and the strings by language and key.
struct VersionBlock {
    static constexpr std::uint32_t kPreRelease = 2;
    std::optional<std::array<std::uint16_t, 4>> productVersion;
    std::uint32_t fileFlags = 0;
    std::map<std::uint16_t, std::map<std::string, std::string, std::less<>>> strings;
};

// A module whose version information can be loaded: its file's path (empty when unknown) and
// how to read its block (nullopt when it has none).
struct VersionModule {
    std::string filePath;
    std::function<std::optional<VersionBlock>()> readBlock;
};

// The running program: its executable's path and the block of this build.
const VersionModule& ProgramModule();
// The block this build was made with.
VersionBlock BuildVersionBlock();
// The file of the module (program or shared library) that holds the address; empty if unknown.
std::string ModuleFilePathOf(const void* address);

// Fills VersionInfo for the module (none: the program). Loading the same module again does
// nothing once its name and product name are known; a module without a block leaves the
// strings as they were and is tried again at the next call.
void LoadVersionInfo(const VersionModule* module = nullptr);

// The string of the key for the language; empty when absent.
std::string GetVersionString(const VersionBlock& block, std::uint16_t language, std::string_view key);
// Reads every string of VersionInfo for the language; true when ProductName is not empty.
bool ReadVersionStrings(const VersionBlock& block, std::uint16_t language);

// The build date as the compiler gives it ("Sep 30 2026", "Jan  1 2027").
const char* BuildDateText();
// Day, month 1 to 12 (0 when the month name is unknown) and year of a build-date text; false
// when the text does not hold a month name and two numbers.
bool ParseBuildDateText(std::string_view text, int& day, int& month, int& year);
// The same for this build.
bool ParseBuildDate(int& day, int& month, int& year);

// "major.(year-2000).month.day" of the build date; with a non-empty edition suffix the suffix
// and a blank follow.
std::string FormatVersionText(int major, std::string_view buildDate, std::string_view edition = {});
// The short version text of the program.
std::string GetVersionText();

// The folder of the running program's file, ending with '/'; empty when it cannot be found.
// It comes from the executable itself, never from the command line.
std::string GetProgramFolder();
