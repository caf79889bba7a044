#pragma once
// The grid-position entry the geographic view makes of the Zadov library: a small dialog
// with a title, an easting and a northing in metres.
//
// ZadovGrid goes through one replaceable GridAsker: the program's shows the dialog; tests
// install their own with scripted answers, so no test waits on a dialog. This header includes
// no Qt header. Texts are Windows-1252.

#include <string_view>

#include "foundation/XY.h"

class QWidget;

namespace zadov {

class GridAsker {
public:
    virtual ~GridAsker() = default;
    // True when the user confirmed; `position` then holds the easting (x) and northing (y).
    virtual bool Ask(std::string_view title, tagXY& position, int flags, QWidget* parent) = 0;
};

// Installs an asker and returns the one it replaces; nullptr restores the program's dialog.
GridAsker* InstallGridAsker(GridAsker* asker);

}  // namespace zadov

// Shows `title` with `position` as the starting grid position. True when the user confirmed
// two numbers, which are left in `position`; false otherwise (`position` unchanged).
bool ZadovGrid(std::string_view title, tagXY& position, int flags, QWidget* parent = nullptr);
