#include "platform/RemovableDrives.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool ReadsOne(const fs::path& file)
{
    std::ifstream in(file);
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

}  // namespace

int CountRemovableVolumes(const std::string& mountTable, const std::string& blockClass)
{
    std::ifstream in(mountTable);
    std::set<std::string> devices;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string source;
        fields >> source;
        if (source.rfind("/dev/", 0) != 0)
            continue;
        std::error_code ec;
        const fs::path resolved = fs::canonical(source, ec);
        const std::string name = (ec ? fs::path(source) : resolved).filename().string();
        if (!devices.count(name) && IsRemovable(blockClass, name))
            devices.insert(name);
    }
    return static_cast<int>(devices.size());
}

}  // namespace platform
