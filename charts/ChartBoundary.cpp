/*
 * Sorts chart scales into four bands, and loads and saves the overlay's settings. The constructor
 * reads values by position, with no keys, in the order SaveSettings writes them: four flags, then
 * a use flag and a colour for each band. A line added or moved in one must change alike in the
 * other.
 */
#include "charts/ChartBoundary.h"

#include "foundation/ConfigFile.h"

ChartScaleBand GetScaleBand(int scale)
{
    // The higher limit is tested first, or 800000 and above would count as ocean; 299999 passes no
    // test and falls through to coastal.
    if (scale >= 800000) return kGeneralBand;
    if (scale >= 300000) return kOceanBand;
    if (scale <= 50000) return kPortBand;
    return kCoastalBand;
}

const char* ScaleBandName(int band)
{
    // Indexed by ChartScaleBand, and part of the keys SaveSettings writes.
    static const char* const names[kScaleBandCount] = {"General", "Ocean", "Coastal", "Port"};
    return band >= 0 && band < kScaleBandCount ? names[band] : "";
}

namespace {

std::string UseKey(int band) { return std::string("Use ") + ScaleBandName(band) + " Boundary"; }
std::string ColourKey(int band) { return std::string(ScaleBandName(band)) + " Boundary Colour"; }

}  // namespace

CChartBoundary::CChartBoundary()
{
    CConfigFile file;
    if (file.OpenForRead(kChartBoundarySettings)) {
        m_showRaster = file.ReadBool(false);
        m_showS57 = file.ReadBool(false);
        m_thick = file.ReadBool(false);
        m_label = file.ReadBool(false);
        for (int band = 0; band < kScaleBandCount; ++band) {
            m_bands[band].use = file.ReadBool(false);
            m_bands[band].colour = file.ReadUInt(255);
        }
    } else {
        for (int band = 0; band < kScaleBandCount; ++band)
            m_bands[band] = {1, kDefaultBandColours[static_cast<size_t>(band)]};
    }
}

CChartBoundary::~CChartBoundary()
{
    RemoveAll();
}

bool CChartBoundary::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kChartBoundarySettings)) return false;
    file.WriteBool("Show Raster", m_showRaster != 0);
    file.WriteBool("Show S57", m_showS57 != 0);
    file.WriteBool("Thick", m_thick != 0);
    file.WriteBool("Label", m_label != 0);
    for (int band = 0; band < kScaleBandCount; ++band) {
        file.WriteBool(UseKey(band), m_bands[band].use != 0);
        file.WriteUInt(ColourKey(band), m_bands[band].colour);
    }
    // Close decides the result, so a failure it reports reaches the caller.
    return file.Close();
}
