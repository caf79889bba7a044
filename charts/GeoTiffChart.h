#pragma once
// One open raster chart: the image of a GeoTIFF chart file ("GTX") in memory, the chart's own
// header (number, titles, dates, datum flag, scale, code), its geo-reference (tie points, pixel
// scale, the reference points that outline the charted area) and the view state through which
// the chart view turns window points into positions and back.
//
// Members keep the order and meaning of the chart object that the chart catalogue and the
// chart-properties dialog read directly; they are public for that reason.

#include "charts/ChartDib.h"
#include "charts/GeoTiffHandle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/WindowPoint.h"
#include "geodesy/Ostn15.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct tiff TIFF;
class CChartCatalogue;

// A pixel with its position; also the vertex of the catalogue's chart outlines.
struct GeoPixPtDef {
    int32_t pixelX = 0;     // image column
    int32_t pixelY = 0;     // image row, 0 at the top
    double longitude = 0;   // radians, east positive
    double latitude = 0;    // radians, north positive
};

// Outcomes of chart operations, kept in the chart's status member.
enum ChartStatus : int {
    kChartSuccess = 1,
    kChartNothingDone = 0,         // empty path; a failed conversion
    kChartImageFailure = -1,       // the image cannot be read, or the file is not a usable chart
    kChartNullArgument = -3,
    kChartNoMemoryDc = -10,
    kChartNotInCatalogue = -109,
    kChartNoColourTable = -121,
    kChartTiffNotOpened = -130,
};

struct ChartRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class CGeoTiffChart {
public:
    CGeoTiffChart();
    virtual ~CGeoTiffChart();
    CGeoTiffChart(const CGeoTiffChart&) = delete;
    CGeoTiffChart& operator=(const CGeoTiffChart&) = delete;

    // Opens a chart file; 1 on success, else one of the status codes (also left in m_status).
    // An open chart is closed first. A file whose image is not one the program draws, that
    // cannot be read whole, that has no GeoTIFF key directory or whose pixels cannot be placed
    // on the earth is refused (-1).
    int Open(const std::string& path);
    // Closes the handles and frees the image and the arrays; the header texts and the path
    // stay until the next open.
    void CloseGTIFF();
    // Reads header, tie points, reference points, pixel scale and keys 40963, 40964, 40970 and
    // 40971; returns the geo-referenced flag (false at once without a GeoTIFF handle).
    bool ReadGeoReference();
    // The trimmed header field at `offset` of `width` characters; cut at the header's end,
    // empty past it or when there is no GeoTIFF handle or header key.
    std::string GetHeaderText(int offset, int width) const;
    // Keys 40961 and 40962 into `points`; false (and `points` emptied) when absent, with 2
    // points or fewer, short, holding a pixel that is no int or a position that is no number,
    // or whose first two points both lie at 0, 0.
    bool ReadReferencePoints(std::vector<GeoPixPtDef>& points) const;

    // The chart's pixel-to-position conversions (degrees, in place), 1 or 0; 0 when closed.
    int ImageToGeographic(double& x, double& y) const;
    int GeographicToImage(double& x, double& y) const;

    bool IsOpen() const { return m_open != 0; }
    const ChartDib* Image() const { return m_image.get(); }
    const GeoTiffHandle* GeoTiff() const { return m_geoTiff.get(); }

    // --- Header and identity.
    std::string m_chartNumber;
    std::string m_displayNumber;
    std::string m_panelSuffix;
    std::string m_title;
    std::string m_secondTitle;
    std::string m_firstDate;
    std::string m_secondDate;
    std::string m_thirdDate;
    std::string m_code;
    std::string m_value40970;
    std::string m_value40971;
    int m_datumFlag = 0;
    int m_oneDigit = 1;
    int m_scale = 0;
    // Serves the charts on the British National Grid; its grids are read once per process.
    COSTN15 m_ostn15;

