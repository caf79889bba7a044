#pragma once
// The text file under the GPX writer and the GPX and KML line readers: a path, an indentation
// level, and line reading and element writing.
//
// Lines are written with CR LF as given. A written file is built in memory and saved through
// platform::SaveFileAtomically when closed, so a failed or interrupted write never leaves a
// half-written GPX file in place of the previous one.

#include <cstdio>
#include <string>
#include <string_view>

class CXML {
public:
    CXML() = default;
    // Closes the file; a file open for writing is saved.
    virtual ~CXML();
    CXML(const CXML&) = delete;
    CXML& operator=(const CXML&) = delete;

    // Opens `filePath` for reading and makes it `path`. False when it cannot be opened.
    bool OpenForRead(const std::string& filePath);
    // Starts writing `filePath` (made `path`); nothing reaches the disk before Close.
    bool OpenForWrite(const std::string& filePath);
    bool IsOpen() const { return reader_ != nullptr || writing_; }
    // Closes the file. For a written file: true when it was saved in place.
    bool Close();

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

    std::FILE* reader_ = nullptr;
    bool writing_ = false;
    std::string written_;
};
