#pragma once
// Opening the program's help: a compiled help file beside the program ("<name>.CHM", or the
// first *.CHM when no name is given), else the first older-style help file (*.HLP) there,
// opened with the desktop's viewer for it. When neither can be opened the user is told "Help
// File Not Found".

#include <QUrl>
#include <functional>
#include <string>

// The name the Help > Contents command passes.
inline constexpr const char* kHelpContentsName = "KeeloraUK";

// Opens the help beside the running program; true when a viewer was started.
bool ShowHelpContents(const char* name = nullptr);

// The same for a given folder (ending with '/'; empty: the program folder was not found) and
// a given way of opening a file (default: QDesktopServices::openUrl).
bool ShowHelpContentsIn(const std::string& folder, const char* name,
                        const std::function<bool(const QUrl&)>& open);
