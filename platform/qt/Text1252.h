#pragma once
// The program's 8-bit text is Windows-1252 (0xB0 the degree sign, 0x80 the euro sign, 0xAB and
// 0xBB the guillemets). These helpers are the only place where it, and a file name, meet
// QString (tools/check_text_boundary.py keeps it so).

#include <QString>
#include <string>
#include <string_view>

namespace platform::qt {

// Every byte maps to one character. The five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same value, as Windows does, so all
// 256 bytes come back unchanged through ToWindows1252.
QString FromWindows1252(std::string_view bytes);

// Characters without a Windows-1252 byte become '?' (a character outside the basic plane
// gives one '?', not two).
std::string ToWindows1252(const QString& text);

// A file or folder name as the file system holds it (UTF-8 on Linux), for the file dialogs,
// readers and the places that show a path; one whose bytes are no UTF-8 reads as
// Windows-1252. Every other text of the program is Windows-1252.
QString FromFileName(std::string_view path);

}  // namespace platform::qt
