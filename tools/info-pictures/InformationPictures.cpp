/*
 * Draws eight numbered reference pictures as images and writes an image to disk as a TIFF. Seven
 * of the pictures are text tables: a Table of literals goes to DrawTable(), which builds HTML from
 * it, and Render() lays that out and paints it on a page as tall as the text needs. The forecast
 * areas are painted directly instead, on a page of fixed size, from the corner positions in the
 * sea area set. Qt needs a QGuiApplication to exist before any text is laid out or painted here.
 * Drawing and writing share no state, so WriteTiff() takes an image from any source.
 */
#include "tools/info-pictures/InformationPictures.h"

#include "overlays/SeaAreas.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Both values are pixels. The margin is taken off on each side, so a table has 1100 - 2 * 24 =
// 1052 pixels to wrap its text in.
constexpr int kPageWidth = 1100;
constexpr int kMargin = 24;

// The content of one table page, given as string literals, so the pointers stay valid for the
// whole run. The pictures fill it by position, so the order of the members matters. Each row
// should hold as many cells as there are headers; nothing checks this, and a shorter row leaves a
// gap at its right end.
struct Table {
    const char* title;
    const char* introduction;
    std::vector<const char*> headers;
    std::vector<std::vector<const char*>> rows;
    // The null default lets an initializer stop after the rows, as Buoyage() does; DrawTable()
    // then leaves the closing paragraph out.
    const char* note = nullptr;
};

// Escaping keeps characters such as < and & in a text from being read as markup once it is put
// into the HTML.
QString Escaped(const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); }

// A cell's text; "#RRGGBB:" before it gives the cell that background.
QString Cell(const char* text)
{
    const QString cell = QString::fromUtf8(text);
    // For "#d0202a:Red" the character at index 7 is the colon, so the first seven characters
    // become the background and "Red", from index 8, the text. The size is tested before cell[7]
    // is read, which keeps the index in range. A prefix with no text after it has only 8
    // characters and is shown as it stands. The digits themselves are not checked.
    if (cell.startsWith('#') && cell.size() > 8 && cell[7] == ':')
        return QStringLiteral("<td bgcolor=\"%1\">%2</td>").arg(cell.left(7), cell.mid(8).toHtmlEscaped());
    return QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
}

