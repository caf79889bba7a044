#pragma once
// What the host tests of the shared libraries share: loading a finished library with dlopen,
// as a host application does, finding its functions by symbol name, and comparing what it
// exports with its declared list.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/TestSupport.h"

namespace quorl::test {

// The lines of a text that are neither empty nor comments ("#...").
inline std::set<std::string> ListLines(const std::string& text)
{
    std::set<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] != '#')
            lines.insert(line);
        start = end + 1;
    }
    return lines;
}

class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedLibrary()
    {
        if (handle_)
            dlclose(handle_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    bool IsLoaded() const { return handle_ != nullptr; }
    // A function of the library by its (mangled) symbol name, called with `this` first for
    // member functions, as the platform's C++ calling convention passes it.
    template <typename Fn>
    Fn Get(const char* symbol) const
    {
        void* address = dlsym(handle_, symbol);
        EXPECT_NE(address, nullptr) << symbol;
        return reinterpret_cast<Fn>(address);
    }

private:
    void* handle_;
};

// The library exports exactly the symbols of the list file (as nm -D | c++filt names them).
// Local entries of the dynamic symbol table (a sanitizer build leaves some there) are not
// exports: no other module can bind to them.
// Weak instantiations of the standard library's templates for the library's own types (clang
// gives them the visibility of their exported argument types) are no part of its interface:
// every module that uses them carries its own copy, so they are left out.
// False, with nothing compared, when nm is not installed.
inline bool ExpectExportsExactly(const std::string& libraryPath, const std::filesystem::path& listFile)
{
    if (RunCommand("command -v nm").empty())
        return false;
    const std::set<std::string> exported = ListLines(RunCommand(
        "nm -D --extern-only --defined-only --format=posix '" + libraryPath +
        "' | awk '!($2 ~ /^[WV]$/ && $1 ~ /^_ZN?K?(St|9__gnu_cxx)/) {print $1}' | c++filt"));
    const std::set<std::string> declared = ListLines(ReadFileBytes(listFile));
    for (const std::string& name : exported)
        EXPECT_TRUE(declared.count(name)) << "exported but not declared: " << name;
    for (const std::string& name : declared)
        EXPECT_TRUE(exported.count(name)) << "declared but not exported: " << name;
    return true;
}

}  // namespace quorl::test
