#pragma once
// The name-entry call the program makes of the Zadov library: a small dialog with a title and
// one editable name.
//
// DoGetFileName goes through one replaceable Asker: the program's shows the dialog; tests
// install their own with scripted answers, so no test waits on a dialog. This header includes
// no Qt header. Texts are Windows-1252.

#include <string>
#include <string_view>

class QWidget;

namespace zadov {

class Asker {
public:
    virtual ~Asker() = default;
    // True when the user confirmed; `name` then holds the name entered.
    virtual bool Ask(std::string_view title, std::string& name, QWidget* parent) = 0;
};

// Installs an asker and returns the one it replaces; nullptr restores the program's dialog.
Asker* InstallAsker(Asker* asker);

}  // namespace zadov

// Shows `title` and lets the user edit `name` (given as the starting text). 1 when the user
// confirmed a name that is not empty, which is left in `name`; 0 otherwise (`name` unchanged).
int DoGetFileName(std::string_view title, std::string& name, QWidget* parent = nullptr);
