// The chart's colours in the day, dusk and night display modes.

#include "charts/ChartZoom.h"
#include "charts/GeoTiffChart.h"
#include "foundation/DisplayMode.h"

namespace {

// Number of entries of the image's colour table that are drawn with. The header's used count
// leaves out trailing entries with a zero channel (pure red, green, blue, ...); pixels may still
// use them, so every entry of an 8-bit image's table is kept and dimmed.
int DrawnColourCount(const ChartDib& image)
{
    return image.bitCount == 8 ? static_cast<int>(image.colours.size()) : 0;
}

}  // namespace

int CGeoTiffChart::SaveColourTable()
{
    if (!m_image) {
        m_status = kChartImageFailure;
        return kChartImageFailure;
    }
    m_savedColours.fill(0);
    const int n = DrawnColourCount(*m_image);
    if (n == 0) {
        m_status = kChartNoColourTable;
        return kChartNoColourTable;
    }
    for (int i = 0; i < n; ++i) m_savedColours[i] = m_image->colours[i];
    // The header's used count: up to the last entry whose three channels are all non-zero.
    for (int i = n - 1; i >= 0; --i) {
        const uint32_t c = m_savedColours[i];
        if ((c & 0xFF0000u) && (c & 0xFF00u) && (c & 0xFFu)) {
            m_image->coloursUsed = i + 1;
            break;
        }
    }
    return CreateChartPalette();
}

int CGeoTiffChart::ApplyPaletteMode()
{
    if (!m_image) {
        m_status = kChartImageFailure;
        return kChartImageFailure;
    }
    const int n = DrawnColourCount(*m_image);
    const double factor = DisplayModeFactorOf(m_paletteMode);
    for (int i = 0; i < n; ++i) {
        const uint32_t saved = m_savedColours[i];
        if (m_paletteMode == kDisplayModeDay) {
            m_image->colours[i] = saved;
            continue;
        }
        const uint32_t r = ScaleColourChannel((saved >> 16) & 0xFF, factor);
        const uint32_t g = ScaleColourChannel((saved >> 8) & 0xFF, factor);
        const uint32_t b = ScaleColourChannel(saved & 0xFF, factor);
        m_image->colours[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    return CreateChartPalette();
}

int CGeoTiffChart::CreateChartPalette()
{
    m_status = kChartNothingDone;
    if (!m_image) return 0;
    const int n = DrawnColourCount(*m_image);
    if (n == 0) return 0;
    m_palette.assign(m_image->colours.begin(), m_image->colours.begin() + n);
    m_status = kChartSuccess;
    return kChartSuccess;
}

void CGeoTiffChart::SetPaletteMode(int mode)
{
    if (mode < kDisplayModeDay || mode > kDisplayModeNight || mode == m_paletteMode) return;
    m_paletteMode = mode;
    if (m_open) {
        ApplyPaletteMode();
        m_reRender = 1;
    }
}
void CGeoTiffChart::MapPointToPrint(int& x, int& y) const
{
    const auto& table = ChartZoomTable();
    const double ratio = static_cast<double>(table[kUnitZoomLevel]) / table[m_zoomLevel];
    double px = x, py = y;
    if (m_printRelative == 1) {
        px += m_scrollX - m_halfViewWidth;
        py += m_scrollY - m_halfViewHeight;
    }
    x = SaturateToInt(static_cast<int64_t>(px * m_printScaleX * ratio)) + m_printOffsetX;
    y = SaturateToInt(static_cast<int64_t>(py * m_printScaleY * ratio)) + m_printOffsetY;
}
