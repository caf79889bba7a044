/*
 * Lets the user edit a route in a modal sheet, and show, print or save as a JPEG the positions of
 * its waypoints. EditRoute gives the pages the model's working copy, runs the sheet and then
 * cancels or confirms through the model. On the position page the layout controls change
 * settings_; Layout then settles rows and blocks, and Fill builds the table from them, so the two
 * must run in that order. While the code itself sets the controls, filling_ is raised to keep
 * their signals from re-entering the handlers. Printing takes the finished table, the picture is
 * drawn from the route and settings_.
 */
#include "routes/qt/RouteSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ColourPropertySheet.h"
#include "controls/EditNumber.h"
#include "controls/JpegSave.h"
#include "controls/ListCtrl.h"
#include "foundation/AngleText.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "outside/notifex/Notifex.h"
#include "platform/UserFolders.h"
#include "platform/qt/Text1252.h"
#include "routes/qt/RoutePassagePlanningPP.h"
#include "routes/qt/TablePrinting.h"
#include "foundation/SettingsSaves.h"

namespace {

using platform::qt::FromWindows1252;

}  // namespace

CRoutePositionListPP::CRoutePositionListPP(QWidget* parent)
    : CColourPropertyPage(QStringLiteral("Route Position List"), parent, kTemplateId)
{
    // The saved choices are only read here; the controls take them over in SetData and Layout,
    // once a route is known.
    settings_.Read();
    table_ = new CMyListCtrl(this);
    table_->SetControlId(7101);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setShowGrid(true);
    table_->editLabels = false;
    columns_ = new QComboBox(this);
    // The first item added makes the combo select entry 0. The signal is connected further down,
    // so this does not overwrite the block count just read.
    for (int i = 1; i <= 8; ++i)
        columns_->addItem(QString::number(i));
    rows_ = new CEditInt(this);
    chartOnly_ = new QCheckBox(QStringLiteral("On Chart Only"), this);
    includeHeader_ = new QCheckBox(QStringLiteral("Include Header"), this);
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    auto* jpeg = new QPushButton(QStringLiteral("JPeg"), this);
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Columns"), this));
    controls->addWidget(columns_);
    controls->addWidget(new QLabel(QStringLiteral("Rows"), this));
    controls->addWidget(rows_);
    controls->addWidget(chartOnly_);
    controls->addWidget(includeHeader_);
    controls->addStretch(1);
    controls->addWidget(print);
    controls->addWidget(jpeg);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(controls);

    // The entry is -1 when nothing is selected, which would otherwise be stored as zero blocks.
    connect(columns_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!filling_ && entry >= 0)
            OnColumns(entry);
    });
    // editingFinished comes on Return or when the focus leaves, not at each digit, so typing 12
    // does not lay the table out for 1 first.
    connect(rows_, &QLineEdit::editingFinished, this, [this] {
        if (!filling_)
            OnRows();
    });
    connect(chartOnly_, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_)
            OnChartOnly(on);
    });
    connect(includeHeader_, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_)
            OnIncludeHeader(on);
    });
    connect(print, &QPushButton::clicked, this, &CRoutePositionListPP::OnPrint);
    connect(jpeg, &QPushButton::clicked, this, [this] { OnJpeg(); });
}

void CRoutePositionListPP::SetData(CRoute* route, std::function<bool(const tagXY&)> insideChart, CDatum* datum)
{
    route_ = route;
    insideChart_ = std::move(insideChart);
    datum_ = datum;
    // Counted before Layout, which gets this number through ShownCount when only points on the
    // chart are shown.
    onChartCount_ = route_ ? CountRoutePointsInsideChart(*route_, insideChart_) : 0;
    Layout();
    filling_ = true;
    chartOnly_->setChecked(settings_.onChartOnly);
    includeHeader_->setChecked(settings_.includeHeader);
    filling_ = false;
    Fill();
}

int CRoutePositionListPP::ShownCount() const
{
    if (!route_)
        return 0;
    return settings_.onChartOnly ? onChartCount_ : route_->GetPointCount();
}

