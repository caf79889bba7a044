#include "charts/GeoTiffChart.h"
#include "charts/ChartImageFiles.h"

#include "charts/ChartFileFormat.h"
#include "charts/ChartNames.h"
#include "charts/GeoKeyReader.h"
#include "charts/PixelCoordinates.h"
#include "foundation/DateTimeText.h"
#include "foundation/DisplayMode.h"

#include <tiffio.h>
#include <xtiffio.h>

#include <atomic>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

constexpr double kDegToRad = 0.017453292519943;
constexpr double kNoPosition = DBL_MAX;

std::string Trim(const std::string& text)
{
    const char* space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The decimal value of a text as the C library's atoi reads it (sign, digits, anything after
// ignored); 0 when it holds no number.
int DecimalValue(const std::string& text)
{
    const std::string t = Trim(text);
    const char* begin = t.data();
    const char* end = begin + t.size();
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() ? value : 0;
}

// "%.0lf" of a value, in the "C" locale whatever the user's.
std::string FormatWhole(double value)
{
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool IsPosition(double v) { return std::isfinite(v) && v != kNoPosition; }

}  // namespace

CGeoTiffChart::CGeoTiffChart() = default;

CGeoTiffChart::~CGeoTiffChart()
{
    CloseGTIFF();
}

int CGeoTiffChart::Refuse(int status)
{
    m_status = status;
    CloseGTIFF();
    return status;
}

int CGeoTiffChart::Open(const std::string& path)
{
    m_filePath = path;
    m_status = kChartNothingDone;
    if (m_open || m_tiff) CloseGTIFF();
    static std::atomic<std::uint64_t> opens{0};
    m_openSerial = ++opens;

    const std::string key = MakeChartSetKey(path);
    if (key.empty()) return Refuse(kChartNothingDone);
    m_chartNumber = key;

    m_tiff = OpenTiffWithin(path, kMaxChartImageBytes, kChartImage);
    if (!m_tiff) return Refuse(kChartTiffNotOpened);

    m_image = ReadTiffToDib(m_tiff);
    if (!m_image) return Refuse(kChartImageFailure);
    m_imageWidth = m_image->width;
    m_imageHeight = m_image->height;

    // The image's own colours, from which every display mode's palette is made; a chart
    // opened at night opens dimmed.
    const int colourResult = SaveColourTable();
    if (colourResult == kChartSuccess && m_paletteMode != kDisplayModeDay) ApplyPaletteMode();

    m_geoTiff = GeoTiffHandle::Create(m_tiff);
    if (!m_geoTiff) {
        // Without a key directory nothing can be placed: never a chart reported open that is
        // not, palette images included.
        return Refuse(colourResult != kChartSuccess ? colourResult : kChartImageFailure);
    }

    m_requestedScrollX = m_requestedScrollY = 0;
    m_scrollX = m_scrollY = 0;
    m_zoomLevel = 9;
    m_zoomedWidth = m_imageWidth;
    m_zoomedHeight = m_imageHeight;
    // Nothing of the previous chart may pass for this one's.
    m_pixelScaleX = m_pixelScaleY = 0;
    m_value40963 = m_value40964 = 0;
    m_geoReferenced = 0;
    ReadGeoReference();

    // A chart whose pixels cannot be put on the earth and back (no raster-to-model tags, tie
    // points that span nothing, a singular transformation) would show a chart on which no
    // position can be drawn; it is refused rather than shown.
    double x = m_imageWidth / 2.0, y = m_imageHeight / 2.0;
    if (!ImageToGeographic(x, y) || !GeographicToImage(x, y))
        return Refuse(kChartImageFailure);

    m_open = 1;
    m_reRender = 1;  // a new image: the next draw renders it
    m_status = kChartSuccess;
    if (m_referencePoints.empty()) AppendImageCorners();
    return kChartSuccess;
}

void CGeoTiffChart::AppendImageCorners()
{
    const int corners[4][2] = {{0, m_imageHeight}, {0, 0}, {m_imageWidth, 0}, {m_imageWidth, m_imageHeight}};
    for (const auto& corner : corners) {
        GeoPixPtDef point;
        point.pixelX = corner[0];
        point.pixelY = corner[1];
        double x = corner[0], y = corner[1];
        if (ImageToGeographic(x, y)) {
            point.longitude = x * kDegToRad;
            point.latitude = y * kDegToRad;
            m_status = kChartSuccess;
        } else {
            point.longitude = point.latitude = kNoPosition;
            m_status = kChartNothingDone;
        }
        m_referencePoints.push_back(point);
    }
}

void CGeoTiffChart::CloseGTIFF()
{
    m_geoTiff.reset();
    if (m_tiff) XTIFFClose(m_tiff);
    m_tiff = nullptr;
    m_open = 0;
    m_image.reset();
    // The colours belong to the image: a chart without a colour table opened next must not
    // report the previous chart's.
    m_palette.clear();
    m_savedColours.fill(0);
    m_header.clear();
    m_referencePoints.clear();
    m_tiePoints.clear();
}

std::string CGeoTiffChart::GetHeaderText(int offset, int width) const
{
    if (!m_geoTiff || offset < 0 || width <= 0 || static_cast<size_t>(offset) >= m_header.size()) return {};
    return Trim(m_header.substr(static_cast<size_t>(offset), static_cast<size_t>(width)));
}

bool CGeoTiffChart::ReadReferencePoints(std::vector<GeoPixPtDef>& points) const
{
    points.clear();
    if (!m_geoTiff) return false;
    GTIF* keys = m_geoTiff->Keys();
    const auto count = chartfile::ReadShortKey(keys, chartfile::kReferencePointCountKey);
    if (!count || *count <= 2) return false;
    const int n = *count;
    const auto values = chartfile::ReadDoubleKey(keys, chartfile::kReferencePointsKey, 4 * n);
    if (!values) return false;  // a key shorter than its count says is a failed read

    points.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double* v = values->data() + 4 * i;
        GeoPixPtDef& p = points[static_cast<size_t>(i)];
        if (!PixelToInt(v[0], p.pixelX) || !PixelToInt(v[1], p.pixelY) || !IsPosition(v[2]) || !IsPosition(v[3])) {
            points.clear();
            return false;
        }
        p.longitude = v[2];
        p.latitude = v[3];
    }
    if (points[0].longitude == 0 && points[0].latitude == 0 && points[1].longitude == 0 && points[1].latitude == 0) {
        points.clear();
        return false;
    }
    return true;
}

