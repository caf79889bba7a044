/*
 * Three dialogs that work on lists or on a GPX overlay owned by the caller, held by reference, so
 * those objects must outlive the dialog. The export dialog collects check marks and symbols and
 * hands them over when Export is pressed. The tracks dialog has no such step: a change to a check
 * box, the dots or the colour goes straight into the overlay, and OK merely closes. The point
 * table is rebuilt for each track chosen. Rows and combo entries are matched to routes, boundaries
 * and tracks by position, so the order of filling must stay that of the lists.
 */
#include "overlays/qt/GpxDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/ColourPickerComboBox.h"
#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "outside/notifex/Notifex.h"
#include "overlays/Gpx.h"
#include "overlays/GpxExport.h"
#include "platform/Files.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "foundation/SettingsSaves.h"

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

namespace {

QTreeWidget* MakeCheckList(const QStringList& columns, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(columns.size());
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    return list;
}

// The check box sits in column 0, which is the column CheckedRows reads and the tracks dialog
// listens to. Passing the list to the item's constructor appends the row and gives the list
// ownership.
void AddCheckedRow(QTreeWidget* list, const std::string& name, int count, bool checked)
{
    auto* item = new QTreeWidgetItem(list, {FromWindows1252(name), QString::number(count)});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Gives one flag for each row, in row order. The rows were added in the order of the source list
// and the tree is not sorted, so flag i belongs to route or boundary i.
std::vector<bool> CheckedRows(const QTreeWidget* list)
{
    std::vector<bool> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.push_back(list->topLevelItem(i)->checkState(0) == Qt::Checked);
    return rows;
}

void SizeColumns(QTreeWidget* list)
{
    for (int k = 0; k < list->columnCount(); ++k)
        list->resizeColumnToContents(k);
}

}  // namespace

// ---- Export ---------------------------------------------------------------------------------

CExportToGPX::CExportToGPX(CWaypointList& waypoints, CRouteList& routes, CBoundaryList& boundaries, QWidget* parent)
    : CColourDialogEx(parent, 468), waypoints_(waypoints), routes_(routes), boundaries_(boundaries)
{
    setWindowTitle(QStringLiteral("Export Data to GPX"));
    ExportGpxSettings settings;
    settings.Read();
    auto* layout = new QVBoxLayout(this);

    const int initial[3] = {settings.waypointSymbol, settings.routeSymbol, settings.boundarySymbol};
    for (int k = 0; k < 3; ++k) {
        symbols_[k] = new QComboBox(this);
        for (const char* name : kGpxSymbolNames)
            symbols_[k]->addItem(QString::fromLatin1(name));
        // A stored index outside 0 to 16 falls back to the first symbol: 16 is kept, while 17 and
        // -1 both become 0.
        symbols_[k]->setCurrentIndex(initial[k] >= 0 && initial[k] < 17 ? initial[k] : 0);
    }
    // Puts one kind of object and its symbol box into a titled frame and appends the frame to the
    // dialog, so the order of the calls below is the order on screen. Adding the widgets to the
    // frame's layout also makes the frame their parent.
    auto group = [&](const QString& title, QWidget* content, QComboBox* symbol) {
        auto* box = new QGroupBox(title, this);
        auto* g = new QGridLayout(box);
        g->addWidget(content, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Symbol"), box), 1, 0);
        g->addWidget(symbol, 1, 1);
        layout->addWidget(box);
    };

    waypointsBox_ = new QCheckBox(QStringLiteral("Export Waypoint From %1").arg(FromWindows1252(waypoints_.name)), this);
    // What follows the mouse while a tool places it is neither counted nor exported.
    const bool anyWaypoint = !waypoints_.Stored().empty();
    // With no stored waypoint the box is both disabled and unchecked, so Export reads it as false
    // and the user cannot turn it on.
    waypointsBox_->setEnabled(anyWaypoint);
    waypointsBox_->setChecked(anyWaypoint);
    group(QStringLiteral("Export Waypoints"), waypointsBox_, symbols_[0]);

    routeList_ = MakeCheckList({QStringLiteral("Route Name"), QStringLiteral("Waypoints")}, this);
    for (const auto& r : routes_.Items())
        AddCheckedRow(routeList_, r->name, r->StoredPointCount(), true);
    SizeColumns(routeList_);
    group(QStringLiteral("Export Routes"), routeList_, symbols_[1]);

    boundaryList_ = MakeCheckList({QStringLiteral("Boundary Name"), QStringLiteral("Markers")}, this);
    for (const auto& b : boundaries_.Items())
        AddCheckedRow(boundaryList_, b->name, b->StoredMarkCount(), true);
    SizeColumns(boundaryList_);
    group(QStringLiteral("Export Boundaries"), boundaryList_, symbols_[2]);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("File Name"), this));
    fileName_ = new QLineEdit(FromWindows1252(settings.fileName), this);
    row->addWidget(fileName_);
    auto* exportButton = new QPushButton(QStringLiteral("Export"), this);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    row->addWidget(exportButton);
    row->addWidget(ok);
    layout->addLayout(row);
    connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The settings are written before the file, so the user's choices are kept even when the export
// itself is refused or fails. A failure to save the settings does not stop the export.
bool CExportToGPX::Export()
{
    ExportGpxSettings settings;
    settings.waypointSymbol = symbols_[0]->currentIndex();
    settings.routeSymbol = symbols_[1]->currentIndex();
    settings.boundarySymbol = symbols_[2]->currentIndex();
    // Blanks around the name are dropped, so " Race " becomes "Race". A name of blanks alone
    // becomes empty and is replaced by the default below.
    settings.fileName = ToWindows1252(fileName_->text().trimmed());
    if (settings.fileName.empty())
        settings.fileName = "ExportGPX";
    SayIfSettingsNotSaved("GPX export settings", [&] { return settings.Write(); });

    GpxExportChoice choice;
    choice.waypoints = waypointsBox_->isChecked();
    choice.routes = CheckedRows(routeList_);
    choice.boundaries = CheckedRows(boundaryList_);
    choice.waypointSymbol = settings.waypointSymbol;
    choice.routeSymbol = settings.routeSymbol;
    choice.boundarySymbol = settings.boundarySymbol;
    const std::string path = GpxExportPath(settings.fileName);
    // Set up ahead of the export so that it is in place when the write fails; the reason is taken
    // from it afterwards under the same path.
    platform::FailedSaveRecord record;  // for why the write failed
    // Only a written file gets past this switch to the closing message. A refusal returns without
    // a box here because the user has already been told, whereas a failure is explained here with
    // its reason.
    switch (ExportToGpx(path, waypoints_, routes_, boundaries_, choice)) {
    case SaveOutcome::kWritten: break;
    case SaveOutcome::kRefused: return false;  // said by the file's name and figures
    case SaveOutcome::kFailed:
        ErrorMessage("GPX File " + path + "\ncould not be written: " + record.TakeReason(path) + ".", this);
        return false;
    }
    InformationBox("GPX File", "GPX File " + settings.fileName + "\nWritten to\n" + GetMyOutputFolder());
    return true;
}

// ---- Tracks shown ---------------------------------------------------------------------------

CGpxTracksDlg::CGpxTracksDlg(CGPX& gpx, QWidget* parent) : CColourDialogEx(parent, 604), gpx_(gpx)
{
    setWindowTitle(QStringLiteral("GPX Tracks Display"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    colour_ = new CColourPickerComboBoxEx(this);
    // The colour and the dots box are given their values before their signals are connected
    // further down, so showing the present state does not save the settings again.
    colour_->SelectColour(gpx_.trackColour);
    showDots_ = new QCheckBox(QStringLiteral("Show Dots"), this);
    showDots_->setChecked(gpx_.showDots);
    top->addWidget(colour_);
    top->addWidget(showDots_);
    layout->addLayout(top);

    list_ = MakeCheckList({QStringLiteral("Namme"), QStringLiteral("Points")}, this);
    filling_ = true;
    for (const auto& t : gpx_.tracks)
        AddCheckedRow(list_, t->name, static_cast<int>(t->points.size()), t->show);
    filling_ = false;
    SizeColumns(list_);
    layout->addWidget(list_);

    auto* buttons = new QHBoxLayout;
    selectAll_ = new QPushButton(this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    buttons->addWidget(selectAll_);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    UpdateSelectAllText();

    // The show flag follows the check box itself, however it was changed, so the two never
    // disagree; each change is kept in the file's display settings.
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Changes made by the dialog's own loops are passed over while filling_ is set. Column 0
        // alone holds a check box, so a change in the points column says nothing about the show
        // flag.
        if (filling_ || column != 0)
            return;
        const int row = list_->indexOfTopLevelItem(item);
        // The row number is used as the index into the tracks, so it is checked against both ends
        // first; indexOfTopLevelItem gives -1 for an item it does not find.
        if (row < 0 || row >= static_cast<int>(gpx_.tracks.size()))
            return;
        gpx_.tracks[static_cast<std::size_t>(row)]->show = item->checkState(0) == Qt::Checked;
        SayIfSettingsNotSaved("GPX track display settings", [&] { return gpx_.SaveDisplaySettings(gpx_.path); });
        UpdateSelectAllText();
    });
    connect(selectAll_, &QPushButton::clicked, this, [this] { SelectOrClearAll(); });
    // The overlay is changed first and then saved, since SaveSettings takes no argument and works
    // from the overlay itself. The colour handler below keeps the same order.
    connect(showDots_, &QCheckBox::toggled, this, [this](bool on) {
        gpx_.showDots = on;
        SayIfSettingsNotSaved("GPX overlay settings", [&] { return gpx_.SaveSettings(); });
    });
    connect(colour_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        gpx_.trackColour = colour_->GetSelectedColour();
        SayIfSettingsNotSaved("GPX overlay settings", [&] { return gpx_.SaveSettings(); });
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The button names what the next press will do. One hidden track is enough for "Select ALL"; with
// all tracks shown, or with no tracks at all, it reads "Clear ALL".
void CGpxTracksDlg::UpdateSelectAllText()
{
    bool anyHidden = false;
    for (const auto& t : gpx_.tracks)
        anyHidden = anyHidden || !t->show;
    selectAll_->setText(anyHidden ? QStringLiteral("Select ALL") : QStringLiteral("Clear ALL"));
}

// Uses the same test as the button's text, so the action agrees with the label. Of three tracks
// with one hidden, all three end up shown; a second press finds none hidden and hides all three.
void CGpxTracksDlg::SelectOrClearAll()
{
    bool anyHidden = false;
    for (const auto& t : gpx_.tracks)
        anyHidden = anyHidden || !t->show;
    // Without this guard each setCheckState that alters a row would run the itemChanged handler in
    // the middle of the loop. The loop sets the flag and the check mark together, and the text is
    // renewed once at the end.
    filling_ = true;
    for (std::size_t i = 0; i < gpx_.tracks.size(); ++i) {
        gpx_.tracks[i]->show = anyHidden;
        if (QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(i)))
            item->setCheckState(0, anyHidden ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    UpdateSelectAllText();
}

// ---- Track points ---------------------------------------------------------------------------

CGpxTracksDisplayDlg::CGpxTracksDisplayDlg(CGPX& gpx, QWidget* parent) : CColourDialogEx(parent, 605), gpx_(gpx)
{
    setWindowTitle(QStringLiteral("Dialog"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Track"), this));
    tracks_ = new QComboBox(this);
    for (const auto& t : gpx_.tracks)
        tracks_->addItem(FromWindows1252(t->name));  // in track order: the index is the track's
    top->addWidget(tracks_);
    layout->addLayout(top);
    // An empty table that only holds the place in the layout, so that the first ShowTrack has a
    // widget to replace.
    table_ = new CMyListCtrl(this);
    layout->addWidget(table_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(tracks_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { ShowTrack(i); });
    // The combo box took its first entry as current while it was being filled, before the signal
    // was connected, so the first track has to be shown by a direct call. The call is made with
    // index 0 even if there are no tracks.
    ShowTrack(0);
}

void CGpxTracksDisplayDlg::ShowTrack(int index)
{
    // The columns depend on the track (with or without times): a fresh list each time.
    auto* fresh = new CMyListCtrl(this);
    // The new table takes the exact place of the old one. The swap comes before the old widget is
    // deleted, since replaceWidget has to find it in the layout, and it does not delete the widget
    // itself.
    delete layout()->replaceWidget(table_, fresh);  // the layout hands back the old item: ours to free
    delete table_;
    // From here on a pointer obtained earlier from Table() is dangling, so callers must ask for
    // the table again after each change of track.
    table_ = fresh;
    const GpxTrackTable table = MakeGpxTrackTable(gpx_, index);
    // The columns and centred arrays run in parallel and need an entry for the same k. A centred
    // column is added with format 2, the others with 0.
    for (std::size_t k = 0; k < table.columns.size(); ++k)
        table_->AddColumn(table.columns[k], table.centred[k] ? 2 : 0);
    std::vector<CListModel::Row> rows;
    for (const auto& cells : table.rows)
        rows.push_back(CListModel::Row{cells, 0, 0});
    table_->SetRows(std::move(rows));
    table_->AutoSizeColumns(false);
}