void CRoutePositionListPP::Layout()
{
    // The byColumns flag says which of the two numbers leads; the other follows from the point
    // count. Five points in two blocks give three rows per column.
    const RouteWaypointPositionsLayout layout = LayOutRouteWaypointPositions(
        ShownCount(), settings_.byColumns, settings_.rowsPerColumn, settings_.columnBlocks);
    // The settled pair goes back into settings_, so that the controls, Fill and the next save use
    // the same numbers.
    settings_.rowsPerColumn = layout.rowsPerColumn;
    settings_.columnBlocks = layout.columnBlocks;
    filling_ = true;
    // Combo entries count from 0 and blocks from 1: two blocks are entry 1.
    columns_->setCurrentIndex(settings_.columnBlocks - 1);
    rows_->SetValue(settings_.rowsPerColumn);
    filling_ = false;
}

void CRoutePositionListPP::Fill()
{
    // Cleared before the route is checked, so a page without a route shows an empty table and not
    // the previous one.
    table_->DeleteAllColumns();
    if (!route_)
        return;
    const RouteWaypointPositionsTable table =
        MakeRouteWaypointPositionsTable(*route_, datum_, settings_.onChartOnly, settings_.rowsPerColumn, insideChart_);
    for (const std::string& column : table.columns)
        table_->AddColumn(column, 2);
    std::vector<CListModel::Row> rows;
    for (const auto& cells : table.rows) {
        CListModel::Row row;
        row.cells = cells;
        // A row with fewer cells than there are columns is filled up with empty ones, so each row
        // has a cell for each column.
        row.cells.resize(table.columns.size());
        rows.push_back(std::move(row));
    }
    table_->SetRows(std::move(rows));
    table_->AutoSizeColumns(false);
}

// Makes the number of blocks lead and lets Layout work out the rows. The settings are written
// after Layout, so the file gets the derived row count too.
void CRoutePositionListPP::OnColumns(int entry)
{
    settings_.byColumns = true;
    settings_.columnBlocks = entry + 1;
    Layout();
    Fill();
    SayIfSettingsNotSaved("route sheet settings", [&] { return settings_.Write(); });
}

// The counterpart of OnColumns: the typed row count leads and the blocks follow. Layout may
// replace the typed number, and the edit then shows the replacement.
void CRoutePositionListPP::OnRows()
{
    settings_.byColumns = false;
    settings_.rowsPerColumn = rows_->GetValue();
    Layout();
    Fill();
    SayIfSettingsNotSaved("route sheet settings", [&] { return settings_.Write(); });
}

void CRoutePositionListPP::OnChartOnly(bool on)
{
    settings_.onChartOnly = on;
    SayIfSettingsNotSaved("route sheet settings", [&] { return settings_.Write(); });
    Layout();
    Fill();
}

// Only OnPrint uses the header, so the table needs no new layout.
void CRoutePositionListPP::OnIncludeHeader(bool on)
{
    settings_.includeHeader = on;
    SayIfSettingsNotSaved("route sheet settings", [&] { return settings_.Write(); });
}

// Prints the table as it stands, with the header lines above it if they are chosen. Without the
// header both the lines and the title stay empty.
void CRoutePositionListPP::OnPrint()
{
    if (!route_)
        return;
    std::vector<std::string> lines;
    std::string title;
    if (settings_.includeHeader) {
        lines.push_back(GetProgramNameForSettings() + " Route " + FormatLocalDate(1) + "  " + FormatLocalTime(1, false));
        lines.emplace_back();
        lines.push_back("Name: " + route_->name);
        if (!route_->description.empty()) {
            lines.emplace_back();
            lines.push_back("Description: " + route_->description);
        }
        title = lines.front() + " " + route_->name;
    }
    QPrinter printer;
    const bool chosen = askPrinter ? askPrinter(printer) : AskPrinterForTable(printer, this);
    if (chosen)
        PrintTable(*table_, printer, title, lines);
}

