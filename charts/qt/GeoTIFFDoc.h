#pragma once
// The document of a chart window: the open chart, opened by number through the catalogue or
// from a file, with the renderer that draws it and forwarders of the chart's header and
// conversions for the rest of the program.

#include "charts/GeoTiffChart.h"
#include "charts/NoticeList.h"
#include "charts/PictureLists.h"
#include "charts/qt/ChartRenderer.h"

#include <string>

class CChartCatalogue;

class CGeoTIFFDoc {
public:
    CGeoTIFFDoc();
    virtual ~CGeoTIFFDoc();
    CGeoTIFFDoc(const CGeoTIFFDoc&) = delete;
    CGeoTIFFDoc& operator=(const CGeoTIFFDoc&) = delete;

    // Opens the catalogue chart of that number: 1 opened, or already open (the number compared
    // case-sensitively; the file is not read again); -109 without a catalogue or when the number
    // is not in it; else the result of the chart's Open. `scratch` is not used. The program's
    // document adds what follows an opened chart (caption, scroll bars, second monitor).
    virtual int OpenChart(const std::string& number, int scratch = 0);
    // Closes the chart and opens the file under the wait cursor; on 1 the path is kept.
    int OpenChartFile(const std::string& path);
    // The document's own open: keeps the path and its title, and opens the chart file while the
    // open-on-open-document flag is set (a failed chart open leaves an open document without a
    // chart), then posts a resize of its own size to the main window so that it lays itself out
    // again. True unless the path is empty.
    virtual bool OnOpenDocument(const std::string& path);
    virtual void DeleteContents();
    // 1 while the window keeps the vessel in view by itself (the program's document says so):
    // the chart is then neither scrolled by hand nor given scroll bars.
    virtual int IsVesselFixed() const { return 0; }

    // Fills the notice list with the open chart's notices to mariners (from the notice index) or,
    // for charts whose code begins with "I", its notes (from the notes shape files). What could
    // not be read is told to the user in one message; the rest is listed and drawn.
    void LoadChartNotices();
    CNtmList* GetNotices() { return &m_notices; }
    // Fills the photograph and plan lists with the pictures that belong to the open chart (from
    // the "Photographs" and "Plans" folders); both are emptied when no chart is open.
    void LoadChartPictures();
    CPhotoList* GetPhotographs() { return &m_photos; }
    CPlanList* GetPlans() { return &m_plans; }

    bool IsChartOpen() const { return m_chart.IsOpen(); }
    std::string GetChartNumber() const { return m_chart.m_chartNumber; }
    std::string GetChartLabel() const { return m_chart.m_displayNumber; }
    std::string GetChartSuffix() const { return m_chart.m_panelSuffix; }
    std::string GetChartTitle() const { return m_chart.m_title; }
    std::string GetChartCode() const { return m_chart.m_code; }
    std::string GetThirdDate() const { return m_chart.m_thirdDate; }
    int GetChartScale() const { return m_chart.m_scale; }
    int GetDatumFlag() const { return m_chart.m_datumFlag; }
    ChartRect* GetViewRect() { return &m_chart.m_viewRect; }
    const std::vector<uint32_t>* GetPalette() const { return m_chart.GetPalette(); }

    int ScreenToGeo(const POINT* point, double* position) { return m_chart.ScreenToGeo(point, position); }
    int GeoToScreen(const double* position, POINT* point, int check) { return m_chart.GeoToScreen(position, point, check); }
    int GetScrollPosition(POINT* point) { return m_chart.GetScrollPosition(point); }
    int SetScrollPosition(const POINT* point) { return m_chart.SetScrollPosition(point); }
    int GetCentrePosition(double* position) { return m_chart.GetCentrePosition(position); }
    int CentreOn(const double* position) { return m_chart.CentreOn(position); }
    int GetZoomLevel() const { return m_chart.GetZoomLevel(); }
    int SetZoomLevel(int level) { return m_chart.SetZoomLevel(level); }
    bool IsInsideChart(const double* position) const { return m_chart.IsInsideChart(position); }
    void SetPaletteMode(int mode) { m_chart.SetPaletteMode(mode); }

    CGeoTiffChart m_chart;
    CChartRenderer m_renderer;
    CNtmList m_notices;
    CPhotoList m_photos;
    CPlanList m_plans;
    // The chart's temporary notices are drawn (the NtMs menu's switch); off for a new document.
    bool m_showTemporaryNotices = false;
    uint8_t m_openOnOpenDocument = 1;
    CChartCatalogue* m_catalogue = nullptr;
    std::string m_documentPath;
    std::string m_documentTitle;
    std::string m_chartPath;
    std::string m_basePath;
    std::string m_chartFilePath;
};
