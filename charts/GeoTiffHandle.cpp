/*
 * Takes the key directory of an open TIFF and copies out its raster tags and projection, so that
 * conversions need not read them again.
 */
#include "charts/GeoTiffHandle.h"

#include "charts/ChartFileFormat.h"
#include "charts/GeoKeyReader.h"

#include <geo_normalize.h>
#include <geotiff.h>

std::unique_ptr<GeoTiffHandle> GeoTiffHandle::Create(TIFF* tif)
{
    GTIF* gtif = chartfile::OpenKeyDirectory(tif);
    if (!gtif) return nullptr;
    // From here the handle owns gtif and frees it on any exit.
    std::unique_ptr<GeoTiffHandle> handle(new GeoTiffHandle(gtif));

    RasterModel& raster = handle->geo_.raster;
    raster.tiePoints = chartfile::ReadDoubleTag(tif, chartfile::kModelTiePointTag);
    raster.pixelScale = chartfile::ReadDoubleTag(tif, chartfile::kModelPixelScaleTag);
    raster.transformation = chartfile::ReadDoubleTag(tif, chartfile::kModelTransformationTag);
    // The matrix is 4 by 4; any other count is treated as no transformation.
    if (raster.transformation.size() != 16) raster.transformation.clear();

    GTIFDefn definition{};
    handle->hasDefinition_ = GetNormalisedDefinition(gtif, &definition) == 1;
    if (handle->hasDefinition_) handle->geo_.projection = SetUpProjection(definition);
    return handle;
}

GeoTiffHandle::~GeoTiffHandle()
{
    // Frees the keys only; the TIFF stays open.
    GTIFFree(gtif_);
}
