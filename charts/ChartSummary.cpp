// The header and outline of a chart file without its image: what the catalogue needs of each
// of thousands of charts at start-up.

#include "charts/ChartNames.h"
#include "charts/ChartImageFiles.h"
#include "charts/GeoTiffChart.h"

#include <tiffio.h>
#include <xtiffio.h>

int CGeoTiffChart::ReadSummary(const std::string& path)
{
    CloseGTIFF();  // also the outline of the previous summary, which no open clears
    m_filePath = path;
    m_chartNumber = MakeChartSetKey(path);
    if (m_chartNumber.empty()) return Refuse(kChartNothingDone);

    m_tiff = OpenTiffWithin(path, kMaxChartImageBytes, kChartImage);
    if (!m_tiff) return Refuse(kChartTiffNotOpened);
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &height) ||
        width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
        return Refuse(kChartImageFailure);
    m_imageWidth = static_cast<int>(width);
    m_imageHeight = static_cast<int>(height);

    m_geoTiff = GeoTiffHandle::Create(m_tiff);
    if (!m_geoTiff) return Refuse(kChartImageFailure);
    m_pixelScaleX = m_pixelScaleY = 0;
    m_value40963 = m_value40964 = 0;
    m_geoReferenced = 0;
    ReadGeoReference();

    // The same test as an open: a chart whose pixels cannot be put on the earth and back
    // would be listed but never shown.
    double x = m_imageWidth / 2.0, y = m_imageHeight / 2.0;
    if (!ImageToGeographic(x, y) || !GeographicToImage(x, y)) return Refuse(kChartImageFailure);
    if (m_referencePoints.empty()) AppendImageCorners();

    // The header and outline stay; the file is let go.
    m_geoTiff.reset();
    XTIFFClose(m_tiff);
    m_tiff = nullptr;
    m_status = kChartSuccess;
    return kChartSuccess;
}
