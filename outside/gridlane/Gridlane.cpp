/*
 * Asks for a choice from a list through whichever chooser is installed, and tidies the answer so
 * that callers get the same guarantees from a dialog and from a scripted chooser. DoListSelect
 * copies the title and names into a ListChoice, calls the chooser and checks the indices it
 * returns.
 */
#include "outside/gridlane/Gridlane.h"

#include "outside/gridlane/ListSelectDlg.h"

#include <QApplication>
#include <QThread>
#include <algorithm>

namespace gridlane {
namespace {

class DialogChooser : public Chooser {
public:
    bool Choose(const ListChoice& choice, std::vector<int>& chosen) override
    {
        // Without a user-interface thread nobody can choose: nothing is chosen.
        if (!qApp || QThread::currentThread() != qApp->thread())
            return false;
        CListSelectDlg dialog(choice.title, choice.names, choice.single, choice.parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = dialog.Chosen();
        return true;
    }
};

DialogChooser& ProgramChooser()
{
    static DialogChooser chooser;
    return chooser;
}

// Null means the program's dialog. The pointer is not owned: an installed chooser has to live
// until it is replaced.
Chooser* current = nullptr;

}  // namespace

Chooser* InstallChooser(Chooser* chooser)
{
    Chooser* old = current;
    current = chooser;
    return old;
}

}  // namespace gridlane

bool DoListSelect(std::string_view title, const std::vector<std::string>& names, std::vector<int>& chosen, bool single,
                  QWidget* parent)
{
    chosen.clear();
    if (names.empty())
        return false;
    gridlane::ListChoice choice{std::string(title), names, single, parent};
    gridlane::Chooser& chooser = gridlane::current ? *gridlane::current : gridlane::ProgramChooser();
    std::vector<int> picked;
    if (!chooser.Choose(choice, picked))
        return false;
    // Only indices of the list, each once, in list order; one at most for a single choice.
    std::sort(picked.begin(), picked.end());
    // unique drops only equal neighbours, so it needs the sort. With three names, 2, 0, 2, 5
    // becomes 0, 2, 5 here and 0, 2 after the range check; a single choice keeps 0.
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    picked.erase(std::remove_if(picked.begin(), picked.end(),
                                [&](int i) { return i < 0 || i >= static_cast<int>(names.size()); }),
                 picked.end());
    if (single && picked.size() > 1)
        picked.resize(1);
    // Confirming with no valid index counts as no choice, and the caller's list stays empty.
    if (picked.empty())
        return false;
    chosen = std::move(picked);
    return true;
}
