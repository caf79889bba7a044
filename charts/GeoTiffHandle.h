#pragma once
// libgeotiff's key directory of an open chart file together with what the conversions need of
// it: the raster-to-model tags and the projection constants, computed once when the handle is
// made and kept beside libgeotiff's own handle, never inside it.

#include "charts/RasterTransforms.h"

#include <memory>

typedef struct gtiff GTIF;
typedef struct tiff TIFF;

class GeoTiffHandle {
public:
    // The handle of an open TIFF; nullptr when libgeotiff cannot read its key directory.
    static std::unique_ptr<GeoTiffHandle> Create(TIFF* tif);
    ~GeoTiffHandle();
    GeoTiffHandle(const GeoTiffHandle&) = delete;
    GeoTiffHandle& operator=(const GeoTiffHandle&) = delete;

    GTIF* Keys() const { return gtif_; }
    const ChartGeoreference& Georeference() const { return geo_; }
    // True when the GeoKeys named a definition (a projection, or at least a geographic system).
    bool HasDefinition() const { return hasDefinition_; }

private:
    explicit GeoTiffHandle(GTIF* gtif) : gtif_(gtif) {}
    GTIF* gtif_ = nullptr;
    ChartGeoreference geo_;
    bool hasDefinition_ = false;
};
