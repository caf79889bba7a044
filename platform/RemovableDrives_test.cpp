/*
 * Checks the volume functions against mount tables and device trees written into a temporary
 * folder, so the machine's real mounts play no part. The first two tests pair a mount table file
 * with a block class folder of symbolic links into a devices folder; the last needs the mount
 * table alone.
 */
#include "platform/RemovableDrives.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

TEST(RemovableDrives, CountsMountedVolumesOnRemovableDisks)
{
    // A made-up device tree: sda fixed with two partitions, sdb removable with one, sdc
    // removable but not mounted, and an unpartitioned removable sdd mounted whole.
    TempDir sys;
    const fs::path block = sys.path() / "class_block";
    fs::create_directories(block);
    // Disks and partitions get links side by side in the class folder, but only the disk's own
    // folder has a `removable` file. A partition's folder lies inside its disk's, so the flag for
    // sdb1 has to be found one level above its link's target.
    auto disk = [&](const std::string& name, bool removable, std::initializer_list<std::string> parts) {
        const fs::path dir = sys.path() / "devices" / name;
        fs::create_directories(dir);
        ASSERT_TRUE(WriteFileBytes(dir / "removable", removable ? "1\n" : "0\n"));
        fs::create_directory_symlink(dir, block / name);
        for (const auto& part : parts) {
            fs::create_directories(dir / part);
            fs::create_directory_symlink(dir / part, block / part);
        }
    };
    disk("sda", false, {"sda1", "sda2"});
    disk("sdb", true, {"sdb1"});
    disk("sdc", true, {"sdc1"});
    disk("sdd", true, {});
    const fs::path mounts = sys.path() / "mounts";
    ASSERT_TRUE(WriteFileBytes(mounts,
                               "/dev/sda1 / ext4 rw 0 0\n"
                               "/dev/sda2 /home ext4 rw 0 0\n"
                               "proc /proc proc rw 0 0\n"
                               "/dev/sdb1 /media/usb vfat rw 0 0\n"
                               "/dev/sdb1 /media/again vfat rw 0 0\n"
                               "/dev/sdd /media/card vfat rw 0 0\n"));
    // The two are sdb1, counted once for its two mounts, and sdd. The disk of sda1 and sda2 is
    // fixed, proc has no device, and sdc1 is not in the table.
    EXPECT_EQ(platform::CountRemovableVolumes(mounts.string(), block.string()), 2);
    // A mount table that cannot be opened gives no volumes.
    EXPECT_EQ(platform::CountRemovableVolumes((sys.path() / "none").string(), block.string()), 0);
    EXPECT_EQ(platform::ListRemovableVolumes(mounts.string(), block.string()),
              (std::vector<std::string>{"/media/usb/", "/media/card/"}));
}

TEST(RemovableDrives, MountPointsWithBlanksAreUnescaped)
{
    TempDir sys;
    const fs::path block = sys.path() / "class_block";
    const fs::path dir = sys.path() / "devices" / "sde";
    fs::create_directories(block);
    fs::create_directories(dir);
    ASSERT_TRUE(WriteFileBytes(dir / "removable", "1\n"));
    fs::create_directory_symlink(dir, block / "sde");
    const fs::path mounts = sys.path() / "mounts";
    // The C++ literal doubles each backslash, so the file holds \040 and \134, the octal codes of
    // a blank and a backslash. Blanks separate the table's fields, hence the escape.
    ASSERT_TRUE(WriteFileBytes(mounts, "/dev/sde /media/Boat\\040Stick\\134x vfat rw 0 0\n"));
    EXPECT_EQ(platform::ListRemovableVolumes(mounts.string(), block.string()),
              (std::vector<std::string>{"/media/Boat Stick\\x/"}));
}

// The write-time resolution of the file system a path lies on, from the longest mount point
// leading to it; the path may not exist yet (the stick's LOGS folder before the first export).
TEST(RemovableDrives, WriteTimeResolutionFollowsTheFileSystemOfThePath)
{
    using namespace std::chrono_literals;
    TempDir sys;
    const fs::path mounts = sys.path() / "mounts";
    ASSERT_TRUE(WriteFileBytes(mounts,
                               "/dev/sda1 / ext4 rw 0 0\n"
                               "/dev/sdb1 /media/usb vfat rw 0 0\n"
                               "/dev/sdc1 /media/usb2 exfat rw 0 0\n"
                               "/dev/sdd1 /media/Boat\\040Disk ntfs3 rw 0 0\n"
                               "/dev/sde1 /media/fused fuseblk rw 0 0\n"
                               "/dev/sdf1 /media/usb/inner ext4 rw 0 0\n"));
    // Several paths test where a mount point ends: /media/usb2 and /media/usbx both begin with the
    // text /media/usb, yet the first takes its own exFAT mount and the second falls back to the
    // root's ext4. The inner mount wins over the vfat one around it.
    const struct {
        const char* path;
        std::chrono::nanoseconds resolution;
    } cases[] = {{"/media/usb/LOGS/2026/December/", 2s}, {"/media/usb", 2s},          {"/media/usb2/LOGS/", 10ms},
                 {"/media/Boat Disk/LOGS/", 100ns},      {"/media/fused/LOGS/", 2s},  {"/media/usb/inner/LOGS/", 0ns},
                 {"/media/usbx/LOGS/", 0ns},             {"/home/skipper/", 0ns}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::FileTimeResolution(c.path, mounts.string()), c.resolution) << c.path;
    // Without a mount table the time counts as exact.
    EXPECT_EQ(platform::FileTimeResolution("/media/usb/", (sys.path() / "none").string()), 0ns);
}

}  // namespace
