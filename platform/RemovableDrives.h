#pragma once
// Removable media (USB sticks, memory cards) mounted on this machine: the counterpart of the
// drive letters whose drive type is "removable".

#include <string>
#include <vector>

namespace platform {

// The number of mounted file systems whose disk the kernel marks removable. The two folders
// are parameters so that a test can give a made-up mount table and device tree.
int CountRemovableVolumes(const std::string& mountTable = "/proc/self/mounts",
                          const std::string& blockClass = "/sys/class/block");
// Their mount points, each ending with '/', in the order of the mount table (a volume
// mounted twice is listed once, at its first mount point).
std::vector<std::string> ListRemovableVolumes(const std::string& mountTable = "/proc/self/mounts",
                                              const std::string& blockClass = "/sys/class/block");

}  // namespace platform
