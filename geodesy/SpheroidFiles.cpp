// User ellipsoid files (".SPD" in the Global data folder), the search by name and remark, and
// the "Spheroid" settings groups.

#include "geodesy/Spheroid.h"
#include "geodesy/GeodesyFileLimits.h"
#include "geodesy/SpheroidTable.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "platform/Drives.h"
#include "platform/Files.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>

namespace {

constexpr const char* kSpdExtension = "SPD";
constexpr const char* kDefaultName = "WGS 1984";

// File title: the file name without folder and extension.
std::string TitleOf(const std::string& pathOrTitle)
{
    std::string name = platform::FileNameOf(pathOrTitle);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

bool HasSpdExtension(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos || fileName.size() - dot - 1 != 3)
        return false;
    std::string ext = fileName.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::toupper(ch); });
    return ext == kSpdExtension;
}

double LittleEndianDouble(const char* bytes)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    return std::bit_cast<double>(bits);
}

std::string GroupName(const char* ownerSuffix)
{
    return ownerSuffix ? std::string("Spheroid ") + ownerSuffix : std::string("Spheroid");
}

}  // namespace

// Layout of a user file: the name up to a line feed, the remark up to a line feed (a carriage
// return before the line feed stays in the text), then a, b and 1/f as three little-endian
// IEEE 754 doubles (24 bytes).
bool CSpheroid::ReadSpdFile(const std::string& pathOrTitle)
{
    auto fail = [this] {
        m_fileTitle.clear();
        SetSpheroid(kDefaultEntry);
        return false;
    };
    const std::string title = TitleOf(pathOrTitle);
    if (title.empty())
        return fail();
    m_fileTitle = title;
    const std::string wanted = GetGlobalDataFolder() + platform::SafeFileNameComponent(title) + "." + kSpdExtension;
    const auto path = platform::FindIgnoringCase(wanted);
    if (!path)
        return fail();
    std::string bytes;
    if (ReadWholeFileWithin(*path, geodesy::kMaxEllipsoidFileBytes, geodesy::kEllipsoidFile, bytes) != WholeRead::Read)
        return fail();

    const auto nameEnd = bytes.find('\n');
    if (nameEnd == std::string::npos)
        return fail();
    const auto remarkEnd = bytes.find('\n', nameEnd + 1);
    if (remarkEnd == std::string::npos || bytes.size() - (remarkEnd + 1) < 24)
        return fail();
    const char* values = bytes.data() + remarkEnd + 1;
    const double a = LittleEndianDouble(values);
    const double b = LittleEndianDouble(values + 8);
    const double invF = LittleEndianDouble(values + 16);
    // The axes must describe an ellipsoid (or a sphere); anything else would turn every
    // later conversion into zeros or NaN.
    const bool sphere = a == b;
    if (!std::isfinite(a) || !std::isfinite(b) || !(a > 0) || !(b > 0) || b > a ||
        (!sphere && !(std::isfinite(invF) && invF > 1)))
        return fail();

    m_name = bytes.substr(0, nameEnd);
    m_remark = bytes.substr(nameEnd + 1, remarkEnd - nameEnd - 1);
    if (m_name.empty() && m_remark.empty())
        m_name = title;
    m_a = a;
    m_b = b;
    m_invF = sphere ? 0 : invF;
    m_epsgCode = 0;
    ComputeConstants();
    return true;
}

bool CSpheroid::FindSpheroid()
{
    const std::string name = m_name, remark = m_remark;
    if (FindSpheroid(name, remark))
        return true;
    // A failed search by the object's own texts keeps them, so the caller can name what
    // was not found.
    m_name = name;
    m_remark = remark;
    return false;
}

bool CSpheroid::FindSpheroid(const std::string& name, const std::string& remark)
{
    for (unsigned i = 0; i < kTableSize; ++i) {
        const SpheroidEntry& entry = kSpheroidTable[i];
        if (name == entry.name && (i == kDefaultEntry || remark == entry.remark)) {
            SetSpheroid(i);
            m_fileTitle.clear();
            return true;
        }
    }

    // User files, in name order so that the same folder always gives the same answer.
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(GetGlobalDataFolder(), error)) {
        const std::string fileName = item.path().filename().string();
        if (HasSpdExtension(fileName) && item.is_regular_file(error))
            files.push_back(fileName);
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        if (ReadSpdFile(file) && m_name == name && m_remark == remark)
            return true;

    m_name.clear();
    m_remark.clear();
    m_fileTitle.clear();
    SetAxisAndFlattening(0, 0);  // a = b = 0: nothing converts until a caller chooses
    return false;
}

bool CSpheroid::LoadSettings(const char* ownerSuffix)
{
    std::string name = kDefaultName, remark;
    CConfigFile config;
    if (config.OpenForRead(GroupName(ownerSuffix))) {
        name = config.ReadText(kDefaultName);
        remark = config.ReadText();
    }
    if (name.empty()) {
        name = kDefaultName;
        remark.clear();
    }
    if (FindSpheroid(name, remark))
        return true;
    SetSpheroid(kDefaultEntry);
    return false;
}

bool CSpheroid::SaveSettings(const char* ownerSuffix) const
{
    CConfigFile config;
    if (!config.OpenForWrite(GroupName(ownerSuffix)))
        return false;
    config.WriteText("Name", m_name);
    config.WriteText("Remark", m_remark);
    return config.Close();
}