// Lays the HTML out first and makes the image afterwards, because the height of the page is known
// only once the text has been wrapped.
QImage Render(const QString& html)
{
    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is in pixels rather than points, so it doesn't change with the screen resolution Qt
    // reports.
    font.setPixelSize(15);
    document.setDefaultFont(font);
    document.setHtml(html);
    // The width has to be set before size() is read: it decides where lines wrap, and so how tall
    // the document becomes.
    document.setTextWidth(kPageWidth - 2 * kMargin);
    // Rounding up keeps a fraction of a pixel from being cut off the last line. A document 700.4
    // pixels tall gives 701 + 48 = 749.
    const int height = static_cast<int>(std::ceil(document.size().height())) + 2 * kMargin;
    QImage image(kPageWidth, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the document paints no page background of its own,
    // so the white has to be laid down first.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the origin inwards, so that the document, which draws from (0, 0), starts inside the
    // left and top margins.
    painter.translate(kMargin, kMargin);
    document.drawContents(&painter);
    return image;
}

// Builds the page as one HTML string in reading order: title, introduction, header row, body rows,
// note. Every text from the table is escaped on the way in, and only the tags written here act as
// markup.
QImage DrawTable(const Table& table)
{
    QString html = QStringLiteral("<h2>%1</h2>").arg(Escaped(table.title));
    if (table.introduction) html += QStringLiteral("<p>%1</p>").arg(Escaped(table.introduction));
    // The full width stretches the table to the text width set in Render(), so short tables come
    // out as wide as long ones.
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\" width=\"100%\"><tr>");
    // Headers go through Escaped() and not Cell(), so a colour prefix in a header would be printed
    // as text.
    for (const char* header : table.headers) html += QStringLiteral("<th bgcolor=\"#dde6f0\">%1</th>").arg(Escaped(header));
    html += QStringLiteral("</tr>");
    for (const auto& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (const char* cell : row) html += Cell(cell);
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (table.note) html += QStringLiteral("<p><i>%1</i></p>").arg(Escaped(table.note));
    return Render(html);
}

// The braces fill Table by position: title, introduction, headers, rows, note. There is one row
// for each force from 0 to 12, with five cells to match the five headers.
QImage BeaufortScale()
{
    return DrawTable({"Beaufort Scale",
                      "Wind force at sea, the mean wind at 10 m above the sea, and the sea it raises in the open sea.",
                      {"Force", "Description", "Wind (knots)", "Sea", "Probable wave height (m)"},
                      {{"0", "Calm", "less than 1", "Like a mirror", "0"},
                       {"1", "Light air", "1 - 3", "Ripples without crests", "0.1"},
                       {"2", "Light breeze", "4 - 6", "Small wavelets; crests glassy, not breaking", "0.2"},
                       {"3", "Gentle breeze", "7 - 10", "Large wavelets; crests begin to break", "0.6"},
                       {"4", "Moderate breeze", "11 - 16", "Small waves; fairly frequent white horses", "1"},
                       {"5", "Fresh breeze", "17 - 21", "Moderate, longer waves; many white horses, some spray", "2"},
                       {"6", "Strong breeze", "22 - 27", "Large waves; white foam crests everywhere, spray", "3"},
                       {"7", "Near gale", "28 - 33", "Sea heaps up; foam blown in streaks down wind", "4"},
                       {"8", "Gale", "34 - 40", "Moderately high waves; crests break into spindrift", "5.5"},
                       {"9", "Severe gale", "41 - 47", "High waves; dense streaks of foam; spray hampers visibility", "7"},
                       {"10", "Storm", "48 - 55", "Very high waves with long overhanging crests; sea looks white", "9"},
                       {"11", "Violent storm", "56 - 63", "Exceptionally high waves; visibility affected", "11.5"},
                       {"12", "Hurricane", "64 and over", "Air filled with foam and spray; sea completely white", "14 and over"}},
                      "Wave heights are a guide for the open sea; near land and in tidal streams the sea is steeper."});
}

// The second cell of each row carries the colour prefix that Cell() reads. A cell can have only
// one background, so a mark of two colours shows one of them and names both in its text. Literals
// that follow each other without a comma are joined into one; a comma put between them would shift
// every later member or cell.
QImage Buoyage()
{
    return DrawTable({"Buoyage - IALA Region A",
                      "Lateral marks follow the conventional direction of buoyage: inbound from seaward, or clockwise "
                      "round a land mass. Cardinal marks lie on the named side of the danger: pass on that side.",
                      {"Mark", "Colour", "Shape", "Top mark", "Light"},
                      {{"Port hand", "#d0202a:Red", "Can, pillar or spar", "Red can", "Red, any rhythm"},
                       {"Starboard hand", "#1f9a3a:Green", "Cone, pillar or spar", "Green cone, point up", "Green, any rhythm"},
                       {"Preferred channel to starboard", "#d0202a:Red, one broad green band", "Can, pillar or spar",
                        "Red can", "Red, Fl(2+1)"},
                       {"Preferred channel to port", "#1f9a3a:Green, one broad red band", "Cone, pillar or spar",
                        "Green cone, point up", "Green, Fl(2+1)"},
                       {"North cardinal", "#f2d22e:Black above yellow", "Pillar or spar", "Two black cones, points up",
                        "White, Q or VQ"},
                       {"East cardinal", "#f2d22e:Black, broad yellow band", "Pillar or spar",
                        "Two black cones, base to base", "White, Q(3) 10s or VQ(3) 5s"},
                       {"South cardinal", "#f2d22e:Yellow above black", "Pillar or spar", "Two black cones, points down",
                        "White, Q(6)+LFl 15s or VQ(6)+LFl 10s"},
                       {"West cardinal", "#f2d22e:Yellow, broad black band", "Pillar or spar",
                        "Two black cones, point to point", "White, Q(9) 15s or VQ(9) 10s"},
                       {"Isolated danger", "#d0202a:Black with red bands", "Pillar or spar", "Two black spheres",
                        "White, Fl(2)"},
                       {"Safe water", "#f4b8b8:Red and white vertical stripes", "Sphere, pillar or spar", "Red sphere",
                        "White, Iso, Oc, LFl 10s or Mo(A)"},
                       {"Special mark", "#f2d22e:Yellow", "Any, not conflicting", "Yellow X", "Yellow, any rhythm"},
                       {"Emergency wreck marking", "#5a8fd6:Blue and yellow vertical stripes", "Pillar or spar",
                        "Yellow upright cross", "Blue and yellow alternating"}}});
}

// The symbols are described in words, not drawn, so both columns are plain text cells.
QImage KeyToSymbols()
{
    return DrawTable({"Key to Symbols",
                      "Common symbols of the paper and raster charts the program shows.",
                      {"Symbol", "Meaning"},
                      {{"Magenta flare on a dot", "Light"},
                       {"Hull with masts", "Dangerous wreck, depth unknown"},
                       {"Wk with a figure, in a dotted line", "Wreck with the least depth known"},
                       {"Asterisk", "Rock which covers and uncovers (with its drying height)"},
                       {"Cross", "Rock awash at the level of chart datum"},
                       {"Cross with dots in its angles", "Underwater rock dangerous to surface navigation"},
                       {"Anchor", "Anchorage"},
                       {"Figure with a smaller figure beside it", "Sounding in metres and decimetres below chart datum"},
                       {"Underlined figure", "Drying height above chart datum"},
                       {"Thin line with figures", "Depth contour"},
                       {"Magenta diamond with a letter", "Tidal stream station; the table on the chart gives its streams"},
                       {"Feathered arrow / plain arrow", "Flood / ebb tidal stream"},
                       {"Magenta outlined arrows between lines", "Traffic separation scheme: direction of traffic in a lane"}}});
}

// Each row holds two independent pairs, a light term on the left and another abbreviation on the
// right. A new entry therefore needs a partner on the other side, or the row comes out two cells
// short.
QImage SymbolsAndAbbreviations()
{
    return DrawTable({"Symbols and Abbreviations",
                      "Abbreviations used on charts for lights, marks and the sea bed.",
                      {"Abbreviation", "Meaning", "Abbreviation", "Meaning"},
                      {{"F", "Fixed light", "Bn", "Beacon"},
                       {"Fl", "Flashing", "By", "Buoy"},
                       {"LFl", "Long flashing (flash of 2 s or more)", "Lt", "Light"},
                       {"Q / VQ", "Quick / very quick flashing", "Wk", "Wreck"},
                       {"Iso", "Isophase (equal light and dark)", "Obstn", "Obstruction"},
                       {"Oc", "Occulting (light longer than dark)", "dr", "Dries"},
                       {"Al", "Alternating colours", "ED", "Existence doubtful"},
                       {"Mo(A)", "Morse code letter", "PA / PD", "Position approximate / doubtful"},
                       {"Fl(3)", "Group of three flashes", "SD", "Sounding doubtful"},
                       {"Dir", "Directional light", "S / M / G", "Sand / mud / gravel"},
                       {"R, G, W, Y, Bu", "Red, green, white, yellow, blue", "R / St / Sh", "Rock / stones / shells"},
                       {"10s", "Period of 10 seconds", "Cy / Wd", "Clay / weed"},
                       {"12m", "Height of the light above MHWS", "FS", "Flagstaff"},
                       {"15M", "Nominal range in sea miles", "Y / Ra", "Yellow / radar station"}}});
}

// Two of the texts can be checked with numbers. A charted depth of 3 m with 2.5 m of tide and a
// draft of 1.8 m leaves 3 + 2.5 - 1.8 = 3.7 m under the keel. The twelfths add up to 12, so a
// range of 4.8 m rises 0.4, 0.8, 1.2, 1.2, 0.8 and 0.4 m in the six hours.
QImage Tides()
{
    return DrawTable({"Tides",
                      "Heights of tide are given above chart datum; the depth under the keel is the charted depth plus "
                      "the height of tide less the draft.",
                      {"Term", "Meaning"},
                      {{"Chart datum (CD)", "The level depths and drying heights are given from; close to the lowest astronomical tide"},
                       {"LAT / HAT", "Lowest and highest astronomical tide: the extremes under average weather"},
                       {"MHWS / MLWS", "Mean high and low water springs"},
                       {"MHWN / MLWN", "Mean high and low water neaps"},
                       {"Height of tide", "The height of the water above chart datum at a moment"},
                       {"Range", "The difference between a high water and the next low water"},
                       {"Springs / neaps", "Large ranges a day or two after new and full moon; small ones after the quarters"},
                       {"Drying height", "A height above chart datum of ground that uncovers (underlined on the chart)"},
                       {"Rule of twelfths", "In the six hours from low water the tide rises 1, 2, 3, 3, 2 and 1 twelfths of the range"},
                       {"Secondary port", "A port whose tides are found from a standard port with the differences of time and height"}},
                      "The tide curve pane of the program shows the predicted heights of the current port for the day."});
}

// The right column holds whole sentences. They wrap within the page width, so longer wording makes
// the picture taller and never wider.
QImage TrafficSeparation()
{
    return DrawTable({"Traffic Separation Schemes",
                      "What the collision regulations (rule 10) ask of a vessel using or near a traffic separation scheme.",
                      {"Rule", "What to do"},
                      {{"Use the lane", "Proceed in the traffic lane in the general direction of the traffic flow"},
                       {"Keep clear of the line", "Keep clear of the separation line or zone as far as practicable"},
                       {"Join at the ends", "Join or leave at the termination of a lane; from the side at as small an angle as practicable"},
                       {"Crossing", "Cross on a heading as nearly as practicable at right angles to the general traffic flow"},
                       {"Inshore zones", "Vessels under 20 m, sailing vessels and fishing vessels may use the inshore traffic zone"},
                       {"Small craft", "A vessel under 20 m or a sailing vessel shall not impede a power-driven vessel following a lane"},
                       {"Fishing", "A vessel engaged in fishing shall not impede any vessel following a lane"},
                       {"Anchoring", "Avoid anchoring in a scheme or near its terminations"}},
                      "A scheme does not relieve any vessel of its duties under the other rules."});
}

// The forecast areas from the program's own set, on a simple projection scaled by the middle
// latitude, with their names.
QImage ShippingForecastAreas()
{
    const CSeaAreas& areas = GetSeaAreas();
    // The limits start inside out, so the first corner replaces all four. With no corners at all
    // they stay that way, with east below west, which the test before the scaling catches.
    double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
    for (const SeaAreaDef& area : areas)
        for (int i = 0; i < area.count; ++i) {
            const tagXY& p = area.corners[static_cast<std::size_t>(i)].position;
            west = std::min(west, p.x);
            east = std::max(east, p.x);
            south = std::min(south, p.y);
            north = std::max(north, p.y);
        }
    // Unlike the table pages this one has a fixed height, and the map is scaled to fit it.
    const int width = kPageWidth, height = 1300;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(232, 242, 252));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(26);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::black);
    painter.drawText(QRect(kMargin, 10, width - 2 * kMargin, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("UK Shipping Forecast Areas"));
    // Without any extent the divisions below would be by zero, so the picture is returned with its
    // title only. It is still a valid image, not a null one.
    if (areas.empty() || east <= west || north <= south) return image;
    // Meridians draw together towards the poles, so east-west distances are shortened by the
    // cosine of the middle latitude. The positions are in radians, as std::cos() needs. At 55
    // degrees the factor is about 0.57.
    const double squeeze = std::cos((north + south) / 2.0);
    // The smaller of the two scales is taken, so that the map fits both ways without being
    // distorted. The room is 1052 pixels across and 1300 - 70 - 24 = 1206 down. An extent of 0.3
    // after the squeeze by 0.5 allows about 3507 and 2412 pixels per radian, so 2412 is used.
    const double scale = std::min((width - 2.0 * kMargin) / ((east - west) * squeeze),
                                  (height - 70.0 - kMargin) / (north - south));
    // Maps a position to pixels. The western limit falls on the left margin and the northern limit
    // at y = 60, below the title; latitude is subtracted from north because y grows downwards in
    // an image.
    auto at = [&](const tagXY& p) {
        return QPointF(kMargin + (p.x - west) * squeeze * scale, 60.0 + (north - p.y) * scale);
    };
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    // A corner's edge flag belongs to the line that arrives from the corner before it, which is
    // why the loop starts at 1. No line is added from the last corner back to the first, so an
    // outline closes only if its corners do so themselves.
    for (const SeaAreaDef& area : areas)
        for (int i = 1; i < area.count; ++i) {
            const SeaAreaCorner& corner = area.corners[static_cast<std::size_t>(i)];
            if (corner.edge)
                painter.drawLine(at(area.corners[static_cast<std::size_t>(i - 1)].position), at(corner.position));
        }
    // The names are painted in a second pass, after all the outlines, so that no boundary line
    // runs over a name.
    QFont names(QStringLiteral("DejaVu Sans"));
    names.setPixelSize(15);
    names.setBold(true);
    painter.setFont(names);
    painter.setPen(QColor(20, 20, 90));
    for (const SeaAreaDef& area : areas) {
        // The label position is the middle of a box of 160 by 24 pixels in which the name is
        // centred. Labels take no part in the limits found above, which come from the corners
        // alone.
        const QPointF centre = at(area.label);
        painter.drawText(QRectF(centre.x() - 80, centre.y() - 12, 160, 24), Qt::AlignCenter,
                         QString::fromLatin1(area.name.c_str()));
    }
    return image;
}

