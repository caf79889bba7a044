#pragma once
// Helpers for tests that check files against the public tools (Info-ZIP, gzip, xmllint,
// ImageMagick). Header-only and used by tests alone.

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace quorl::test {

struct ToolResult {
    int exitCode = -1;
    std::string output;  // standard output (and standard error when the command redirects it)
};

// Runs a shell command and collects its output.
inline ToolResult RunTool(const std::string& command)
{
    ToolResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer;
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// True when the program can be found on the PATH.
inline bool HaveTool(const std::string& program)
{
    return RunTool("command -v " + program + " >/dev/null 2>&1").exitCode == 0;
}

// Quotes a path for the shell.
inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace quorl::test
