#pragma once
// Plans (larger-scale insets, "PLX" files) and photographs (views of harbours and marks, "PTX"
// files) that belong to charts: TIFF files whose GeoKey directory carries private keys naming
// the charts they belong to, where their symbol stands and what they show. Only the metadata
// is read here; the image is the preview's business.

#include "charts/ChartDib.h"

#include <memory>
#include <string>

typedef struct gtiff GTIF;
typedef struct tiff TIFF;

struct PlanMetaDataDef {
    std::string filePath;
    std::string description;  // key 42500, at most 40 characters
    double longitude = 0;     // key 40963, radians
    double latitude = 0;      // key 40964, radians
    std::string chartList;    // key 42501, at most 20: comma-separated chart keys
    std::string text42503;    // key 42503, at most 20
    std::string text42502;    // key 42502, at most 20
};

struct PhotoMetaDataDef {
    std::string filePath;
    std::string description;  // key 42000, at most 40 characters
    double longitude = 0;     // key 40963, radians
    double latitude = 0;      // key 40964, radians
    std::string chartList;    // key 42001, at most 20
    std::string text42002;    // key 42002, at most 20
};

// The reader of one plan file.
class CGeoTiffPlan {
public:
    CGeoTiffPlan() = default;
    virtual ~CGeoTiffPlan();
    CGeoTiffPlan(const CGeoTiffPlan&) = delete;
    CGeoTiffPlan& operator=(const CGeoTiffPlan&) = delete;

    // Reads one plan file's keys into `record`; false when the file cannot be opened as TIFF or
    // has no GeoKey directory (then `record` is left alone).
    bool ReadMetaData(const std::string& path, PlanMetaDataDef& record);
    // The keys of an open directory; without one, a record with empty texts at 0, 0.
    static PlanMetaDataDef ReadKeys(GTIF* keys);

    PlanMetaDataDef m_record;
    std::unique_ptr<ChartDib> m_image;  // the picture, when a viewer reads it; the scans do not
    TIFF* m_tiff = nullptr;
    GTIF* m_geoTiff = nullptr;
    int m_value1 = 0;
    int m_value2 = 0;
};

// The reader of one photograph file.
class CGeoTiffPhoto {
public:
    CGeoTiffPhoto() = default;
    virtual ~CGeoTiffPhoto();
    CGeoTiffPhoto(const CGeoTiffPhoto&) = delete;
    CGeoTiffPhoto& operator=(const CGeoTiffPhoto&) = delete;

    bool ReadMetaData(const std::string& path, PhotoMetaDataDef& record);
    static PhotoMetaDataDef ReadKeys(GTIF* keys);

    PhotoMetaDataDef m_record;
    std::unique_ptr<ChartDib> m_image;
    TIFF* m_tiff = nullptr;
    GTIF* m_geoTiff = nullptr;
    int m_value1 = 0;
    int m_value2 = 0;
};
