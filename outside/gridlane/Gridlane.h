#pragma once
// The list chooser and the print and CSV buttons of a report list.
//
// DoListSelect goes through one replaceable Chooser: the program's shows a dialog with the
// names; tests install their own with scripted choices, so no test waits on a dialog. This
// header includes no Qt header. Titles are Windows-1252; the names chosen from are file and
// folder names as the file system holds them (UTF-8).

#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace gridlane {

struct ListChoice {
    std::string title;
    std::vector<std::string> names;
    bool single = true;
    QWidget* parent = nullptr;
};

class Chooser {
public:
    virtual ~Chooser() = default;
    // True when the user confirmed; `chosen` then holds the chosen indices in list order.
    virtual bool Choose(const ListChoice& choice, std::vector<int>& chosen) = 0;
};

// Installs a chooser and returns the one it replaces; nullptr restores the program's dialog.
Chooser* InstallChooser(Chooser* chooser);

}  // namespace gridlane

// Lets the user choose one (single) or any number of the names. True (1) when confirmed with
// at least one name chosen; `chosen` holds the indices in list order (emptied otherwise).
bool DoListSelect(std::string_view title, const std::vector<std::string>& names, std::vector<int>& chosen,
                  bool single, QWidget* parent = nullptr);
