// User grid files (".PRJ" in the Global data folder) and the UTM zone names.
//
// Layout of a user file: grid label, zone label, ellipsoid name and ellipsoid remark, each up
// to a line feed, then 64 little-endian bytes: family and variant (int32), latitude of origin,
// central meridian, false easting, false northing, scale factor, first and second standard
// parallel (doubles; radians and metres).

#include <bit>
#include <cstdint>

#include "foundation/DataFolders.h"
#include "geodesy/GeodesyFileLimits.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "platform/Drives.h"
#include "platform/Files.h"

namespace {

constexpr const char* kPrjExtension = "PRJ";
constexpr std::size_t kBlockSize = 64;

std::string TitleOf(const std::string& pathOrTitle)
{
    std::string name = platform::FileNameOf(pathOrTitle);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

struct PrjContents {
    std::string lines[4];  // grid label, zone label, ellipsoid name, ellipsoid remark
    int32_t family = 0, variant = 0;
    double values[7] = {};
};

template <typename T>
T LittleEndian(const char* bytes)
{
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
    Bits bits = 0;
    for (int i = static_cast<int>(sizeof(T)) - 1; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    return std::bit_cast<T>(bits);
}

// False when the file is missing or shorter than its layout.
bool ReadPrj(const std::string& title, PrjContents& out)
{
    if (title.empty())
        return false;
    const std::string wanted = GetGlobalDataFolder() + platform::SafeFileNameComponent(title) + "." + kPrjExtension;
    const auto path = platform::FindIgnoringCase(wanted);
    if (!path)
        return false;
    std::string bytes;
    if (ReadWholeFileWithin(*path, geodesy::kMaxUserGridFileBytes, geodesy::kUserGridFile, bytes) != WholeRead::Read)
        return false;
    std::size_t at = 0;
    for (std::string& line : out.lines) {
        const auto end = bytes.find('\n', at);
        if (end == std::string::npos)
            return false;
        line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        at = end + 1;
    }
    if (bytes.size() - at < kBlockSize)
        return false;
    const char* block = bytes.data() + at;
    out.family = LittleEndian<int32_t>(block);
    out.variant = LittleEndian<int32_t>(block + 4);
    for (int i = 0; i < 7; ++i)
        out.values[i] = LittleEndian<double>(block + 8 + 8 * i);
    return true;
}

}  // namespace

bool CGrid::ReadPrjFile(const char* name)
{
    // Everything is checked before anything changes: a file that is refused (missing, short,
    // or on an ellipsoid that cannot be found) leaves the grid and its ellipsoid as they were.
    const std::string title = name ? TitleOf(name) : m_FileTitle;
    PrjContents file;
    if (!ReadPrj(title, file))
        return false;
    // A grid on an ellipsoid that cannot be found would convert nothing: refuse it.
    if (m_pSpheroid) {
        CSpheroid found = *m_pSpheroid;
        if (!found.FindSpheroid(file.lines[2], file.lines[3]))
            return false;
        *m_pSpheroid = found;
    }
    m_FileTitle = title;
    m_GridLabel = file.lines[0];
    m_ZoneLabel = file.lines[1];
    m_Family = file.family;
    m_Variant = file.variant;
    m_LatOrigin = file.values[0];
    m_LonOrigin = file.values[1];
    m_FalseEasting = file.values[2];
    m_FalseNorthing = file.values[3];
    m_ScaleFactor = file.values[4];
    m_Parallel1 = file.values[5];
    m_Parallel2 = file.values[6];
    // A user grid is not tied to a catalogue row: re-selection leaves it alone.
    m_IsCatalogueGrid = 0;
    m_ExactStatePlane27 = false;
    m_EllipsoidScale = 1;
    if (m_GridLabel.empty() && m_ZoneLabel.empty())
        m_GridLabel = m_FileTitle;
    ComputeConstants();
    return true;
}

int CGrid::GetPrjFileType(const char* name)
{
    PrjContents file;
    if (!name || !ReadPrj(TitleOf(name), file))
        return kFamilyUserFile;
    return file.family;
}