// The times and channels are fixed text in the program, which is why the introduction sends the
// reader to an almanac.
QImage WeatherService()
{
    return DrawTable({"Weather Service",
                      "Where forecasts and warnings for UK waters are broadcast. Times and channels change: check the "
                      "current almanac.",
                      {"Service", "How and when"},
                      {{"Shipping forecast (BBC Radio 4)", "Long wave 198 kHz and FM; at 0048 and 0520 local time, and at 1201 and 1754 on long wave"},
                       {"Inshore waters forecast", "After the late and early shipping forecasts on BBC Radio 4"},
                       {"HM Coastguard maritime safety information", "Announced on VHF channel 16, then read on a working channel, every three hours"},
                       {"Gale warnings", "Broadcast on receipt by the Coastguard and at the next BBC programme junction"},
                       {"NAVTEX 518 kHz", "Niton (E), Cullercoats (G) and Portpatrick (O): forecasts, gale and navigational warnings"},
                       {"NAVTEX 490 kHz", "Inshore waters forecasts from the same stations"},
                       {"Met Office", "Shipping and inshore waters forecasts on the Met Office web site"}}});
}

}  // namespace

// The picture is drawn afresh on each call. A new picture needs a case here and a higher
// kInformationPictureCount, since callers count up to that constant.
QImage DrawInformationPicture(int number)
{
    switch (number) {
    case 1: return BeaufortScale();
    case 2: return Buoyage();
    case 3: return KeyToSymbols();
    case 4: return SymbolsAndAbbreviations();
    case 5: return Tides();
    case 6: return TrafficSeparation();
    case 7: return ShippingForecastAreas();
    case 8: return WeatherService();
    // The null image is refused by WriteTiff(), so a wrong number leads to a failed write and not
    // to an empty file.
    default: return {};
    }
}

