#pragma once
// Removable media (USB sticks, memory cards) mounted on this machine: the counterpart of the
// drive letters whose drive type is "removable".

#include <chrono>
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

// How finely the file system holding `path` keeps a file's last write time, from the type the
// mount table gives it: 2 s for FAT ("vfat", "msdos"), 10 ms for exFAT, 100 ns for NTFS, and
// 2 s for a file system behind a user-space driver ("fuseblk"), whose own kind cannot be seen
// (a stick there is most often FAT). Zero (exact) for the others. The path need not exist yet;
// the mount whose point is its longest leading folder decides.
std::chrono::nanoseconds FileTimeResolution(const std::string& path,
                                            const std::string& mountTable = "/proc/self/mounts");

}  // namespace platform
