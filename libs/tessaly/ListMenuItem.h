#pragma once
// One entry of a list window's context menu: the command it runs, its text, its check mark.

#include <string>

namespace tessaly {

struct ListMenuItem {
    int command = 0;
    std::string text;
    bool checkable = false;  // shown with a check box, ticked when `checked`
    bool checked = false;
};

}  // namespace tessaly
