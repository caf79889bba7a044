#pragma once
// The removable-drive lookup of the Zadov library: finds the USB stick (or memory card) to
// copy files to, or lets the user choose among several.
//
// The choice among several goes through one replaceable DriveChooser: the program's shows a
// list; tests install their own. This header includes no Qt header.

#include <string>
#include <vector>

class QWidget;

namespace zadov {

class DriveChooser {
public:
    virtual ~DriveChooser() = default;
    // True when the user chose one of the drives; `chosen` is then its root.
    virtual bool Choose(const std::vector<std::string>& drives, std::string& chosen, QWidget* parent) = 0;
};

// Installs a chooser and returns the one it replaces; nullptr restores the program's list.
DriveChooser* InstallDriveChooser(DriveChooser* chooser);

// GetUsbStick over a given list of drive roots (the mounted removable volumes in the program).
bool GetUsbStickOf(const std::vector<std::string>& drives, std::string& drive, QWidget* parent = nullptr);

}  // namespace zadov

// True with `drive` the root of a removable drive (ending with '/'): the only one mounted, or
// the one the user chose among several. False, `drive` unchanged, when none is mounted or the
// user chose none.
bool GetUsbStick(std::string& drive, QWidget* parent = nullptr);
