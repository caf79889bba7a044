// demochart: draws the demonstration chart of the western Solent and the Isle of Wight from a
// land mask of the GSHHG full-resolution shorelines (made by make-demo-chart.sh with GMT) and
// writes it as a chart file ("GTX") with its header and reference points.
//
//   demochart MASK.u8 COLUMNS ROWS WEST EAST SOUTH NORTH OUTPUT.GTX [CHART_NUMBER]
//
// CHART_NUMBER chooses the chart of DemoChartLandmarks.h (default the Solent chart).
//
// The mask is GMT's grid-line registered grid as unsigned bytes, top row first: node (c, r)
// lies at longitude WEST + c (EAST - WEST) / (COLUMNS - 1) and latitude NORTH - r (NORTH -
// SOUTH) / (ROWS - 1); 1 is land, 0 water.
//
// The chart is on the WGS 84 ellipsoidal Mercator (true scale at the equator), 8-bit palette,
// deflate-compressed: land, a coastline, three depth-like tints by distance from the shore, a
// five-minute graticule with a minute border, lights and names. The projection is computed
// here, not through the program's chart code, so that the program's reading of the file can be
// checked against it (the lights land on their pixels).

#include "charts/ChartFileFormat.h"
#include "charts/ChartFileWriter.h"
#include "tools/demo-chart/DemoChartLandmarks.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kA = 6378137.0;
constexpr double kF = 1 / 298.257223563;
const double kE = std::sqrt(kF * (2 - kF));
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;

double MercatorX(double lonDeg) { return kA * lonDeg * kRad; }
double MercatorY(double latDeg)
{
    const double phi = latDeg * kRad;
    const double es = kE * std::sin(phi);
    return kA * std::log(std::tan(kPi / 4 + phi / 2) * std::pow((1 - es) / (1 + es), kE / 2));
}
// Latitude of a Mercator northing, by the usual fixed-point iteration (converges to 1e-12 in a
// handful of rounds at these latitudes).
double MercatorLatitude(double y)
{
    const double t = std::exp(-y / kA);
    double phi = kPi / 2 - 2 * std::atan(t);
    for (int i = 0; i < 20; ++i) {
        const double es = kE * std::sin(phi);
        phi = kPi / 2 - 2 * std::atan(t * std::pow((1 - es) / (1 + es), kE / 2));
    }
    return phi / kRad;
}

// Colours of the chart, in palette order. The light colour is a pure primary last in the table
// on purpose: the night palette must dim it too.
struct PaletteEntry {
    const char* name;
    QRgb rgb;
};
constexpr PaletteEntry kPalette[] = {
    {"ink", qRgb(0, 0, 0)},            {"deep water", qRgb(255, 255, 255)},
    {"land", qRgb(245, 225, 160)},     {"shore band", qRgb(150, 200, 235)},
    {"near band", qRgb(185, 220, 243)}, {"offing band", qRgb(218, 236, 250)},
    {"coastline", qRgb(70, 60, 40)},   {"graticule", qRgb(120, 120, 150)},
    {"border light", qRgb(250, 250, 250)}, {"lake", qRgb(170, 210, 240)},
    {"light", qRgb(255, 0, 255)},
};
enum : uint8_t { kInk, kDeep, kLand, kShore, kNear, kOffing, kCoast, kGraticule, kBorderLight, kLake, kLight };

struct Mask {
    int columns = 0, rows = 0;
    double west = 0, east = 0, south = 0, north = 0;
    std::vector<uint8_t> cells;
    bool LandAt(double lon, double lat) const
    {
        const int c = static_cast<int>(std::lround((lon - west) / (east - west) * (columns - 1)));
        const int r = static_cast<int>(std::lround((north - lat) / (north - south) * (rows - 1)));
        if (c < 0 || r < 0 || c >= columns || r >= rows) return false;
        return cells[static_cast<size_t>(r) * columns + c] != 0;
    }
};

