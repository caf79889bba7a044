#pragma once
// The text file under the GPX writer and the GPX and KML line readers: a path, an indentation
// level, and line reading and element writing.
//
// Lines are written with CR LF as given. A written file is built in memory and saved through
// platform::SaveFileAtomically when closed, so a failed or interrupted write never leaves a
// half-written GPX file in place of the previous one. A file is written only within the limit
// its reader applies (given when it is opened): one that would pass it is refused when closed,
// said by its name and figures, and nothing of it is written; what it takes in memory
// meanwhile stays within the limit.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/FileReadLimit.h"

class CXML {
public:
    CXML() = default;
    // Closes the file; a file open for writing is saved.
    virtual ~CXML();
    CXML(const CXML&) = delete;
    CXML& operator=(const CXML&) = delete;

    // Opens `filePath` for reading and makes it `path`. False when it cannot be opened.
    bool OpenForRead(const std::string& filePath);
    // Starts writing `filePath` (made `path`); nothing reaches the disk before Close. The file
    // may hold `mostBytes`, the limit of its kind's reader (`then` is said after a refusal).
    bool OpenForWrite(const std::string& filePath, std::uint64_t mostBytes, const FileKind& kind,
                      std::string_view then = {});
    bool IsOpen() const { return reader_ != nullptr || writing_; }
    // Closes the file. For a written file: true when it was saved in place; false when it
    // could not be written or was refused for its size (Refused then tells, the refusal said).
    bool Close();
    bool Refused() const { return refused_; }

    // The file name of `path` without folder and extension.
    std::string GetTitle() const;

    // Reads lines until one is not empty once blanks and line ends are trimmed from both ends;
    // that trimmed line is the result. False at the end of the file.
    bool ReadNonBlankLine(std::string& line);

    // Appends text as it is (start tags, declarations, coordinates).
    void WriteString(std::string_view text);
    // When the value is not empty: two blanks per level, then the tag, the escaped value and
    // the end tag (the tag with "<" made "</") and CR LF. Nothing for an empty value.
    void WriteElement(std::string_view tag, std::string_view value);
    // Lowers the level by one, writes two blanks per level, "</name>" of the bare tag name and
    // CR LF, and lowers the level by one more.
    void WriteEndTag(std::string_view tag);

    int level = 0;     // indentation depth while writing; two blanks per level
    std::string path;  // full path of the file

private:
    void Indent();
    // Past the limit the text is only counted: it will be refused whole.
    void KeepWithinLimit();

    std::FILE* reader_ = nullptr;
    bool writing_ = false;
    bool refused_ = false;
    std::string written_;
    std::uint64_t counted_ = 0;  // bytes written and let go, once past the limit
    std::uint64_t mostBytes_ = 0;
    FileKind kind_{};
    std::string then_;
};
