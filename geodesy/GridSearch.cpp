// Finding a grid by its stored labels, re-selection after the ellipsoid changed, and the
// "Projection" settings group.
//
// A grid is stored by its grid and zone labels with family and variant, never by catalogue
// row, so that a catalogue that grows keeps finding the same grid.

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"

namespace {

bool SameLabel(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

std::string GroupName(const char* ownerSuffix)
{
    return ownerSuffix ? std::string("Projection ") + ownerSuffix : std::string("Projection");
}

// ".PRJ" files of the Global folder, in name order so the same folder gives the same answer.
std::vector<std::string> UserGridFiles()
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(GetGlobalDataFolder(), error)) {
        const std::string name = item.path().filename().string();
        const auto dot = name.rfind('.');
        if (dot == std::string::npos || !SameLabel(name.substr(dot + 1), "PRJ") || !item.is_regular_file(error))
            continue;
        files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Points a grid at a stand-in WGS 84 ellipsoid for as long as it lives, so that the
// ellipsoid choices of the rows walked never reach the caller's.
class StandInSpheroid {
public:
    explicit StandInSpheroid(CGrid& grid) : m_grid(grid), m_attached(grid.m_pSpheroid)
    {
        if (m_attached)
            grid.m_pSpheroid = &m_standIn;
    }
    ~StandInSpheroid() { m_grid.m_pSpheroid = m_attached; }
    CSpheroid* Attached() const { return m_attached; }
    const CSpheroid& StandIn() const { return m_standIn; }

private:
    CGrid& m_grid;
    CSpheroid* m_attached;
    CSpheroid m_standIn;
};

}  // namespace

bool CGrid::FindGrid(const char* gridLabel, const char* zoneLabel, int family, int variant)
{
    const bool labelsGiven = gridLabel && zoneLabel;
    const std::string wantedGrid = labelsGiven ? gridLabel : m_GridLabel;
    const std::string wantedZone = labelsGiven ? zoneLabel : m_ZoneLabel;
    bool found = false;
    {
        StandInSpheroid standIn(*this);
        // A catalogue row matches only on the ellipsoid the caller has attached.
        auto sameEllipsoid = [&] { return !standIn.Attached() || standIn.Attached()->IsSameAs(standIn.StandIn()); };

        if (family == kFamilyUtm) {
            // "UTM Grid Zone 31 (3° E)": the zone follows the first 14 characters.
            int zone = -1;
            if (wantedGrid.size() > 14)
                zone = std::atoi(wantedGrid.c_str() + 14);
            found = zone >= 0 && SelectGrid(static_cast<unsigned>(zone), kFamilyUtm, variant);
        } else if (family == kFamilyNgo) {
            for (unsigned row = 0; SelectGrid(row, kFamilyNgo, variant); ++row) {
                if (SameLabel(m_GridLabel, wantedGrid)) {
                    found = sameEllipsoid();
                    break;
                }
            }
        } else if (family >= kFamilyNationalGrid && family <= kFamilySystem34) {
            bool matched = false;
            for (unsigned row = 0; SelectGrid(row, static_cast<unsigned>(family), 0); ++row) {
                if (SameLabel(m_GridLabel, wantedGrid) && SameLabel(m_ZoneLabel, wantedZone)) {
                    matched = true;
                    found = sameEllipsoid();
                    break;
                }
            }
            if (!matched) {
                for (const std::string& file : UserGridFiles()) {
                    if (GetPrjFileType(file.c_str()) != family)
                        continue;
                    if (ReadPrjFile(file.c_str()) && SameLabel(m_GridLabel, wantedGrid) &&
                        SameLabel(m_ZoneLabel, wantedZone)) {
                        found = true;
                        break;
                    }
                }
            }
        }
        if (!found) {
            m_LatOrigin = m_LonOrigin = m_FalseEasting = m_FalseNorthing = 0;
            m_ScaleFactor = 1;
            ComputeConstants();
            if (!labelsGiven) {
                m_GridLabel = wantedGrid;
                m_ZoneLabel = wantedZone;
            }
        }
    }
    if (found)
        ComputeConstants();
    return found;
}

void CGrid::Reselect()
{
    // UTM zones, the general Mercator and user grids are not tied to an ellipsoid.
    if (m_IsCatalogueGrid == 0 || m_Family == kFamilyUtm || !m_pSpheroid)
        return;
    CSpheroid standIn;
    CGrid probe;
    probe.SetSpheroid(&standIn);
    if (probe.SelectGrid(static_cast<unsigned>(m_Number), static_cast<unsigned>(m_Family), m_Variant) &&
        m_pSpheroid->IsSameAs(standIn))
        return;
    for (unsigned row = 0; probe.SelectGrid(row, static_cast<unsigned>(m_Family), 0); ++row) {
        if (m_pSpheroid->IsSameAs(standIn)) {
            SelectGrid(row, static_cast<unsigned>(m_Family), 0);
            return;
        }
    }
    SelectGrid(31, kFamilyUtm, 0);
}

bool CGrid::LoadSettings(const char* ownerSuffix)
{
    std::string gridLabel = GetUtmZoneName(31);
    std::string zoneLabel = "North of Equator";
    int family = 0, variant = 0;
    CConfigFile config;
    if (config.OpenForRead(GroupName(ownerSuffix))) {
        gridLabel = config.ReadText(gridLabel);
        zoneLabel = config.ReadText(zoneLabel);
        family = config.ReadInt(0);
        variant = config.ReadInt(0);
    }
    m_GridLabel = gridLabel;
    m_ZoneLabel = zoneLabel;
    m_Family = family;
    m_Variant = variant;
    if (m_pSpheroid)
        m_pSpheroid->LoadSettings(ownerSuffix);
    if (family < 0)
        return false;
    return FindGrid(gridLabel.c_str(), zoneLabel.c_str(), family, variant);
}

bool CGrid::SaveSettings(const char* ownerSuffix) const
{
    CConfigFile config;
    if (!config.OpenForWrite(GroupName(ownerSuffix)))
        return false;
    config.WriteText("Grid", m_GridLabel);
    config.WriteText("Zone", m_ZoneLabel);
    config.WriteInt("Family", m_Family);
    config.WriteInt("Variant", m_Variant);
    return config.Close();
}