    // --- Geo-reference.
    std::vector<double> m_tiePoints;
    std::vector<GeoPixPtDef> m_referencePoints;
    double m_pixelScaleX = 0;
    double m_pixelScaleY = 0;
    double m_value40963 = 0;
    double m_value40964 = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    uint8_t m_open = 0;
    std::uint64_t m_openSerial = 0;  // each open's own, for ViewStamp
    uint8_t m_reRender = 1;
    int m_status = kChartSuccess;
    uint8_t m_geoReferenced = 0;

    // --- View state (zoom and scrolling keep it; an open resets it to 1:1 at the origin).
    int m_zoomLevel = 9;  // 0-18, 9 is 1:1
    int m_zoomedWidth = 0;
    int m_zoomedHeight = 0;
    int m_requestedScrollX = 0;
    int m_requestedScrollY = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    ChartRect m_viewRect;
    int m_halfViewWidth = 0;
    int m_halfViewHeight = 0;
    int m_zoomStep = 1;

    // --- Image and palette.
    std::unique_ptr<ChartDib> m_image;
    int m_paletteMode = 0;                        // 0 day, 1 dusk, 2 night
    std::array<uint32_t, 256> m_savedColours{};   // the image's own colours (QRgb)

    // --- Handles and file.
    TIFF* m_tiff = nullptr;
    std::unique_ptr<GeoTiffHandle> m_geoTiff;
    std::string m_filePath;

    // --- Display-mode colours (ChartPalette.cpp). The image's colour table is what the renderer
    // draws with; the saved table keeps the chart's own colours so that every mode is made from
    // them and night back to day restores them exactly.

    // Sets the palette mode (0 day, 1 dusk, 2 night); when it changes and a chart is open the
    // colours are rewritten and the chart is rendered again.
    void SetPaletteMode(int mode);
    int GetPaletteMode() const { return m_paletteMode; }
    // Copies the image's colour table aside (Open does): 1, -1 without an image, -121 for an
    // image without a colour table.
    [[nodiscard]] int SaveColourTable();
    // Writes the colours of the palette mode into the image from the saved table: every entry of
    // the table, including pure primaries at its end that the used count leaves out, so that no
    // colour stays bright at night. 1, or -1 without an image.
    int ApplyPaletteMode();
    // Rebuilds the palette from the image's colour table: 1; 0 for no image or no colour table.
    int CreateChartPalette();
    const std::vector<uint32_t>* GetPalette() const { return &m_palette; }

    // --- Printing (the drawing itself is the renderer's; these record where the chart went).
    void SetPrinting(bool flag) { m_printing = flag ? 1 : 0; }
    bool IsPrinting() const { return m_printing != 0; }
    void SetPrintRelative(int relative) { m_printRelative = relative; }
    const ChartRect* GetPrintRect() const { return &m_printPageRect; }
    // Printer pixels per screen pixel across and down, as the last print recorded (the print
    // scale the families size their symbols and labels by).
    double GetPrintScaleX() const { return m_printScaleToScreenX; }
    double GetPrintScaleY() const { return m_printScaleToScreenY; }
    // A window point as the printed page shows it (the print mapping of GeoToScreen): with
    // print relative 1 the point is first taken to the zoomed image's top-left corner.
    void MapPointToPrint(int& x, int& y) const;

    std::vector<uint32_t> m_palette;   // the image's current colours (QRgb), one per entry
    uint8_t m_printing = 0;
    int m_printRelative = 1;
    int m_printOffsetX = 0, m_printOffsetY = 0;
    ChartRect m_printSourceRect;       // image pixels
    ChartRect m_printPageRect;         // device pixels
    double m_printScaleX = 0, m_printScaleY = 0;        // device pixels per image pixel
    double m_printScaleToScreenX = 0, m_printScaleToScreenY = 0;  // printer pixels per screen pixel

    // --- Zoom, scrolling and conversion between window points and positions (ChartZoom.cpp).
    // Positions are two doubles in radians, longitude first; window points are in the view's
    // client coordinates. Every operation sets m_status: 1 at the start, 0 on a failure.

