/*
 * Picks one removable drive root out of a list: an empty list gives false, a single drive is taken
 * without a question, and several go to a chooser. The chooser is the one held in current, or the
 * built-in list dialog while that pointer is null. GetUsbStick feeds in the mounted volumes, and
 * the chooser's answer is compared with that list before the caller's string changes.
 */
#include "outside/zadov/UsbStick.h"

#include <QApplication>
#include <QInputDialog>
#include <QThread>

#include "platform/RemovableDrives.h"
#include "platform/qt/Text1252.h"

namespace zadov {
namespace {

class ListChooser : public DriveChooser {
public:
    bool Choose(const std::vector<std::string>& drives, std::string& chosen, QWidget* parent) override
    {
        // Without a user-interface thread nobody can choose: nothing is chosen.
        if (!qApp || QThread::currentThread() != qApp->thread())
            return false;
        QStringList items;
        for (const std::string& drive : drives)
            items << platform::qt::FromWindows1252(drive);
        bool ok = false;
        const QString item = QInputDialog::getItem(parent, QStringLiteral("USB Drive"), QStringLiteral("Drive"), items,
                                                   0, false, &ok);
        if (!ok)
            return false;
        const int index = static_cast<int>(items.indexOf(item));
        // The dialog gives back display text, so its place in items leads to the original root:
        // items and drives share one order.
        if (index < 0)
            return false;
        chosen = drives[static_cast<std::size_t>(index)];
        return true;
    }
};

DriveChooser* current = nullptr;

}  // namespace

DriveChooser* InstallDriveChooser(DriveChooser* chooser)
{
    // current does not own the chooser; whoever installs one must put the old pointer back before
    // destroying it.
    DriveChooser* old = current;
    current = chooser;
    return old;
}

bool GetUsbStickOf(const std::vector<std::string>& drives, std::string& drive, QWidget* parent)
{
    if (drives.empty())
        return false;
    if (drives.size() == 1) {
        drive = drives.front();
        return true;
    }
    static ListChooser program;
    DriveChooser& chooser = current ? *current : program;
    std::string chosen;
    if (!chooser.Choose(drives, chosen, parent))
        return false;
    // Only one of the drives offered is ever taken.
    for (const std::string& offered : drives) {
        if (offered == chosen) {
            drive = chosen;
            return true;
        }
    }
    return false;
}

}  // namespace zadov

bool GetUsbStick(std::string& drive, QWidget* parent)
{
    return zadov::GetUsbStickOf(platform::ListRemovableVolumes(), drive, parent);
}
