/*
 * Fills the global VersionInfo from a module's file path and version block, and builds the short
 * version text from the build date. LoadVersionInfo derives the names from the path, then reads
 * the block, then lets ReadVersionStrings try one language after another until a product name
 * turns up. The path of the last module is remembered between calls to tell a repeated load from a
 * new one. GetVersionText goes its own way: it takes the major number from the program's block and
 * leaves VersionInfo untouched.
 */
#include "foundation/VersionInfo.h"

#include "foundation/BuildVersion.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

VersionInfoStrings VersionInfo;

namespace {

// The language identifiers tried, in order: process default, system default, English (United
// Kingdom), English (United States).
constexpr std::uint16_t kLanguages[] = {0x0400, 0x0800, 0x0809, 0x0409};
// The language this build keeps its strings under.
constexpr std::uint16_t kBuildLanguage = 0x0809;

// The module of the last LoadVersionInfo, by its file.
std::string lastModulePath;
// Tells "nothing loaded yet" from a module with an empty path, which would equal the initial
// lastModulePath.
bool anyModuleLoaded = false;

// Follows the kernel's link to the running executable; an unreadable link gives an empty string
// instead of an exception.
std::string ExecutablePath()
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

}  // namespace

// The strings are stored under 0x0809 alone, so a load of the program finds nothing for 0x0400 and
// 0x0800 and succeeds at the third language.
VersionBlock BuildVersionBlock()
{
    VersionBlock block;
    block.productVersion = std::array<std::uint16_t, 4>{QUORL_VERSION_PARTS};
    block.fileFlags = QUORL_PRERELEASE ? VersionBlock::kPreRelease : 0;
    block.strings[kBuildLanguage] = {
        {"ProductName", QUORL_PRODUCT_NAME},       {"CompanyName", QUORL_COMPANY_NAME},
        {"CompanyAddress", QUORL_COMPANY_ADDRESS}, {"WebAddress", QUORL_WEB_ADDRESS},
        {"WebURL", QUORL_WEB_URL},                 {"EmailAddress", QUORL_EMAIL_ADDRESS},
        {"EmailURL", QUORL_EMAIL_URL},             {"Telephone", QUORL_TELEPHONE},
        {"LegalCopyright", QUORL_LEGAL_COPYRIGHT}, {"Comments", QUORL_COMMENTS},
        {"SpecialBuild", QUORL_SPECIAL_BUILD},
    };
    return block;
}

// Built at the first call and kept, so the path is resolved once and the reference stays valid for
// later callers. The block is made anew at each readBlock.
const VersionModule& ProgramModule()
{
    static const VersionModule program{ExecutablePath(), [] { return std::optional(BuildVersionBlock()); }};
    return program;
}