    // Window point of a position; with `check` 1 a position outside the reference polygon is
    // refused with the point (-1, -1). 1 on success, 0 when no chart is open or the position
    // cannot be converted.
    int GeoToScreen(const double* position, POINT* point, int check);
    // Position of a window point; 0 with both values DBL_MAX when the conversion fails.
    int ScreenToGeo(const POINT* point, double* position);
    // Image pixel under a window point (by the half view sizes of the last render, as the drawing
    // and GeoToScreen); with `inView` the point must lie in the view rectangle.
    bool ScreenToImage(const POINT& point, POINT& image, bool inView) const;
    // Asks for the position at the centre of the view: -3 null, 0 failure or no chart, else 1.
    int CentreOn(const double* position);
    // Position at the centre of the view; 0 with both values DBL_MAX on failure.
    int GetCentrePosition(double* position);
    // -3 for a null argument, 0 with both values 2147483647 when no chart is open, else 1.
    int GetScrollPosition(POINT* point);
    int GetRequestedScrollPosition(POINT* point);
    // Sets the requested scroll position; -3 for a null argument, else 1.
    int SetScrollPosition(const POINT* point);
    // `toZoomed` 1: image pixels to zoomed pixels; otherwise back. Nothing when no chart is open.
    void ConvertZoom(POINT* point, int toZoomed) const;
    int GetZoomLevel() const { return m_zoomLevel; }
    // Changes the level (0-18) keeping the image point at the requested centre; the level now set.
    int SetZoomLevel(int level);
    // The window's client rectangle; when zoomed in, its size is rounded up to whole steps.
    void SetViewRect(const ChartRect& rect);
    void SetRerender(bool flag) { m_reRender = flag ? 1 : 0; }
    // What a render does first: turns the requested scroll position into the scroll position
    // (aligned to the zoom step and kept on the image) and fixes the half view sizes.
    void FixScrollPosition();
    // Moves the requested scroll position 32 zoomed pixels: 1 W, 2 N, 3 E, 4 S, 5 NW, 6 NE,
    // 7 SW, 8 SE. CanScroll: whether that step would move the scroll position.
    void ScrollStep(int direction);
    bool CanScroll(int direction) const;
    // Image edges in view: 1 left, 2 top, 4 right, 8 bottom.
    int GetEdgeFlags() const;
    // Point-in-polygon against the reference points; false with two points or fewer.
    bool IsInsideChart(const double* position) const;
    // True when the point lies inside the square of `size` pixels centred on the position.
    bool IsNearPosition(const POINT& point, const double* position, int size);
    // The pieces of the segment p1-p2 inside the reference polygon, in order from p1 (each a
    // pair of positions, x longitude, y latitude); always 1.
    int ClipLineToChart(const double* p1, const double* p2, std::vector<SegmentPart>& pieces, int& count);
    // A value that stays the same only while GeoToScreen, ClipLineToChart and IsInsideChart
    // give the same results: the chart opened (each open its own), its outline and grid, the
    // view's zoom, scrolling and size. What is worked out from them may be kept while it holds.
    // 0 when none can be given (no chart open, printing).
    std::uint64_t ViewStamp() const;
    // Vertical window pixels per metre of latitude at the position; 0 when it is not on the chart.
    double GetPixelsPerMetre(const double* position);
    // The catalogue chart beyond the edge (0 N, 2 E, 4 S, 6 W) closest in scale to this one;
    // never this chart. False, with `number` empty, when there is none.
    bool FindAdjoiningChart(int direction, std::string& number, int& scale, const CChartCatalogue& catalogue) const;

    // --- The header and outline alone, for the catalogue (ChartSummary.cpp).
    // Reads a chart file's header, reference points (the image corners when it has none) and
    // image size without reading its image, then lets the file go: the chart is not open
    // afterwards. 1 on success, else a status code as Open gives (also in m_status).
    int ReadSummary(const std::string& path);

private:
    int Refuse(int status);
    int ReadScrollPoint(POINT* point, int x, int y);  // the scroll-position reads
    void AppendImageCorners();
    std::string m_header;  // key 40960 as read
};
