#pragma once
// Helpers the library's file readers and writers share.

#include <string>

class CDelimitedText;

namespace tessaly {

// The file a path read from a list or typed by a user names on this machine: the stored path
// translated (drive letters, backslashes) and found ignoring letter case; when that file does
// not exist, the file of the same name in `dataFolder` (lists written on another machine or
// before the data folder moved); else the translated path as it stands.
std::string ResolveDataFilePath(const std::string& stored, const std::string& dataFolder);

// Appends a number with 16 decimals: the number writer of the point and mark files.
void AppendDouble16(CDelimitedText& line, double value);

}  // namespace tessaly