// Draws the picture cell by cell, not from the table widget. The result is a null image without a
// route or points, which OnJpeg relies on.
QImage CRoutePositionListPP::MakePicture() const
{
    if (!route_ || route_->GetPointCount() < 1)
        return {};
    const QFontMetrics metrics(font());
    // Points count from 1. The first point's texts, plus a margin of 10 pixels, set the column
    // widths for the whole picture.
    const tagXY& first = route_->GetPointAt(1)->waypoint.position;
    const QString latitude = FromWindows1252(FormatAngle(first.y, ANGLE_LATITUDE, ANGLE_PREFERRED));
    const QString longitude = FromWindows1252(FormatAngle(first.x, ANGLE_LONGITUDE, ANGLE_PREFERRED));
    const int wa = metrics.horizontalAdvance(latitude) + 10;
    const int wb = metrics.horizontalAdvance(longitude) + 10;
    const int h = metrics.height() + 6;
    const int blocks = std::max(settings_.columnBlocks, 1);
    const int rows = std::max(settings_.rowsPerColumn, 0);
    // Two rows are added for the route name and the headings: two blocks of three rows make a
    // picture five rows high and two latitude and longitude pairs wide.
    QImage image((wa + wb) * blocks, h * (rows + 2), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background has to be painted first.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font());
    const QColor blue(0, 0, 255);
    painter.fillRect(0, 0, image.width(), h, blue);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, image.width(), h), Qt::AlignCenter, FromWindows1252(route_->name));
    const RouteWaypointPositionsTable table =
        MakeRouteWaypointPositionsTable(*route_, nullptr, settings_.onChartOnly, rows, insideChart_);
    // Each block takes two table columns, latitude at 2k and longitude at 2k + 1.
    for (int k = 0; k < static_cast<int>(table.columns.size()) / 2; ++k) {
        const int x = k * (wa + wb);
        painter.fillRect(x, h, wa + wb, h, blue);
        painter.setPen(Qt::white);
        painter.drawText(QRect(x, h, wa, h), Qt::AlignCenter, QStringLiteral("Latitude"));
        painter.drawText(QRect(x + wa, h, wb, h), Qt::AlignCenter, QStringLiteral("Longitude"));
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const auto& cells = table.rows[r];
            // Block k needs 2k + 2 cells in the row. A shorter row has no point in this block, and
            // reading on would pass the end of its cells.
            if (cells.size() < static_cast<std::size_t>(2 * k + 2))
                continue;
            const int y = h * (static_cast<int>(r) + 2);
            painter.setPen(Qt::black);
            // A one pixel outline is drawn one pixel wider and higher than its rectangle, hence
            // the - 1 to stay within the cell.
            painter.drawRect(x, y, wa - 1, h - 1);
            painter.drawRect(x + wa, y, wb - 1, h - 1);
            painter.drawText(QRect(x, y, wa, h), Qt::AlignCenter, FromWindows1252(cells[2 * k]));
            painter.drawText(QRect(x + wa, y, wb, h), Qt::AlignCenter, FromWindows1252(cells[2 * k + 1]));
        }
    }
    return image;
}

std::string CRoutePositionListPP::OnJpeg()
{
    const QImage picture = MakePicture();
    // Must come before route_ is used below: a missing route also ends here, as a null picture.
    if (picture.isNull())
        return {};
    const std::string path = RouteWaypointPositionsPicturePath(platform::UserPicturesFolder(), route_->name);
    // A failed save shows no box from here and returns an empty path.
    if (!SaveJpegAskedFor(FromWindows1252(path), picture, this))
        return {};
    InformationBox("Image File", "JPEG Saved to\n" + path);
    return path;
}

int EditRoute(RouteSheetContext& context, CRoute& route, int routeIndex, QWidget* parent)
{
    // Declared before the sheet, so it is destroyed after it: the pages hold pointers to the
    // model's working copy.
    CRouteSheetModel model(route, routeIndex, context.activation, context.lock);
    CColourPropertySheet sheet(FromWindows1252(model.Caption()), parent);
    // The page maker may be absent or return null; the sheet then starts with the passage plan.
    if (context.waypointsPage)
        if (CColourPropertyPage* page = context.waypointsPage(model.Working(), routeIndex))
            sheet.AddPage(page);
    auto* plan = new CRoutePassagePlanningPP;
    plan->SetData(&model.Working(), context.tides, context.diamonds, context.datum, context.magVar, context.deviation);
    sheet.AddPage(plan);
    auto* positions = new CRoutePositionListPP;
    positions->SetData(&model.Working(), context.insideChart, context.datum);
    sheet.AddPage(positions);
    if (sheet.exec() != QDialog::Accepted)
        return model.Cancel();
    std::string message;
    const int result = model.Ok(&message);
    // A refused route is explained to the user, and the caller gets the same result as for a
    // cancelled one.
    if (result != 1) {
        if (context.showError)
            context.showError(message);
        else
            ErrorMessage(message, parent, 0x300010);
    }
    return result;
}
