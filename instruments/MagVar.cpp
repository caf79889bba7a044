/*
 * Loads the magnetic models of the newest coefficient file and evaluates the field at a position
 * and date. Loading runs from Initialise through LoadModel and FindModelFile to LoadModelFile,
 * which takes the models over only when the whole file could be read. GetVariation then selects a
 * model, works out its coefficients for the date and for a year later, evaluates both at the same
 * point and leaves the elements and their differences in the members. The two coefficient sets are
 * kept between calls, so whatever replaces the models must go through FreeModels.
 */
#include "instruments/MagVar.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <sys/stat.h>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"
#include "foundation/NumberText.h"
#include "foundation/TextHelpers.h"
#include "instruments/MagneticSynthesis.h"
#include "platform/Files.h"

namespace {

// Defaults of the three settings values: 56 and 3 degrees in radians, and 0.
constexpr double kDefaultValue1 = 0.977384381116808;
constexpr double kDefaultValue2 = 0.052359877559829;
constexpr double kDefaultValue3 = 0.0;

// A coefficient file of the IGRF is about 150 KB, each five-year epoch some 6 KB of it: 2 MiB
// holds centuries more epochs than any model gives; anything larger is not one.
constexpr std::uint64_t kMostModelFileBytes = std::uint64_t{2} << 20;
constexpr FileKind kModelFile{"magnetic model file",
                              "The program goes on without magnetic variation and leaves the file as it is."};

constexpr const char* kModelPrefix = "IGRF";
constexpr const char* kModelExtension = "COF";

bool IsRegularFile(const std::string& path)
{
    // stat follows symbolic links, so a link to a regular file counts, while a folder with a
    // matching name does not.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The change from a to b of an angle that may be undefined (DBL_MAX), within (-pi, pi].
double AngleChange(double a, double b)
{
    if (a == DBL_MAX || b == DBL_MAX)
        return DBL_MAX;
    // Example: from 3.1 to -3.1 the plain difference is -6.2; adding 2 pi gives 0.083, the short
    // way across south.
    double d = b - a;
    if (d > std::numbers::pi)
        d -= 2.0 * std::numbers::pi;
    else if (d <= -std::numbers::pi)
        d += 2.0 * std::numbers::pi;
    return d;
}

}  // namespace

CMagVar::CMagVar() = default;

CMagVar::~CMagVar() { FreeModels(); }

void CMagVar::FreeModels()
{
    m_models.clear();
    // No selected model has index -1, so the next evaluation must rebuild the working
    // coefficients. Otherwise a newly loaded file would be evaluated with the old coefficients
    // when the model index and date happen to match.
    m_workingModel = -1;
}

int CMagVar::Initialise()
{
    // Loaded models end the call here, so the settings are read once, after the first successful
    // load. After a failure the next call tries again.
    if (!m_models.empty())
        return 1;
    const int loaded = LoadModel();
    if (loaded != 1)
        return loaded;
    ReadSettings();
    return 1;
}

void CMagVar::ReadSettings()
{
    CConfigFile file;
    // Without a settings file the defaults apply. The three reads follow the order of the values
    // in the file and must keep it.
    const bool open = file.OpenForRead(kSettingsName);
    m_value1 = open ? file.ReadDouble(kDefaultValue1) : kDefaultValue1;
    m_value2 = open ? file.ReadDouble(kDefaultValue2) : kDefaultValue2;
    m_value3 = open ? file.ReadDouble(kDefaultValue3) : kDefaultValue3;
}

bool CMagVar::FindModelFile(std::string& path)
{
    const std::string folder = GetMagneticVariationFolder();
    if (folder.empty())
        return false;
    std::vector<std::string> titles;
    ListFolderFiles(folder, kModelExtension, titles);
    bool found = false;
    long long newest = 0;
    for (const std::string& title : titles) {
        // The prefix has to match at position 0, in any case. This also ensures that the title has
        // the four characters skipped below.
        if (FindNoCase(std::string_view(title).substr(0, 4), kModelPrefix) != 0)
            continue;
        // The folder may hold "igrf13.cof"; the lookup yields the name as it is on the drive.
        const auto file = platform::FindIgnoringCase(folder + title + "." + kModelExtension);
        if (!file || !IsRegularFile(*file))
            continue;
        const long long number = ParseIntPrefix(std::string_view(title).substr(4));
        // The strict comparison keeps the first of equal numbers: IGRF12A stays when IGRF12B
        // follows.
        if (!found || number > newest) {
            found = true;
            newest = number;
            path = *file;
        }
    }
    return found;
}

int CMagVar::LoadModel()
{
    FreeModels();
    m_loadError.clear();
    std::string path;
    if (!FindModelFile(path))
        return 0;
    return LoadModelFile(path);
}

int CMagVar::LoadModelFile(const std::string& path)
{
    FreeModels();
    m_loadError.clear();
    // Set before reading, so after a failed load it names the file that was tried.
    m_modelName = GetFileBaseName(path);
    std::string text;
    switch (ReadWholeFileWithin(path, kMostModelFileBytes, kModelFile, text)) {
    case WholeRead::Read:
        break;
    case WholeRead::Missing:
    case WholeRead::Refused:
        return 0;  // missing: no variation, nothing to report; refused: said by name already
    case WholeRead::Failed:
        m_loadError = path + ": cannot be read";
        return 0;
    }
    if (text.empty())
        return 0;
    MagneticModelFile file = ReadMagneticModels(text);
    if (!file.error.empty()) {
        m_loadError = path + ", " + file.error;
        return 0;
    }
    if (file.models.empty()) {
        m_loadError = path + ": holds no model";
        return 0;
    }
    m_models = std::move(file.models);
    return 1;
}

double CMagVar::GetVariation(int dayOfYear, int year, double latitude, double longitude, double altitudeKm)
{
    if (m_models.empty())
        return m_declination;

    // Day 1 of 2023 becomes 2023.0027, and day 365 becomes 2024.0.
    const double date = year + dayOfYear / (IsLeapYear(year) ? 366.0 : 365.0);
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(altitudeKm) ||
        std::fabs(latitude) > std::numbers::pi / 2 + 1e-9 || !std::isfinite(date)) {
        // No position on the earth: nothing can be computed.
        m_declination = m_inclination = DBL_MAX;
        m_totalIntensity = m_horizontalIntensity = m_x = m_y = m_z = DBL_MAX;
        for (double& change : m_annualChange)
            change = DBL_MAX;
        return m_declination;
    }

