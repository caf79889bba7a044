#pragma once
// Opening the program's help: a compiled help file beside the program ("<name>.CHM", or the
// first *.CHM when no name is given), else the first older-style help file (*.HLP) there,
// opened with the desktop's viewer for it. When neither can be opened the user is told "Help
// File Not Found".

#include "foundation/FileReadLimit.h"

#include <QUrl>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The name the Help > Contents command passes.
inline constexpr const char* kHelpContentsName = "KeeloraUK";

// Opens the help beside the running program; true when a viewer was started.
bool ShowHelpContents(const char* name = nullptr);

// The same for a given folder (ending with '/'; empty: the program folder was not found) and
// a given way of opening a file (default: QDesktopServices::openUrl).
bool ShowHelpContentsIn(const std::string& folder, const char* name,
                        const std::function<bool(const QUrl&)>& open);

// The program's own help pages (HTML): "Help/index.html" (letter case ignored) in the data
// folder ("MyData"), else in the "Help" folder beside the program, opened in the desktop's
// browser, or in the program's help window when the desktop has none; without pages, the
// compiled help file as ShowHelpContents. True when opened.
bool ShowProgramHelp(const char* name = kHelpContentsName);
// The same over given folders (each ending with '/', searched in order for "Help/index.html").
bool ShowProgramHelpIn(const std::vector<std::string>& folders, const char* name,
                       const std::function<bool(const QUrl&)>& open);
// Replaces how ShowProgramHelp opens a page (tests); empty restores the desktop's.
void SetHelpOpener(std::function<bool(const QUrl&)> open);

// The program's help window: a page of the program's help (a local HTML file) in a browser
// window of its own, one for the whole program. True when shown. The window reads every page,
// style sheet and picture it shows (the first page and each link followed) through the one
// reader, within the limits below; one past them is refused by its name and the window shows
// nothing of it.
//
// A chapter of a manual is some tens of kilobytes of HTML, a whole manual as one page a few
// hundred; the window lays a page out at some forty times its bytes, so a megabyte keeps the
// largest within a second and some 40 MB, and what is larger is no help page. Its pictures
// are screenshots and diagrams of some hundreds of kilobytes.
inline constexpr std::uint64_t kMostHelpPageBytes = std::uint64_t{1} << 20;
inline constexpr FileKind kHelpPage{"help page", "The help window shows nothing of it and leaves the file as it is."};
inline constexpr std::uint64_t kMostHelpPictureBytes = std::uint64_t{8} << 20;
inline constexpr FileKind kHelpPicture{"help picture",
                                       "The help page is shown without it and the file is left as it is."};
// What a picture takes decoded (4 bytes a pixel), looked at before it is decoded: a screenshot
// of a 4K screen takes some 32 MB, and a page shows a few pictures, so that the window keeps
// within some 100 MB whatever the pictures' headers declare. A picture past either is refused
// by its name, as a file past its limit is, and the page shown without it.
inline constexpr std::uint64_t kMostHelpPictureDecodedBytes = std::uint64_t{32} << 20;
inline constexpr std::uint64_t kMostHelpPagePicturesDecodedBytes = std::uint64_t{64} << 20;
inline constexpr FileKind kHelpPictureDecoded{"help picture",
                                              "It takes that much memory decoded; the help page is shown without it "
                                              "and the file is left as it is."};
inline constexpr FileKind kHelpPagePictures{"help picture",
                                            "With it the pictures of its page would take that much memory decoded; "
                                            "the page is shown without it and the file is left as it is."};
inline constexpr const char* kHelpWindowName = "ProgramHelpWindow";
bool ShowHelpWindow(const QUrl& page);
class QWidget;
QWidget* FindHelpWindow();