// The rows go to a ".part" file beside the target, which takes the final name only after every row
// has been written. If a row fails, a file already at the path stays as it was.
bool WriteTiff(const QImage& source, const std::string& path)
{
    if (source.isNull()) return false;
    // RGB888 holds three bytes a pixel in the order red, green, blue, which is the layout the tags
    // below declare. The 32-bit images drawn here have a fourth byte and must be converted first.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const std::string part = path + ".part";
    TIFF* tiff = TIFFOpen(part.c_str(), "w");
    if (!tiff) return false;
    // TIFFSetField() takes variable arguments, so the compiler can't convert the value to the type
    // the tag expects; the casts do it.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The default strip size is worked out from the length of a row, so the width, samples and
    // bits have to be set before this call.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    bool written = true;
    // Rows are written from the top down, one at a time, and the loop ends at the first that
    // fails. Taking each row through constScanLine() steps over the padding Qt may put at the end
    // of a row. The cast is there because the library's parameter is not const.
    for (int y = 0; y < image.height() && written; ++y)
        written = TIFFWriteScanline(tiff, const_cast<uchar*>(image.constScanLine(y)), static_cast<std::uint32_t>(y), 0) == 1;
    // Closing writes out what is still buffered along with the TIFF directory, so it must come
    // before the rename.
    TIFFClose(tiff);
    std::error_code error;
    // This overload reports a failure through the error code instead of throwing.
    if (written) std::filesystem::rename(part, path, error);
    if (!written || error) std::filesystem::remove(part, error);
    return written && !error;
}
