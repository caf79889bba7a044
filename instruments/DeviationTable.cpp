#include "instruments/DeviationTable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/NumberText.h"

namespace {

constexpr double kStep = 10.0;  // degrees between the card's headings

double Wrap360(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

}  // namespace

CMagHdgDevnGraph::CMagHdgDevnGraph() : m_largestDeviation(DBL_MIN) {}

CMagHdgDevnGraph::~CMagHdgDevnGraph() = default;

int CMagHdgDevnGraph::LoadDeviationTable()
{
    const std::string folder = GetMagneticVariationFolder();
    if (folder.empty())
        return kCannotOpen;
    return LoadDeviationFile(folder + kFileName);
}

int CMagHdgDevnGraph::LoadDeviationFile(const std::string& path)
{
    CConfigFile file;
    if (!file.OpenPathForRead(path))
        return kCannotOpen;
    double entries[kEntries] = {};
    int read = 0;
    std::string line;
    while (read < kEntries && file.ReadString(line)) {
        const double value = ParseDoublePrefix(line);
        // "nan", "inf" or an overflowing number is no deviation; it would spoil every heading.
        entries[read++] = std::isfinite(value) ? value : 0.0;
    }
    for (int i = 0; i < kEntries; ++i)
        m_deviation[i] = entries[i];
    m_deviation[kEntries - 1] = m_deviation[0];
    m_changed = 0;
    UpdateMaxDeviation();
    return read == kEntries ? kLoaded : kFileEndedEarly;
}

double CMagHdgDevnGraph::DeviationAt(double compassHeading) const
{
    if (!std::isfinite(compassHeading))
        return 0.0;
    const double h = Wrap360(compassHeading);
    const int i = std::min(static_cast<int>(h / kStep), kEntries - 2);
    const double fraction = (h - i * kStep) / kStep;
    return m_deviation[i] + (m_deviation[i + 1] - m_deviation[i]) * fraction;
}

double CMagHdgDevnGraph::GetDeviation(int compassHeading) const
{
    const int h = ((compassHeading % 360) + 360) % 360;
    if (h % 10 == 0)
        return m_deviation[h / 10];
    return DeviationAt(h);
}

double CMagHdgDevnGraph::MagneticFromCompass(double compassHeading) const
{
    return Wrap360(compassHeading - DeviationAt(compassHeading));
}

double CMagHdgDevnGraph::CompassFromMagnetic(double magneticHeading) const
{
    if (!std::isfinite(magneticHeading))
        return magneticHeading;
    // Solve c - d(c) = magnetic on each straight piece of the card: with d = d0 + s (c - c0)
    // the piece gives c = (magnetic + d0 - s c0) / (1 - s). A card whose deviation changes by
    // less than 10 degrees between neighbouring headings has exactly one solution.
    const double m = Wrap360(magneticHeading);
    for (int turn = -1; turn <= 1; ++turn) {
        const double target = m + 360.0 * turn;
        for (int i = 0; i + 1 < kEntries; ++i) {
            const double c0 = i * kStep;
            const double slope = (m_deviation[i + 1] - m_deviation[i]) / kStep;
            if (slope == 1.0)
                continue;
            const double c = (target + m_deviation[i] - slope * c0) / (1.0 - slope);
            if (c >= c0 && c <= c0 + kStep)
                return Wrap360(c);
        }
    }
    // A card that folds back on itself has no single answer; take the deviation at the
    // magnetic heading.
    return Wrap360(m + DeviationAt(m));
}

void CMagHdgDevnGraph::UpdateMaxDeviation()
{
    m_largestDeviation = DBL_MIN;
    for (const double d : m_deviation)
        m_largestDeviation = std::max(m_largestDeviation, std::fabs(d));
}
