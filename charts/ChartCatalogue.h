#pragma once
// The catalogue of installed raster charts: one entry per chart file with its header fields,
// file path and outline. The main frame owns the single catalogue; the catalogue loader fills
// it at start-up, and the charts are then found by position, number and scale, drawn as
// outlines on the chart view, offered in the chart lists, and written out as the folio
// catalogue "Folio.CAT". The number of the chart last opened survives a restart in the
// settings file "Last Chart Number".

#include "charts/GeoTiffChart.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One installed chart. Owned by the catalogue.
class CCatalogueEntry {
public:
    // False when the outline has two points or fewer; else point-in-polygon of the position
    // (radians, longitude first) against the outline.
    bool Contains(const double* position) const;

    std::string m_number;
    std::string m_secondText;   // the display number of the chart
    std::string m_thirdText;    // its panel suffix
    std::string m_title;
    std::string m_secondTitle;
    std::string m_firstDate;    // display forms ("15 Mar 2024"; "n/a" when the file had none)
    std::string m_secondDate;
    std::string m_thirdDate;
    int32_t m_datumFlag = 0;    // 1: WGS 84
    int32_t m_oneDigit = 1;
    int32_t m_scale = 0;        // n of the scale 1:n
    std::string m_code;         // six characters
    std::string m_filePath;
    std::vector<GeoPixPtDef> m_outline;  // polygon order; longitude and latitude are used

    // Bounding box of the outline, kept by SetOutline so that a search by position over
    // thousands of charts tests few polygons.
    void SetOutline(std::vector<GeoPixPtDef> outline);

private:
    double minLon_ = 0, maxLon_ = -1, minLat_ = 0, maxLat_ = -1;
};

// ASCII letters compared without regard to case, as chart numbers are.
bool ChartNumbersEqualIgnoringCase(std::string_view a, std::string_view b);

class CChartCatalogue {
public:
    // Empty; the last chart number is read from its settings file when there is one.
    CChartCatalogue();
    ~CChartCatalogue();
    CChartCatalogue(const CChartCatalogue&) = delete;
    CChartCatalogue& operator=(const CChartCatalogue&) = delete;

    // --- The entries, in catalogue order.
    int GetSize() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    CCatalogueEntry* GetAt(int index) const { return m_entries.at(static_cast<size_t>(index)).get(); }
    // Appends an entry, which the catalogue owns from then on.
    void Add(std::unique_ptr<CCatalogueEntry> entry);
    // Deletes every entry and empties the chart names.
    void RemoveAll();

    // Empties `found`, then appends every entry whose outline contains the position, in
    // catalogue order; true when any was found.
    bool FindChartsAt(const double* position, std::vector<CCatalogueEntry*>& found) const;
    // Empties `found`; for each number in order, appends the first entry with exactly that
    // number (so a number given twice appears twice). True when any was found.
    bool FindChartsByName(const std::vector<std::string>& numbers, std::vector<CCatalogueEntry*>& found) const;
    // The code and the scale of the first entry with the number (case-sensitive); false, the
    // out value unchanged, when there is none.
    bool GetChartCode(std::string_view number, std::string& code) const;
    bool GetChartScale(std::string_view number, int& scale) const;
    // The number of the smallest-scale chart (largest scale number; the first on a tie), its
    // scale in `scale`; empty and 0 when the catalogue is empty.
    std::string GetSmallestScaleChart(int& scale) const;

    // Takes out the charts that are to go (numbers beginning "WC" in any case, or holding two
    // hyphens or more), rewrites "Folio.CAT" in the charts folder and deletes their files.
    // `confirm` is shown the numbers first; when it answers false nothing changes. Only files
    // that lie inside the charts folder and have the chart file extension are deleted: the
    // paths come from chart files and the index, and outside data must never choose what is
    // deleted elsewhere. Returns the number of entries taken out.
    using PurgeConfirmation = std::function<bool(const std::vector<std::string>& numbers)>;
    int PurgeCharts(const PurgeConfirmation& confirm);
    // The chart packs: the folders directly below the charts folder that hold the charts'
    // files, in catalogue order, each once. Charts lying directly in the charts folder (or
    // outside it) belong to no pack.
    std::vector<std::string> GetChartPacks() const;
    // Takes out the charts of a pack the same way PurgeCharts does (confirmed first, "Folio.CAT"
    // rewritten, only chart files inside the charts folder deleted). The number taken out.
    int RemoveChartPack(const std::string& pack, const PurgeConfirmation& confirm);
    // True for a number PurgeCharts takes out.
    static bool IsPurgedNumber(std::string_view number);

    // Stores the number and writes the settings file; only the member changes when the file
    // cannot be written.
    void SetLastChartNumber(const std::string& number);
    const std::string& GetLastChartNumber() const { return m_lastChartNumber; }

    // Writes "Folio.CAT" into `folder` (ending with '/'), or into the charts folder when it is
    // empty. Nothing when the catalogue is empty; false when the file cannot be written (an
    // earlier file then stays as it was).
    [[nodiscard]] bool WriteFolio(const std::string& folder = {}) const;
    // The bytes WriteFolio writes.
    std::string FolioBytes() const;

    std::string m_lastChartNumber;
    std::vector<std::string> m_chartNames;

private:
    // Takes out the entries `remove` chooses, after `confirm` agreed to their numbers.
    int RemoveCharts(const std::function<bool(const CCatalogueEntry&)>& remove, const PurgeConfirmation& confirm);

public:
    std::string m_folioName;
    int32_t m_folioNumber = 0;

private:
    std::vector<std::unique_ptr<CCatalogueEntry>> m_entries;
};

// The settings file and key of the last chart number, and the folio catalogue's file name.
inline constexpr const char* kLastChartNumberSettings = "Last Chart Number";
inline constexpr const char* kFolioCatalogueFile = "Folio.CAT";