// Distance in pixels from every water pixel to the nearest land pixel (two-pass 3-4 chamfer,
// divided by 3: within a few per cent of the Euclidean distance, plenty for tint bands).
std::vector<int> DistanceToLand(const std::vector<uint8_t>& land, int w, int h)
{
    const int far = 1 << 28;
    std::vector<int> d(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < d.size(); ++i) d[i] = land[i] ? 0 : far;
    auto at = [&](int x, int y) -> int& { return d[static_cast<size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int v = at(x, y);
            if (x > 0) v = std::min(v, at(x - 1, y) + 3);
            if (y > 0) {
                v = std::min(v, at(x, y - 1) + 3);
                if (x > 0) v = std::min(v, at(x - 1, y - 1) + 4);
                if (x + 1 < w) v = std::min(v, at(x + 1, y - 1) + 4);
            }
            at(x, y) = v;
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int v = at(x, y);
            if (x + 1 < w) v = std::min(v, at(x + 1, y) + 3);
            if (y + 1 < h) {
                v = std::min(v, at(x, y + 1) + 3);
                if (x + 1 < w) v = std::min(v, at(x + 1, y + 1) + 4);
                if (x > 0) v = std::min(v, at(x - 1, y + 1) + 4);
            }
            at(x, y) = v;
        }
    for (auto& v : d) v /= 3;
    return d;
}

QString MinutesText(double degrees, bool latitude)
{
    const char hemisphere = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
    const double a = std::fabs(degrees);
    int whole = static_cast<int>(a);
    int minutes = static_cast<int>(std::lround((a - whole) * 60));
    if (minutes == 60) { ++whole; minutes = 0; }
    return QString::asprintf(latitude ? "%02d\xC2\xB0%02d'%c" : "%03d\xC2\xB0%02d'%c", whole, minutes, hemisphere);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 9 && argc != 10) {
        std::fprintf(stderr, "usage: demochart MASK.u8 COLUMNS ROWS WEST EAST SOUTH NORTH OUTPUT.GTX [CHART_NUMBER]\n");
        return 2;
    }
    const DemoChartDescription* chart = &kDemoCharts[0];
    if (argc == 10) {
        chart = nullptr;
        for (const DemoChartDescription& candidate : kDemoCharts)
            if (std::string(candidate.number) == argv[9]) chart = &candidate;
        if (!chart) {
            std::fprintf(stderr, "demochart: no demonstration chart %s\n", argv[9]);
            return 2;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    Mask mask;
    mask.columns = std::atoi(argv[2]);
    mask.rows = std::atoi(argv[3]);
    mask.west = std::atof(argv[4]);
    mask.east = std::atof(argv[5]);
    mask.south = std::atof(argv[6]);
    mask.north = std::atof(argv[7]);
    std::ifstream in(argv[1], std::ios::binary);
    mask.cells.assign(std::istreambuf_iterator<char>(in), {});
    if (mask.cells.size() != static_cast<size_t>(mask.columns) * mask.rows) {
        std::fprintf(stderr, "demochart: the mask holds %zu bytes, not %d x %d\n", mask.cells.size(), mask.columns, mask.rows);
        return 1;
    }

    // The chart covers the mask less a small margin, at 40 m of Mercator easting a pixel (about
    // 25 m on the ground at this latitude): roughly 1:75,000 on a 96-dpi screen.
    const DemoChartFrame& f = *chart->frame;
    const double x0 = MercatorX(f.west), y0 = MercatorY(f.north);
    const int width = static_cast<int>(std::lround((MercatorX(f.east) - x0) / f.pixelSize));
    const int height = static_cast<int>(std::lround((y0 - MercatorY(f.south)) / f.pixelSize));
    auto lonOfColumn = [&](double c) { return (x0 + c * f.pixelSize) / kA / kRad; };
    auto latOfRow = [&](double r) { return MercatorLatitude(y0 - r * f.pixelSize); };
    auto column = [&](double lon) { return (MercatorX(lon) - x0) / f.pixelSize; };
    auto row = [&](double lat) { return (y0 - MercatorY(lat)) / f.pixelSize; };

    // Land and water at each pixel centre.
    std::vector<uint8_t> land(static_cast<size_t>(width) * height);
    std::vector<double> rowLat(height);
    for (int r = 0; r < height; ++r) rowLat[r] = latOfRow(r + 0.5);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            land[static_cast<size_t>(r) * width + c] = mask.LandAt(lonOfColumn(c + 0.5), rowLat[r]) ? 1 : 0;
    const auto distance = DistanceToLand(land, width, height);

    QImage image(width, height, QImage::Format_RGB32);
    for (int r = 0; r < height; ++r) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(r));
        for (int c = 0; c < width; ++c) {
            const size_t i = static_cast<size_t>(r) * width + c;
            uint8_t index = kDeep;
            if (land[i]) {
                // A land pixel beside water is the coastline.
                const bool edge = (c > 0 && !land[i - 1]) || (c + 1 < width && !land[i + 1]) ||
                                  (r > 0 && !land[i - width]) || (r + 1 < height && !land[i + width]);
                index = edge ? kCoast : kLand;
            } else if (distance[i] <= 6) {
                index = kShore;
            } else if (distance[i] <= 20) {
                index = kNear;
            } else if (distance[i] <= 48) {
                index = kOffing;
            }
            line[c] = kPalette[index].rgb;
        }
    }

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font("DejaVu Sans");
    font.setStyleStrategy(QFont::NoAntialias);
    auto setFont = [&](int pixels, bool bold, bool italic) {
        font.setPixelSize(pixels);
        font.setBold(bold);
        font.setItalic(italic);
        p.setFont(font);
    };

    // Graticule every five minutes, labelled inside the border.
    const int border = 14;
    p.setPen(QPen(QColor(kPalette[kGraticule].rgb), 1));
    setFont(12, false, false);
    for (int m = static_cast<int>(std::ceil(f.west * 12)); m <= static_cast<int>(std::floor(f.east * 12)); ++m) {
        const int x = static_cast<int>(std::lround(column(m / 12.0)));
        p.setPen(QPen(QColor(kPalette[kGraticule].rgb), 1));
        p.drawLine(x, border, x, height - border - 1);
        p.setPen(QColor(kPalette[kInk].rgb));
        p.drawText(x + 3, border + 14, MinutesText(m / 12.0, false));
    }
    for (int m = static_cast<int>(std::ceil(f.south * 12)); m <= static_cast<int>(std::floor(f.north * 12)); ++m) {
        const int y = static_cast<int>(std::lround(row(m / 12.0)));
        p.setPen(QPen(QColor(kPalette[kGraticule].rgb), 1));
        p.drawLine(border, y, width - border - 1, y);
        p.setPen(QColor(kPalette[kInk].rgb));
        p.drawText(border + 3, y - 3, MinutesText(m / 12.0, true));
    }

    // The border: minutes of latitude and longitude in alternate black and white.
    p.setPen(Qt::NoPen);
    for (int m = static_cast<int>(std::floor(f.west * 60)); m <= static_cast<int>(std::ceil(f.east * 60)); ++m) {
        const int a = std::clamp(static_cast<int>(std::lround(column(m / 60.0))), 0, width);
        const int b = std::clamp(static_cast<int>(std::lround(column((m + 1) / 60.0))), 0, width);
        const QColor colour(kPalette[(m & 1) ? kInk : kBorderLight].rgb);
        p.fillRect(QRect(a, 0, b - a, border), colour);
        p.fillRect(QRect(a, height - border, b - a, border), colour);
    }
    for (int m = static_cast<int>(std::floor(f.south * 60)); m <= static_cast<int>(std::ceil(f.north * 60)); ++m) {
        const int a = std::clamp(static_cast<int>(std::lround(row((m + 1) / 60.0))), 0, height);
        const int b = std::clamp(static_cast<int>(std::lround(row(m / 60.0))), 0, height);
        const QColor colour(kPalette[(m & 1) ? kInk : kBorderLight].rgb);
        p.fillRect(QRect(0, a, border, b - a), colour);
        p.fillRect(QRect(width - border, a, border, b - a), colour);
    }
    p.setPen(QPen(QColor(kPalette[kInk].rgb), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, width - 1, height - 1));
    p.drawRect(QRect(border, border, width - 2 * border - 1, height - 2 * border - 1));

    // Names of land and sea areas.
    for (const auto& name : std::vector<DemoChartName>(chart->names, chart->names + chart->nameCount)) {
        setFont(name.pixels, name.bold, name.italic);
        p.setPen(QColor(kPalette[kInk].rgb));
        p.drawText(QPointF(column(name.longitude), row(name.latitude)), QString::fromUtf8(name.text));
    }

    // Lights: a flare and a filled disc whose centre is the light's own pixel.
    for (const auto& light : std::vector<DemoChartLight>(chart->lights, chart->lights + chart->lightCount)) {
        const double cx = column(light.longitude), cy = row(light.latitude);
        const QPoint centre(static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy)));
        p.setPen(QPen(QColor(kPalette[kLight].rgb), 3));
        p.drawLine(centre, centre + QPoint(14, -22));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kPalette[kLight].rgb));
        p.drawEllipse(centre, 4, 4);
        setFont(13, true, false);
        p.setPen(QColor(kPalette[kInk].rgb));
        p.drawText(centre + QPoint(light.labelDx, light.labelDy), QString::fromUtf8(light.name));
    }

    // Title block in the open sea to the south-west.
    const int tx = static_cast<int>(column(f.titleLongitude)), ty = static_cast<int>(row(f.titleLatitude));
    setFont(22, true, false);
    p.setPen(QColor(kPalette[kInk].rgb));
    p.drawText(tx, ty, chart->titleLine1);
    setFont(28, true, false);
    p.drawText(tx, ty + 34, chart->titleLine2);
    setFont(14, false, true);
    p.drawText(tx, ty + 58, "Coastline from GSHHG 2.3.7 full resolution (Wessel & Smith), WGS 84 Mercator.");
    p.drawText(tx, ty + 78, "Depth tints show distance from the shore only: DEMONSTRATION CHART, NOT FOR NAVIGATION.");
    p.end();

    // Every pixel drawn without antialiasing is one of the palette's colours.
    std::unordered_map<QRgb, uint8_t> indexOf;
    for (size_t i = 0; i < std::size(kPalette); ++i) indexOf[kPalette[i].rgb | 0xFF000000u] = static_cast<uint8_t>(i);
    std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(r));
        for (int c = 0; c < width; ++c) {
            const auto found = indexOf.find(line[c] | 0xFF000000u);
            indices[static_cast<size_t>(r) * width + c] = found != indexOf.end() ? found->second : uint8_t{kInk};
        }
    }

    chartfile::ChartFileRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.kind = chartfile::PixelKind::Palette8;
    recipe.colourMap.assign(3 * 256, 0);
    for (size_t i = 0; i < std::size(kPalette); ++i) {
        recipe.colourMap[i] = static_cast<uint16_t>(qRed(kPalette[i].rgb) * 257);
        recipe.colourMap[256 + i] = static_cast<uint16_t>(qGreen(kPalette[i].rgb) * 257);
        recipe.colourMap[512 + i] = static_cast<uint16_t>(qBlue(kPalette[i].rgb) * 257);
    }
    recipe.fillRow = [&](int r, uint8_t* bytes) { std::copy_n(&indices[static_cast<size_t>(r) * width], width, bytes); };
    recipe.compression = 8;
    recipe.rowsPerStrip = 32;
    recipe.tiePoints = {0, 0, 0, x0, y0, 0};
    recipe.pixelScale = {f.pixelSize, f.pixelSize, 0};
    chartfile::ProjectionParameters projection;
    projection.citation = "WGS 84 / Mercator, true scale at the equator";
    recipe.keys = chartfile::UserMercatorKeys(projection);

    chartfile::HeaderTexts header;
    header.number = chart->number;
    header.title = chart->headerTitle;
    header.secondTitle = "Demonstration chart from GSHHG shorelines - not for navigation";
    header.firstDate = "01062026";
    header.secondDate = "01062026";
    header.thirdDate = "01062026";
    header.datumFlag = "1";
    header.scale = "75000";
    header.code = chart->code;
    recipe.keys.push_back(chartfile::HeaderKey(chartfile::ComposeHeader(header)));

    // The charted area: the inner corners of the border, clockwise from the south-west.
    std::vector<chartfile::ReferencePoint> corners;
    const double b = border, w = width, h = height;
    const double inner[4][2] = {{b, h - b}, {b, b}, {w - b, b}, {w - b, h - b}};
    for (const auto& pt : inner)
        corners.push_back({pt[0], pt[1], lonOfColumn(pt[0]) * kRad, latOfRow(pt[1]) * kRad});
    for (auto& key : chartfile::ReferencePointKeys(corners)) recipe.keys.push_back(key);

    std::string error;
    if (!chartfile::WriteChartFile(argv[8], recipe, &error)) {
        std::fprintf(stderr, "demochart: %s\n", error.c_str());
        return 1;
    }
    std::printf("demochart: %s, %d x %d pixels\n", argv[8], width, height);
    return 0;
}
