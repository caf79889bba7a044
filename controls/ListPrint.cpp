/*
 * Turns rows of text into ruled pages on a printer. PrintList converts the text, picks the largest
 * font size at which it fits the width, and has PaginateRows split the rows into pages and
 * PrintedPageOrder list the pages to print. Only then does it open a painter and draw the pages in
 * that order. The half-row steps in PaginateRows and in the drawing loop must agree, because the
 * rows on a page are counted before anything is drawn.
 */
#include "controls/ListPrint.h"

#include "platform/qt/Text1252.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

std::vector<int> PrintedPageOrder(int pageCount, int fromPage, int toPage, int copies, bool collate)
{
    // Limits below 1 mean an open end: the first page, or pageCount. A range starting past the
    // last page gives an empty list. With 5 pages, a range of 2 to 9 and 2 copies, the result is 2
    // 3 4 5 2 3 4 5 collated and 2 2 3 3 4 4 5 5 otherwise.
    const int first = fromPage < 1 ? 1 : fromPage;
    const int last = toPage < 1 ? pageCount : std::min(toPage, pageCount);
    copies = std::max(copies, 1);
    std::vector<int> order;
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (int p = first; p <= last; ++p)
                order.push_back(p);
    } else {
        for (int p = first; p <= last; ++p)
            for (int c = 0; c < copies; ++c)
                order.push_back(p);
    }
    return order;
}

std::vector<int> PaginateRows(int rowCount, double top, double bottom, double rowHeight, double firstPageExtra)
{
    std::vector<int> starts;
    int row = 0;
    bool firstPage = true;
    while (row < rowCount) {
        starts.push_back(row);
        // With top 0, bottom 100, rows 10 high and 30 extra on the first page, y starts at 55
        // there and at 25 later, and a page closes once y reaches 85. That gives 3 rows on the
        // first page and 6 on later ones, so 13 rows start pages at 0, 3 and 9.
        double y = top + (firstPage ? firstPageExtra : 0.0) + 2.5 * rowHeight;
        firstPage = false;
        while (row < rowCount) {
            // The row is counted before the limit is tested, so a page takes a row even when none
            // fits. Without that the outer loop would never end on a very short page.
            ++row;
            y += rowHeight;
            if (y >= bottom - 1.5 * rowHeight)
                break;
        }
    }
    return starts;
}

namespace {

QFont PrintFont(double dpiY, int points, QFont::Weight weight)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    // The size is set in device pixels, the unit of the page geometry: 12 points at 600 dpi give
    // 100 pixels. Fractions are dropped, and at least 1 is kept because Qt rejects a pixel size of
    // 0.
    font.setPixelSize(std::max(1, static_cast<int>(dpiY * points / 72)));
    font.setWeight(weight);
    return font;
}

