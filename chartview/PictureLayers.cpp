/*
 * Draws the symbols of a chart's photographs and plans, finds the entry under a click and previews
 * its files. Both lists run through the same templates, which need only a position, a description
 * and a file path from an entry; the public functions supply the list, the kind and the label
 * prefix. A pick records an entry's index in its list, and the preview functions take such an
 * index to find all entries at that position. On painting, the layer handlers take the lists from
 * the view's document and the symbols from a cache filled on first use.
 */
#include "chartview/PictureLayers.h"

#include "charts/PictureLists.h"
#include "charts/qt/ChartRenderer.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/QuorlView.h"
#include "controls/BitmapResources.h"
#include "controls/DrawingHelpers.h"
#include "outside/image/ImagePreview.h"
#include "charts/ChartMapping.h"
#include "charts/qt/ChartMappingAdapter.h"

#include <QPainter>

#include <map>

namespace {

constexpr int kCell = 32;

// The picture of one cell above its mask (black where the symbol shows).
template <typename Draw>
QImage MakeCell(Draw draw)
{
    // Starting from a transparent picture lets the alpha value tell later which pixels the symbol
    // touched.
    QImage picture(kCell, kCell, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels of the picture are read.
        QPainter p(&picture);
        draw(p, QRect(0, 0, kCell, kCell));
    }
    QImage strip(kCell, 2 * kCell, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // A mask pixel is either on or off, so alpha 127 is dropped and 128 is kept and made
            // fully opaque. The mask pixel belonging to (5, 9) is at (5, 41).
            if (qAlpha(pixel) < 128) continue;
            strip.setPixel(x, y, pixel | 0xFF000000u);
            strip.setPixel(x, y + kCell, qRgb(0, 0, 0));
        }
    return strip;
}

template <typename Item>
int DrawSymbols(QPainter& painter, const std::vector<Item>& items, IChartMapping& chart, const QImage& strip)
{
    // This geometry is shared with code outside the function, so it is set before each run of
    // symbols: a cell of 32 by 32 with its middle at 16, 16. It is not put back afterwards.
    SymbolStripGeometry = {kCell, kCell, kCell / 2, kCell / 2, 1};
    int drawn = 0;
    for (const Item& item : items) {
        POINT at;
        if (!chart.GeoToScreen(tagXY{item.longitude, item.latitude}, at, true)) continue;
        DrawSymbolBitmap(painter, at.x, at.y, 0, strip);
        ++drawn;
    }
    return drawn;
}

// List order decides, not nearness: of two entries 12 and 2 pixels from the click, the one listed
// first is taken. At most one hit is added, behind those already in the vector.
template <typename Item>
void PickFirst(const PickQueryDef& query, const std::vector<Item>& items, int kind, const std::string& prefix,
               std::vector<tagSelectedChartObj>& hits)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Within 14 pixels on both axes.
        if (!query.InBox({items[i].longitude, items[i].latitude}, 28)) continue;
        hits.push_back({kind, static_cast<int>(i), -1, prefix + items[i].description});
        return;
    }
}

// Positions are compared exactly, without a tolerance, so entries a fraction of a pixel apart are
// not shown together. The clicked entry is met in the same loop and keeps its place in list order.
template <typename Item>
int PreviewAt(const std::vector<Item>& items, int index, QWidget* parent)
{
    // The range is tested before the index is used; with an empty list even index 0 returns here.
    if (index < 0 || index >= static_cast<int>(items.size())) return 0;
    const Item& clicked = items[static_cast<std::size_t>(index)];
    // Plans and photographs are TIFF files, which Qt may have no reader for.
    SetImagePreviewFallbackReader(ReadTiffPicture);
    int shown = 0;
    for (const Item& item : items) {
        if (item.longitude != clicked.longitude || item.latitude != clicked.latitude) continue;
        // A preview that returns false is left out of the count but does not stop the ones after
        // it.
        if (DoImagePreview(item.filePath, item.description, true, parent)) ++shown;
    }
    return shown;
}

// Each strip is loaded once per resource number and kept until the program ends. The drawn
// fallback is cached too, so a missing resource is not looked up at every paint. References into a
// std::map survive later insertions, so callers may hold on to the result.
const QImage& StripOf(int resource, QImage (*drawn)())
{
    static std::map<int, QImage> strips;
    auto it = strips.find(resource);
    if (it == strips.end()) {
        QImage found = LoadBitmapResourceImage(resource);
        it = strips.emplace(resource, found.isNull() ? drawn() : found).first;
    }
    return it->second;
}

