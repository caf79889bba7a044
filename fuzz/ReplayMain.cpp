// The main of a fuzz target in the ordinary build: feeds it every file named on the command
// line, or every file of every folder named there, in name order. A reader that crashes,
// hangs or trips a sanitizer on a committed input fails its ctest entry. Options that begin
// with '-' (libFuzzer's) are ignored, so the same command line works for both builds.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace {

bool Feed(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy of exactly the input's length, so reading past it is caught by the sanitizers.
    std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    static const std::uint8_t none = 0;
    LLVMFuzzerTestOneInput(exact.empty() ? &none : exact.data(), exact.size());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    quorl::fuzz::ScratchFolder();
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!arg.empty() && arg[0] == '-')
            continue;
        std::error_code error;
        if (std::filesystem::is_directory(arg, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else if (std::filesystem::exists(arg, error)) {
            files.push_back(arg);
        } else {
            std::fprintf(stderr, "no such file or folder: %s\n", arg.c_str());
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    // An empty input is always worth a run, and keeps a target with an empty corpus honest.
    static const std::uint8_t none = 0;
    LLVMFuzzerTestOneInput(&none, 0);
    int failed = 0;
    for (const auto& file : files)
        failed += Feed(file) ? 0 : 1;
    std::printf("%zu inputs replayed\n", files.size());
    return failed == 0 ? 0 : 1;
}