Qt::Alignment ToQt(PrintAlign a)
{
    switch (a) {
    case PrintAlign::Right:
        return Qt::AlignRight;
    case PrintAlign::Centre:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Replaces each backslash in a title with a space. Measuring and drawing both go through here, so
// the box is sized for the text that is really printed.
QString Backslashes(const std::string& title)
{
    std::string t = title;
    std::replace(t.begin(), t.end(), '\\', ' ');
    return platform::qt::FromWindows1252(t);
}

}  // namespace

bool PrintList(QPrinter& printer, const ListPrintData& list, int fromPage, int toPage, int copies, bool collate,
               const std::string& documentName, const std::vector<std::string>& titles)
{
    if (list.rows.empty())
        return true;
    printer.setDocName(platform::qt::FromWindows1252(documentName));
    printer.setCopyCount(1);  // copies and collation are laid out here

    // Page geometry in device units.
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    const int horzRes = printer.width();
    const int vertRes = printer.height();
    // The margin is a twentieth of the shorter side plus 0.3 mm, the width of a thick rule. On
    // 4800 by 6600 units at 600 dpi that is 240 + 7 = 247.
    const int m = std::min(horzRes, vertRes) / 20;
    const int marginX = m + static_cast<int>(dpiX * 0.3 / 25.4);
    const int marginY = m + static_cast<int>(dpiY * 0.3 / 25.4);
    const double printableWidth = horzRes - 2 * marginX;
    const double printableHeight = vertRes - 2 * marginY;
    const int columns = static_cast<int>(list.columns.size());

    std::vector<QString> headers;
    for (const PrintColumn& c : list.columns)
        headers.push_back(platform::qt::FromWindows1252(c.header));
    std::vector<std::vector<QString>> cells;
    cells.reserve(list.rows.size());
    for (const auto& row : list.rows) {
        std::vector<QString> r;
        // Short rows are filled up with empty cells and surplus cells are dropped, so later loops
        // can index every row by column without a check.
        for (int k = 0; k < columns; ++k)
            r.push_back(k < static_cast<int>(row.size()) ? platform::qt::FromWindows1252(row[static_cast<std::size_t>(k)])
                                                         : QString());
        cells.push_back(std::move(r));
    }
    // Returns, for each column, the header or cell text with the largest advance width; on a tie
    // the earlier one stays.
    const auto widestEntries = [&](const QFontMetricsF& metrics) {
        std::vector<QString> widest(static_cast<std::size_t>(columns));
        std::vector<double> width(static_cast<std::size_t>(columns), -1.0);
        const auto consider = [&](int k, const QString& text) {
            const double w = metrics.horizontalAdvance(text);
            if (w > width[static_cast<std::size_t>(k)]) {
                width[static_cast<std::size_t>(k)] = w;
                widest[static_cast<std::size_t>(k)] = text;
            }
        };
        for (int k = 0; k < columns; ++k) {
            consider(k, headers[static_cast<std::size_t>(k)]);
            for (const auto& r : cells)
                consider(k, r[static_cast<std::size_t>(k)]);
        }
        return widest;
    };

    // Measuring at 12 points: the widest title and the widest entry of each column.
    QString widestTitle;
    {
        const QFontMetricsF bold(PrintFont(dpiY, 12, QFont::Bold), &printer);
        double best = -1;
        for (const std::string& t : titles) {
            const QString q = Backslashes(t);
            if (bold.horizontalAdvance(q) > best) {
                best = bold.horizontalAdvance(q);
                widestTitle = q;
            }
        }
    }
    const std::vector<QString> widest = widestEntries(QFontMetricsF(PrintFont(dpiY, 12, QFont::Medium), &printer));
    QString widestRow;
    // Two spaces on either side of each entry stand for the padding p used in drawing, so the
    // width tested here equals that of the finished table.
    for (const QString& w : widest)
        widestRow += QStringLiteral("  ") + w + QStringLiteral("  ");
    const QString titleText = QStringLiteral("  ") + widestTitle + QStringLiteral("  ");

    // Sizes are tried from the largest down, so the first fit wins. If even 3 points is too wide,
    // 3 is still used and the table runs past the printable width.
    int points = 3;
    for (int size = 12; size >= 3; --size) {
        const QFontMetricsF semi(PrintFont(dpiY, size, QFont::DemiBold), &printer);
        const QFontMetricsF medium(PrintFont(dpiY, size, QFont::Medium), &printer);
        const bool titleFits = titles.empty() || semi.horizontalAdvance(titleText) <= printableWidth;
        if (titleFits && medium.horizontalAdvance(widestRow) <= printableWidth) {
            points = size;
            break;
        }
    }
    const QFont titleFont = PrintFont(dpiY, points, QFont::DemiBold);
    const QFont headerFont = PrintFont(dpiY, points, QFont::Medium);
    const QFont cellFont = PrintFont(dpiY, points, QFont::Light);
    const QFontMetricsF titleMetrics(titleFont, &printer);
    const QFontMetricsF headerMetrics(headerFont, &printer);
    const double titleHeight = titleMetrics.height();
    const double rowHeight = headerMetrics.height();
    const double p = headerMetrics.horizontalAdvance(QStringLiteral("  "));
    const double q = titleMetrics.horizontalAdvance(QStringLiteral("  "));
    std::vector<double> w;
    // Column widths are measured in the header's medium weight, although the cells are drawn in
    // the light one.
    for (const QString& e : widest)
        w.push_back(headerMetrics.horizontalAdvance(e));
    const double titleWidth = titleMetrics.horizontalAdvance(widestTitle);
    // Rule widths are 0.3 mm and 0.065 mm in whole device units, 7 and 1 at 600 dpi. The minimum
    // of 1 matters because Qt treats a pen of width 0 as cosmetic.
    const double thickX = std::max(1.0, std::trunc(dpiX * 0.3 / 25.4));
    const double thickY = std::max(1.0, std::trunc(dpiY * 0.3 / 25.4));
    const double thin = std::max(1.0, std::trunc(dpiX * 0.065 / 25.4));

    // The two extra lines are half a line above the titles, half below, and a full one between box
    // and table. Three titles take 5 line heights.
    const double titleBlock = titles.empty() ? 0.0 : (titles.size() + 2.0) * titleHeight;
    const std::vector<int> starts =
        PaginateRows(static_cast<int>(cells.size()), marginY, printableHeight, rowHeight, titleBlock);
    const int pageCount = static_cast<int>(starts.size());
    const std::vector<int> order = PrintedPageOrder(pageCount, fromPage, toPage, copies, collate);
    // A page range outside the list ends here as success, before a print job is begun.
    if (order.empty())
        return true;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A vertical rule spreads its thickness across x and a horizontal one across y, so each uses
    // the resolution of its own axis.
    const auto thickPen = [&](bool vertical) {
        QPen pen(Qt::black);
        pen.setWidthF(vertical ? thickX : thickY);
        return pen;
    };
    QPen thinPen(Qt::black);
    thinPen.setWidthF(thin);

    const double x0 = marginX;
    // Widths 100, 50 and 80 with p = 10 put the right edge 290 from x0: 230 of text and 2p for
    // each of the 3 columns.
    double right = x0 + p;
    for (int k = 0; k < columns; ++k)
        right += w[static_cast<std::size_t>(k)] + (k + 1 < columns ? 2 * p : p);
    const int textFlags = Qt::TextSingleLine | Qt::TextDontClip | Qt::TextExpandTabs | Qt::AlignTop;

    bool ok = true;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int page = order[i];
        // Starting the painter already opens the first page, so a new one is requested only from
        // the second on. A failure leaves the loop but still reaches painter.end().
        if (i > 0 && !printer.newPage()) {
            ok = false;
            break;
        }
        double top = marginY;
        // The test is on the laid-out page number, so every copy of page 1 carries the titles and
        // a range starting at page 2 has none.
        if (page == 1 && !titles.empty()) {
            const double y0 = top;
            painter.setFont(titleFont);
            top += titleHeight / 2;
            for (const std::string& t : titles) {
                painter.drawText(QRectF(x0 + q, top, printableWidth, titleHeight), textFlags | Qt::AlignLeft, Backslashes(t));
                top += titleHeight;
            }
            top += titleHeight / 2;
            painter.setPen(thickPen(true));
            painter.drawRect(QRectF(QPointF(x0, y0), QPointF(x0 + titleWidth + 2 * q, top)));
            painter.setPen(Qt::black);
            top += titleHeight;
        }
        const double tableTop = top;
        // The header takes half a row of space, a row of text and a row with the rule through its
        // middle. These are the 2.5 rows PaginateRows sets aside.
        top += rowHeight / 2;
        painter.setFont(headerFont);
        double x = x0 + p;
        for (int k = 0; k < columns; ++k) {
            painter.drawText(QRectF(x, top, w[static_cast<std::size_t>(k)], rowHeight),
                             textFlags | ToQt(list.columns[static_cast<std::size_t>(k)].align), headers[static_cast<std::size_t>(k)]);
            x += w[static_cast<std::size_t>(k)] + 2 * p;
        }
        top += rowHeight;
        painter.setPen(thickPen(false));
        painter.drawLine(QPointF(x0, top + rowHeight / 2), QPointF(right, top + rowHeight / 2));
        painter.setPen(Qt::black);
        top += rowHeight;

        painter.setFont(cellFont);
        const int firstRow = starts[static_cast<std::size_t>(page - 1)];
        // Pages count from 1 and starts from 0, so starts[page] is the next page's first row; the
        // last page runs to the end of the list.
        const int endRow = page < pageCount ? starts[static_cast<std::size_t>(page)] : static_cast<int>(cells.size());
        for (int r = firstRow; r < endRow; ++r) {
            x = x0 + p;
            for (int k = 0; k < columns; ++k) {
                painter.drawText(QRectF(x, top, w[static_cast<std::size_t>(k)], rowHeight),
                                 textFlags | ToQt(list.columns[static_cast<std::size_t>(k)].align),
                                 cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]);
                x += w[static_cast<std::size_t>(k)] + 2 * p;
            }
            top += rowHeight;
        }
        const double bottom = top + rowHeight / 2;
        painter.setPen(thickPen(true));
        painter.drawLine(QPointF(x0, tableTop), QPointF(x0, bottom));
        painter.drawLine(QPointF(right, tableTop), QPointF(right, bottom));
        painter.setPen(thickPen(false));
        painter.drawLine(QPointF(x0, tableTop), QPointF(right, tableTop));
        painter.drawLine(QPointF(x0, bottom), QPointF(right, bottom));
        painter.setPen(thinPen);
        double columnX = x0;
        for (int k = 0; k + 1 < columns; ++k) {
            // Each rule falls in the middle of the 2p gap between two columns. The last column
            // gets none, as the thick right edge closes it.
            columnX += w[static_cast<std::size_t>(k)] + 2 * p;
            painter.drawLine(QPointF(columnX, tableTop), QPointF(columnX, bottom));
        }
        if (list.gridLines) {
            // The first line lies just under the first row, and the loop stops before the last
            // row's lower edge. With rows 10 high, 3 rows and tableTop 0, bottom is 60 and lines
            // fall at about 35.4 and 45.4.
            for (double y = tableTop + 3.5 * rowHeight + rowHeight / 24; y + rowHeight <= bottom; y += rowHeight)
                painter.drawLine(QPointF(x0, y), QPointF(right, y));
        }
        painter.setPen(Qt::black);
    }
    if (!painter.end())
        ok = false;
    return ok;
}