std::string ModuleFilePathOf(const void* address)
{
    // dladdr reports failure with 0, not with a negative number.
    Dl_info info{};
    if (!address || ::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    std::error_code ec;
    // canonical resolves links and needs an existing file; when it fails, the name the loader
    // knows is returned as it is.
    const auto path = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : path.string();
}

std::string GetVersionString(const VersionBlock& block, std::uint16_t language, std::string_view key)
{
    const auto table = block.strings.find(language);
    if (table == block.strings.end())
        return {};
    const auto value = table->second.find(key);
    return value == table->second.end() ? std::string() : value->second;
}

// Absent keys overwrite their fields with empty strings, so nothing from a language or module read
// earlier is left mixed in. ModuleFolder, ModuleName and VersionText are not touched.
bool ReadVersionStrings(const VersionBlock& block, std::uint16_t language)
{
    auto read = [&](std::string_view key) { return GetVersionString(block, language, key); };
    VersionInfo.ProductName = read("ProductName");
    VersionInfo.CompanyName = read("CompanyName");
    VersionInfo.CompanyAddress = read("CompanyAddress");
    VersionInfo.WebAddress = read("WebAddress");
    VersionInfo.WebURL = read("WebURL");
    VersionInfo.EmailAddress = read("EmailAddress");
    VersionInfo.EmailURL = read("EmailURL");
    VersionInfo.Telephone = read("Telephone");
    VersionInfo.LegalCopyright = read("LegalCopyright");
    const auto& copyright = VersionInfo.LegalCopyright;
    // "(C) Someone 2031" gives "2031". A text under 4 characters is taken whole, because the
    // subtraction would wrap and substr would throw.
    VersionInfo.CopyrightYear = copyright.size() >= 4 ? copyright.substr(copyright.size() - 4) : copyright;
    VersionInfo.Comments = read("Comments");
    VersionInfo.SpecialBuild = read("SpecialBuild");
    return !VersionInfo.ProductName.empty();
}

void LoadVersionInfo(const VersionModule* module)
{
    const VersionModule& m = module ? *module : ProgramModule();
    // An emptied name defeats the early return below, so a module with another path is loaded even
    // though the previous one's product name is still there.
    if (!anyModuleLoaded || m.filePath != lastModulePath)
        VersionInfo.ModuleName.clear();
    anyModuleLoaded = true;
    lastModulePath = m.filePath;
    if (!VersionInfo.ModuleName.empty() && !VersionInfo.ProductName.empty())
        return;
    // Without a path there is no name to derive, and the block is not read either.
    if (m.filePath.empty())
        return;
    const std::filesystem::path file(m.filePath);
    VersionInfo.ModuleFolder = file.parent_path().string() + "/";
    // Only the last extension is dropped: "/opt/quorl/Quorl.bin" gives "Quorl", with "/opt/quorl/"
    // as the folder.
    VersionInfo.ModuleName = file.stem().string();

    // Calling an empty std::function would throw, so a module without a reader counts as one
    // without a block.
    const std::optional<VersionBlock> block = m.readBlock ? m.readBlock() : std::nullopt;
    if (!block)
        return;
    std::string version;
    if (block->productVersion) {
        const auto& v = *block->productVersion;
        version = std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
                  std::to_string(v[3]);
    }
    // The flag counts only beside a product version; otherwise the text would be a bare " (BETA)".
    const bool preRelease = block->productVersion && (block->fileFlags & VersionBlock::kPreRelease);
    VersionInfo.VersionText = version + (preRelease ? " (BETA)" : "");
    // If no language has a product name, the strings are those of the last one tried, 0x0409.
    for (std::uint16_t language : kLanguages)
        if (ReadVersionStrings(*block, language))
            break;
}

bool ParseBuildDateText(std::string_view text, int& day, int& month, int& year)
{
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Skips runs of blanks, since a one-digit day is padded ("Jan  1 2027") and from_chars accepts
    // no leading blanks. The cast matters because isspace is undefined for negative values.
    const auto skipBlanks = [&](std::size_t at) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        return at;
    };
    std::size_t at = skipBlanks(0);
    const std::size_t nameEnd = text.find_first_of(" \t", at);
    if (nameEnd == std::string_view::npos || nameEnd == at)
        return false;
    const std::string_view name = text.substr(at, nameEnd - at);
    // Only the first three letters are compared, with case. An unknown name leaves 0 and does not
    // make the parse fail.
    month = 0;
    for (int i = 0; i < 12; ++i)
        if (name.substr(0, 3) == kMonths[i])
            month = i + 1;
    const char* end = text.data() + text.size();
    at = skipBlanks(nameEnd);
    auto [afterDay, dayError] = std::from_chars(text.data() + at, end, day);
    if (dayError != std::errc())
        return false;
    at = skipBlanks(static_cast<std::size_t>(afterDay - text.data()));
    auto [afterYear, yearError] = std::from_chars(text.data() + at, end, year);
    // Whatever follows the year is ignored. On a false return, month and day may already have been
    // written.
    return yearError == std::errc();
}

bool ParseBuildDate(int& day, int& month, int& year)
{
    return ParseBuildDateText(BuildDateText(), day, month, year);
}

std::string FormatVersionText(int major, std::string_view buildDate, std::string_view edition)
{
    int day = 0, month = 0, year = 0;
    ParseBuildDateText(buildDate, day, month, year);
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", major, year - 2000, month, day);
    std::string result = text;
    if (!edition.empty()) {
        result += edition;
        result += ' ';
    }
    return result;
}

std::string GetVersionText()
{
    const VersionModule& program = ProgramModule();
    const auto block = program.readBlock ? program.readBlock() : std::nullopt;
    // A program block without a product version counts as major 0.
    const int major = block && block->productVersion ? (*block->productVersion)[0] : 0;
    return FormatVersionText(major, BuildDateText());
}

std::string GetProgramFolder()
{
    const std::string path = ExecutablePath();
    // Returned empty here, as appending the slash would turn an unknown folder into the root.
    if (path.empty())
        return {};
    return std::filesystem::path(path).parent_path().string() + "/";
}
