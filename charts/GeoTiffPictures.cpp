/*
 * Reads the descriptive keys of plan and photograph files into plain records. Both ReadMetaData
 * methods go through one template, which opens the file, lets the class's static ReadKeys build
 * the record and closes the file again. They use handles of their own and leave the object's
 * members alone; those are released by the destructors.
 */
#include "charts/GeoTiffPictures.h"
#include "charts/ChartImageFiles.h"

#include "charts/ChartFileFormat.h"
#include "charts/GeoKeyReader.h"

#include <geotiff.h>
#include <xtiffio.h>

namespace {

// An ASCII key cut to its first `limit` characters; empty when absent.
std::string KeyText(GTIF* keys, uint16_t key, size_t limit)
{
    return chartfile::ReadAsciiKey(keys, key).value_or(std::string()).substr(0, limit);
}

// Keys 40963 and 40964, only as a pair: one without the other gives 0, 0.
void ReadPosition(GTIF* keys, double& longitude, double& latitude)
{
    // Zeroed first, so that each early return leaves 0, 0 and never half a pair.
    longitude = latitude = 0;
    const auto lon = chartfile::ReadDoubleKey(keys, chartfile::kLongitudeKey, 1);
    if (!lon) return;
    const auto lat = chartfile::ReadDoubleKey(keys, chartfile::kLatitudeKey, 1);
    if (!lat) return;
    longitude = (*lon)[0];
    latitude = (*lat)[0];
}

// Opens a picture file's key directory, hands it to `read`, and closes everything again.
template <typename Record, typename Reader>
bool ReadPictureFile(const std::string& path, Record& record, Reader read)
{
    TIFF* tif = OpenTiffWithin(path, kMaxPictureFileBytes, kPictureFile);
    if (!tif) return false;
    GTIF* keys = chartfile::OpenKeyDirectory(tif);
    if (!keys) {
        XTIFFClose(tif);
        return false;
    }
    // The reader returns a whole new record, so the path has to be set after it. Until here a
    // failure leaves the caller's record as it was.
    record = read(keys);
    record.filePath = path;
    GTIFFree(keys);
    XTIFFClose(tif);
    return true;
}

void Release(GTIF*& keys, TIFF*& tif, std::unique_ptr<ChartDib>& image)
{
    // The keys go before the TIFF they were made from. The pointers are taken by reference and
    // cleared, so a second call finds nothing to free.
    if (keys) GTIFFree(keys);
    if (tif) XTIFFClose(tif);
    image.reset();
    keys = nullptr;
    tif = nullptr;
}

}  // namespace

CGeoTiffPlan::~CGeoTiffPlan()
{
    Release(m_geoTiff, m_tiff, m_image);
}

PlanMetaDataDef CGeoTiffPlan::ReadKeys(GTIF* keys)
{
    PlanMetaDataDef r;
    // Without a directory the record keeps its defaults: empty texts at 0, 0.
    if (!keys) return r;
    using namespace chartfile;
    r.description = KeyText(keys, kPlanDescriptionKey, 40);
    r.text42502 = KeyText(keys, kPlanText42502Key, 20);
    r.chartList = KeyText(keys, kPlanChartListKey, 20);
    r.text42503 = KeyText(keys, kPlanText42503Key, 20);
    ReadPosition(keys, r.longitude, r.latitude);
    return r;
}

bool CGeoTiffPlan::ReadMetaData(const std::string& path, PlanMetaDataDef& record)
{
    return ReadPictureFile(path, record, &CGeoTiffPlan::ReadKeys);
}

CGeoTiffPhoto::~CGeoTiffPhoto()
{
    Release(m_geoTiff, m_tiff, m_image);
}

PhotoMetaDataDef CGeoTiffPhoto::ReadKeys(GTIF* keys)
{
    PhotoMetaDataDef r;
    if (!keys) return r;
    using namespace chartfile;
    r.description = KeyText(keys, kPhotoDescriptionKey, 40);
    r.text42002 = KeyText(keys, kPhotoText42002Key, 20);
    r.chartList = KeyText(keys, kPhotoChartListKey, 20);
    ReadPosition(keys, r.longitude, r.latitude);
    return r;
}

bool CGeoTiffPhoto::ReadMetaData(const std::string& path, PhotoMetaDataDef& record)
{
    return ReadPictureFile(path, record, &CGeoTiffPhoto::ReadKeys);
}