// Gives null when the pass lacks a painter, chart or view, or the view has no document, so a
// handler needs just one test. The cast is unchecked: the pass must come from a CQuorlView, which
// enters itself as the view.
CGeoTIFFDoc* PaintingDocument(ChartLayerPass& pass)
{
    auto* view = static_cast<CQuorlView*>(pass.view);
    if (!pass.painter || !pass.chart || !view) return nullptr;
    return view->GetDocument();
}

}  // namespace

// The centre of a 32-pixel QRect is (15, 15), as QRect rounds down. The body therefore starts at x
// 4, y 9, and the small box above it runs from y 6 to 9, so the two join.
QImage DrawnPhotographSymbolStrip()
{
    return MakeCell([](QPainter& p, const QRect& cell) {
        // A camera: a dark body with a white lens.
        const QPoint c = cell.center();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(64, 64, 64));
        p.drawRect(c.x() - 11, c.y() - 6, 22, 14);
        p.drawRect(c.x() - 4, c.y() - 9, 8, 3);
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPoint(0, 1), 5, 5);
    });
}

// The frame runs from 5 to 25 on both axes, and the line from (5, 15) to (15, 5) cuts off its top
// left corner.
QImage DrawnPlanSymbolStrip()
{
    return MakeCell([](QPainter& p, const QRect& cell) {
        // A framed inset: a white sheet with a blue border and a corner mark.
        const QPoint c = cell.center();
        p.setPen(QPen(QColor(0, 0, 160), 2));
        p.setBrush(Qt::white);
        p.drawRect(c.x() - 10, c.y() - 10, 20, 20);
        p.drawLine(c.x() - 10, c.y(), c.x(), c.y() - 10);
    });
}

const QImage& PhotographSymbolStrip() { return StripOf(kPhotographSymbolResource, DrawnPhotographSymbolStrip); }
const QImage& PlanSymbolStrip() { return StripOf(kPlanSymbolResource, DrawnPlanSymbolStrip); }

int DrawPhotographs(QPainter& painter, const CPhotoList& photos, IChartMapping& chart, const QImage& strip)
{
    return DrawSymbols(painter, photos.Items(), chart, strip);
}

int DrawPlans(QPainter& painter, const CPlanList& plans, IChartMapping& chart, const QImage& strip)
{
    return DrawSymbols(painter, plans.Items(), chart, strip);
}

void PickPhotographs(const PickQueryDef& query, const CPhotoList& photos, std::vector<tagSelectedChartObj>& hits)
{
    PickFirst(query, photos.Items(), kPickPhotograph, "Photograph - ", hits);
}

void PickPlans(const PickQueryDef& query, const CPlanList& plans, std::vector<tagSelectedChartObj>& hits)
{
    PickFirst(query, plans.Items(), kPickPlan, "Plan - ", hits);
}

int PreviewPhotographsAt(const CPhotoList& photos, int index, QWidget* parent)
{
    return PreviewAt(photos.Items(), index, parent);
}

int PreviewPlansAt(const CPlanList& plans, int index, QWidget* parent)
{
    return PreviewAt(plans.Items(), index, parent);
}

// The handlers return 1 even when there is nothing to draw: the view's buffered paint swaps in the
// new picture only if the whole pass gives 1. They do not test the display options themselves; the
// view hands those over in the pass's switches.
void ConnectPictureLayers(CChartLayerTable& table)
{
    table.Connect(ChartLayer::Photographs, [](ChartLayerPass& pass) {
        CGeoTIFFDoc* document = PaintingDocument(pass);
        if (!document) return 1;
        // Wraps the pass's chart in the mapping interface the drawing functions take; it is needed
        // for this call only.
        CGeoTiffChartMapping mapping(*pass.chart);
        DrawPhotographs(*pass.painter, *document->GetPhotographs(), mapping, PhotographSymbolStrip());
        return 1;
    });
    table.Connect(ChartLayer::Plans, [](ChartLayerPass& pass) {
        CGeoTIFFDoc* document = PaintingDocument(pass);
        if (!document) return 1;
        CGeoTiffChartMapping mapping(*pass.chart);
        DrawPlans(*pass.painter, *document->GetPlans(), mapping, PlanSymbolStrip());
        return 1;
    });
}
