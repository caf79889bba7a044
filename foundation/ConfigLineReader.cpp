/*
 * Reads a settings file byte by byte, counting the bytes across calls against the limit given to
 * Open. The typed reads all go through NextValue to ReadString, so they share one position and
 * have to be called in the order of the file's lines. Dropping the file handle is how the end, a
 * read error or an overrun is remembered: later reads then fail at once.
 */
#include "foundation/ConfigLineReader.h"

#include "foundation/ConfigFile.h"
#include "foundation/ConfigValues.h"

#include <cstdio>
#include <utility>

bool CConfigLineReader::Open(const std::string& path, std::uint64_t mostBytes, const FileKind& kind, WholeRead* result)
{
    file_ = OpenFileWithin(path, mostBytes, kind, result);
    path_ = path;
    mostBytes_ = mostBytes;
    kind_ = kind;
    read_ = 0;
    return file_ != nullptr;
}

bool CConfigLineReader::ReadString(std::string& line)
{
    line.clear();
    if (!file_)
        return false;
    std::FILE* file = file_.get();
    bool ended = false;
    int c = 0;
    while ((c = getc_unlocked(file)) != EOF) {
        // Line ends count too: with a limit of 64, the 65th byte closes the file and fails the
        // call.
        if (++read_ > mostBytes_) {
            WithinReadLimit(path_, kFileSizeUnknown, mostBytes_, kind_);
            file_.reset();
            return false;
        }
        if (c == '\n') {
            ended = true;
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    // An unterminated last line is still delivered: "Name = last" returns true, and the next call
    // finds no bytes and closes the file.
    if (!ended && (line.empty() || std::ferror(file))) {
        file_.reset();  // the end, or a read error: nothing further is read
        return false;
    }
    if (ended && !line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool CConfigLineReader::NextValue(std::string& value)
{
    std::string line;
    return ReadString(line) && configvalues::ValueOfLine(line, value);
}

std::int32_t CConfigLineReader::ReadInt(std::int32_t def)
{
    std::string value;
    return NextValue(value) ? configvalues::ParseInteger(value) : def;
}

double CConfigLineReader::ReadDouble(double def)
{
    std::string value;
    return NextValue(value) ? configvalues::ParseReal(value) : def;
}

std::string CConfigLineReader::ReadText(std::string_view def)
{
    std::string value;
    if (!NextValue(value))
        return std::string(def);
    // Only the blank the writer puts after "=": further blanks belong to the value.
    if (!value.empty() && value.front() == ' ')
        value.erase(0, 1);
    return CConfigFile::UnescapeText(value);
}