bool CGeoTiffChart::ReadGeoReference()
{
    if (!m_geoTiff) return false;
    GTIF* keys = m_geoTiff->Keys();
    m_header = chartfile::ReadAsciiKey(keys, chartfile::kHeaderKey).value_or(std::string());

    using namespace chartfile;
    auto field = [this](HeaderField f) { return GetHeaderText(f.offset, f.width); };
    m_chartNumber = field(kNumberField);
    m_title = field(kTitleField);
    m_secondTitle = field(kSecondTitleField);
    m_firstDate = FormatCompactDate(field(kFirstDateField));
    m_secondDate = FormatCompactDate(field(kSecondDateField));
    m_thirdDate = FormatCompactDate(field(kThirdDateField));
    m_datumFlag = DecimalValue(field(kDatumFlagField));
    const std::string oneDigit = field(kOneDigitField);
    m_oneDigit = oneDigit.empty() ? 1 : DecimalValue(oneDigit);
    m_scale = DecimalValue(field(kScaleField));
    m_code = field(kCodeField);
    m_displayNumber = SplitChartName(m_code.empty() ? '\0' : m_code[0], m_chartNumber, m_panelSuffix);

    const RasterModel& raster = m_geoTiff->Georeference().raster;
    if (!raster.tiePoints.empty()) {
        m_tiePoints = raster.tiePoints;
        m_geoReferenced = 1;
    }

    std::vector<GeoPixPtDef> points;
    if (ReadReferencePoints(points)) {
        m_referencePoints = std::move(points);
        if (!m_referencePoints.empty()) m_geoReferenced = 1;
    }

    if (raster.pixelScale.size() >= 2) {
        m_pixelScaleX = raster.pixelScale[0];
        m_pixelScaleY = raster.pixelScale[1];
        m_geoReferenced = 1;
    }

    const auto lon = ReadDoubleKey(keys, kLongitudeKey, 1);
    const auto lat = ReadDoubleKey(keys, kLatitudeKey, 1);
    if (lon && lat) {
        m_value40963 = (*lon)[0];
        m_value40964 = (*lat)[0];
        m_geoReferenced = 1;
    }

    // A missing 40971 repeats 40970; both missing give "0" twice.
    double value = 0;
    if (const auto v = ReadDoubleKey(keys, kValue40970Key, 1)) value = (*v)[0];
    m_value40970 = FormatWhole(value);
    if (const auto v = ReadDoubleKey(keys, kValue40971Key, 1)) value = (*v)[0];
    m_value40971 = FormatWhole(value);

    return m_geoReferenced != 0;
}

int CGeoTiffChart::ImageToGeographic(double& x, double& y) const
{
    if (!m_geoTiff) return 0;
    return ::ImageToGeographic(m_geoTiff->Georeference(), x, y, &m_ostn15);
}

int CGeoTiffChart::GeographicToImage(double& x, double& y) const
{
    if (!m_geoTiff) return 0;
    return ::GeographicToImage(m_geoTiff->Georeference(), x, y, &m_ostn15);
}
