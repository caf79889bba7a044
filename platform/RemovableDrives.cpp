#include "platform/RemovableDrives.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool ReadsOne(const fs::path& file)
{
    std::ifstream in(file);  // read-bounded: a flag the kernel writes, of which one character is read
    char c = 0;
    return in >> c && c == '1';
}

// A partition's "removable" flag lives on its disk, the parent folder in the device tree.
bool IsRemovable(const std::string& blockClass, const std::string& device)
{
    std::error_code ec;
    const fs::path node = fs::path(blockClass) / device;
    if (!fs::exists(node, ec))
        return false;
    const fs::path real = fs::canonical(node, ec);
    const fs::path base = ec ? node : real;
    return ReadsOne(base / "removable") || ReadsOne(base.parent_path() / "removable");
}

// The mount table writes blanks, tabs, newlines and backslashes in paths as octal escapes.
std::string UnescapeMountPoint(const std::string& field)
{
    std::string out;
    const auto octal = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3) && field[i + 1] <= '3') {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> ListRemovableVolumes(const std::string& mountTable, const std::string& blockClass)
{
    std::ifstream in(mountTable);  // read-bounded: the kernel's mount table, read a line at a time
    std::set<std::string> devices;
    std::vector<std::string> mountPoints;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string source, mountPoint;
        fields >> source >> mountPoint;
        if (source.rfind("/dev/", 0) != 0)
            continue;
        std::error_code ec;
        const fs::path resolved = fs::canonical(source, ec);
        const std::string name = (ec ? fs::path(source) : resolved).filename().string();
        if (!devices.count(name) && IsRemovable(blockClass, name)) {
            devices.insert(name);
            mountPoints.push_back(UnescapeMountPoint(mountPoint) + "/");
        }
    }
    return mountPoints;
}

std::chrono::nanoseconds FileTimeResolution(const std::string& path, const std::string& mountTable)
{
    using namespace std::chrono_literals;
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    const std::string where = (ec ? fs::path(path) : full).generic_string();
    std::ifstream in(mountTable);  // read-bounded: the kernel's mount table, read a line at a time
    std::string line, best, bestType;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string source, mountPoint, type;
        fields >> source >> mountPoint >> type;
        std::string point = UnescapeMountPoint(mountPoint);
        while (point.size() > 1 && point.back() == '/')
            point.pop_back();
        const bool inside = point == "/" || where == point ||
                            (where.size() > point.size() && where.compare(0, point.size(), point) == 0 &&
                             where[point.size()] == '/');
        // The later of two mounts at one point lies over the earlier.
        if (inside && point.size() >= best.size()) {
            best = point;
            bestType = type;
        }
    }
    if (bestType == "vfat" || bestType == "msdos" || bestType == "fat" || bestType == "fuseblk")
        return 2s;
    if (bestType == "exfat")
        return 10ms;
    if (bestType == "ntfs" || bestType == "ntfs3")
        return 100ns;
    return 0ns;
}

int CountRemovableVolumes(const std::string& mountTable, const std::string& blockClass)
{
    return static_cast<int>(ListRemovableVolumes(mountTable, blockClass).size());
}

}  // namespace platform