    const int model = SelectMagneticModel(m_models, date);
    // Comparing the dates exactly is enough: the same day and year give the same double. A series
    // of positions on one day thus computes the coefficients once.
    if (model != m_workingModel || date != m_workingDate) {
        MagneticCoefficientsAt(m_models, model, date, m_working[0]);
        // The same model serves the later date even when that lies past its latest year, so the
        // annual change contains no jump between models.
        MagneticCoefficientsAt(m_models, model, date + 1.0, m_working[1]);
        m_workingModel = model;
        m_workingDate = date;
    }

    const MagneticSynthesisPoint point(latitude, longitude, altitudeKm);
    const MagneticVector now = point.Field(m_working[0]);
    const MagneticVector later = point.Field(m_working[1]);
    MagneticElements e = DeriveMagneticElements(now);
    MagneticElements eLater = DeriveMagneticElements(later);
    // Both ends are made undefined, so AngleChange reports the annual change of the declination as
    // undefined too.
    if (point.AtGeographicPole())
        e.declination = eLater.declination = DBL_MAX;

    m_declination = e.declination;
    m_inclination = e.inclination;
    m_horizontalIntensity = e.horizontal;
    m_totalIntensity = e.total;
    m_x = now.x;
    m_y = now.y;
    m_z = now.z;
    m_annualChange[kDeclinationChange] = AngleChange(e.declination, eLater.declination);
    m_annualChange[kInclinationChange] = AngleChange(e.inclination, eLater.inclination);
    m_annualChange[kHorizontalChange] = eLater.horizontal - e.horizontal;
    m_annualChange[kNorthChange] = later.x - now.x;
    m_annualChange[kEastChange] = later.y - now.y;
    m_annualChange[kVerticalChange] = later.z - now.z;
    m_annualChange[kTotalChange] = eLater.total - e.total;
    return m_declination;
}
