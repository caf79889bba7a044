#pragma once
// The plans and photographs of the open chart: the chart document fills both lists when it
// opens a chart, the chart view draws a symbol at each entry, and a click on a symbol shows
// every picture of that list standing at exactly the same position.

#include "charts/GeoTiffPictures.h"

#include <string>
#include <vector>

// True when a picture's chart list (comma-separated keys; fields not trimmed, quoted fields
// unquoted) names the chart key exactly.
bool ChartListNames(const std::string& chartList, const std::string& chartKey);

class CPlanList {
public:
    CPlanList() = default;
    virtual ~CPlanList() = default;

    // Empties the list and fills it with the plans ("*.PLX" in the plans folder, extension in
    // any letter case, in name order) whose chart list names `chartKey`; true when at least one
    // was added. Files that cannot be read are skipped.
    bool ScanPlans(const std::string& chartKey);
    bool ScanPlansIn(const std::string& folder, const std::string& chartKey);

    // The file paths of every entry standing exactly where entry `index` stands.
    std::vector<std::string> FilesAtPositionOf(size_t index) const;

    size_t GetSize() const { return m_items.size(); }
    const PlanMetaDataDef& operator[](size_t i) const { return m_items[i]; }
    const std::vector<PlanMetaDataDef>& Items() const { return m_items; }

private:
    std::vector<PlanMetaDataDef> m_items;
};

class CPhotoList {
public:
    CPhotoList() = default;
    virtual ~CPhotoList() = default;

    // As for plans, with "*.PTX" in the photographs folder.
    bool ScanPhotos(const std::string& chartKey);
    bool ScanPhotosIn(const std::string& folder, const std::string& chartKey);

    std::vector<std::string> FilesAtPositionOf(size_t index) const;

    size_t GetSize() const { return m_items.size(); }
    const PhotoMetaDataDef& operator[](size_t i) const { return m_items[i]; }
    const std::vector<PhotoMetaDataDef>& Items() const { return m_items; }

private:
    std::vector<PhotoMetaDataDef> m_items;
};
