#include "routes/qt/WaypointListDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPrinter>
#include <QVBoxLayout>

#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"
#include "foundation/Utf8Text.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/WaypointList.h"
#include "routes/qt/TablePrinting.h"
#include "routes/qt/WaypointMessages.h"
#include "routes/qt/WaypointSheet.h"

namespace {

using platform::qt::FromWindows1252;

constexpr double kRadiansToDegrees = 57.295779513082320876798;

// The printer chosen for the table is kept for the rest of the run.
QPrinter& TablePrinter()
{
    static QPrinter printer;
    return printer;
}

}  // namespace

CWptListDlg::CWptListDlg(WaypointListContext& context, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId),
      context_(context),
      model_(context.activation, context.datum,
             [&context] {
                 WaypointListEnvironment e = context.environment;
                 e.hasPort = static_cast<bool>(context.upload);
                 return e;
             }(),
             context.lock)
{
    setWindowTitle(QStringLiteral("Waypoint Database"));
    table_ = new CMyListCtrl(this);
    table_->SetControlId(1070);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setShowGrid(true);
    table_->editLabels = false;
    const std::vector<std::string> columns = model_.Columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        table_->AddColumn(columns[c], c >= 2 ? 2 : 0);

    properties_ = new CColourButton(QStringLiteral("Properties"), this);
    activate_ = new CColourButton(QStringLiteral("Activate"), this);
    add_ = new CColourButton(QStringLiteral("Add"), this);
    remove_ = new CColourButton(QStringLiteral("Remove"), this);
    print_ = new CColourButton(QStringLiteral("Print"), this);
    exportCsv_ = new CColourButton(QStringLiteral("Export to CSV"), this);
    exportGps_ = new CColourButton(QStringLiteral("Export To GPS"), this);
    auto* buttons = new QVBoxLayout;
    for (CColourButton* b : {properties_, activate_, add_, remove_, print_, exportCsv_, exportGps_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    connect(properties_, &QPushButton::clicked, this, &CWptListDlg::OnProperties);
    connect(activate_, &QPushButton::clicked, this, &CWptListDlg::OnActivate);
    connect(add_, &QPushButton::clicked, this, &CWptListDlg::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &CWptListDlg::OnRemove);
    connect(print_, &QPushButton::clicked, this, &CWptListDlg::OnPrint);
    connect(exportCsv_, &QPushButton::clicked, this, &CWptListDlg::OnExportCsv);
    connect(exportGps_, &QPushButton::clicked, this, &CWptListDlg::OnExportToGps);
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { OnProperties(); });
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CWptListDlg::OnColumnClick);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnSelectionChanged(); });
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OnRightClick(table_->viewport()->mapToGlobal(at)); });

    exportGps_->setVisible(static_cast<bool>(context_.upload));
    FillTable();
    ShowSortArrow();
    if (model_.RowCount() > 0)
        SelectRow(0);
    ShowButtons();
}

void CWptListDlg::FillTable()
{
    std::vector<CListModel::Row> rows;
    const int columns = table_->GetColumnCount();
    for (int r = 0; r < model_.RowCount(); ++r) {
        CListModel::Row row;
        const auto& texts = model_.Row(r);
        row.cells.assign(texts.begin(), texts.begin() + columns);
        row.data = static_cast<std::uint32_t>(model_.RowWaypoint(r));
        rows.push_back(std::move(row));
    }
    table_->SetRows(std::move(rows));
    table_->AutoSizeColumns(false);
}

std::vector<int> CWptListDlg::Selected() const
{
    std::vector<int> selected;
    table_->GetSelectedItems(selected);
    return selected;
}

void CWptListDlg::SelectRow(int row)
{
    table_->ClearSelection();
    if (row >= 0)
        table_->SelectItem(row, true);
}

void CWptListDlg::ShowButtons()
{
    const WaypointListButtons b = model_.Buttons(Selected());
    properties_->setEnabled(b.properties);
    activate_->setEnabled(b.activate);
    activate_->setText(QString::fromLatin1(b.activateText.c_str()));
    add_->setEnabled(b.add);
    remove_->setEnabled(b.remove);
    print_->setEnabled(b.print);
    exportCsv_->setEnabled(b.exportCsv);
    exportGps_->setEnabled(b.exportGps);
}

void CWptListDlg::ShowSortArrow()
{
    const int mode = CWaypointListDialogModel::SortMode();
    QHeaderView* header = table_->horizontalHeader();
    if (mode == 0 || std::abs(mode) > table_->GetColumnCount()) {
        header->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    header->setSortIndicator(std::abs(mode) - 1, mode > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CWptListDlg::OnSelectionChanged()
{
    if (!removing_)
        ShowButtons();
}

void CWptListDlg::OnColumnClick(int column)
{
    const int selectedWaypoint = model_.RowWaypoint(Selected().empty() ? -1 : Selected().front());
    model_.ClickColumn(column);
    FillTable();
    ShowSortArrow();
    SelectRow(model_.RowOf(selectedWaypoint));
    ShowButtons();
}

void CWptListDlg::OnProperties()
{
    const std::vector<int> selected = Selected();
    if (selected.size() != 1)
        return;
    CWaypoint* waypoint = model_.Waypoints().GetAt(model_.RowWaypoint(selected.front()) + 1);
    if (!waypoint)
        return;
    const int position = model_.RowWaypoint(selected.front());
    SYMBOL_SIZE size = model_.Waypoints().symbolSize;
    if (EditWaypoint(*waypoint, true, context_.datum, &size, this) != kIdOk)
        return;
    model_.PropertiesConfirmed(selected.front(), size);
    FillTable();
    SelectRow(model_.RowOf(position));
    ShowButtons();
}

void CWptListDlg::OnActivate()
{
    const std::vector<int> selected = Selected();
    if (selected.size() != 1)
        return;
    if (model_.Activate(selected.front()) == CWaypointListDialogModel::ActivateResult::NoVessel)
        UserMessage(model_.NoVesselMessage(selected.front()), this, 0x300030);
    ShowButtons();
}

void CWptListDlg::OnAdd()
{
    CWaypoint waypoint = model_.NewWaypoint();
    SYMBOL_SIZE size = model_.Waypoints().symbolSize;
    if (EditWaypoint(waypoint, true, context_.datum, &size, this) != kIdOk)
        return;
    int row = -1;
    if (model_.AddConfirmed(waypoint, size, row) != 1) {
        ErrorMessage("Failed to add waypoint to database.", this, 0x300010);
        done(QDialog::Rejected);
        return;
    }
    FillTable();
    SelectRow(row);
    ShowButtons();
}

void CWptListDlg::OnRemove()
{
    const std::vector<int> selected = Selected();
    if (selected.empty())
        return;
    if (GetYN(model_.RemoveQuestion(selected), this, 0x300020) != 6)
        return;
    removing_ = true;
    int row = -1;
    const int result = model_.Remove(selected, row);
    FillTable();
    removing_ = false;
    if (result != 1) {
        ErrorMessage(selected.size() == 1 ? "Failed to remove waypoint." : "Some waypoints could not be removed.",
                     this, 0x300010);
        done(QDialog::Rejected);
        return;
    }
    SelectRow(row);
    ShowButtons();
}

void CWptListDlg::OnPrint()
{
    QPrinter& printer = TablePrinter();
    if (!AskPrinterForTable(printer, this))
        return;
    const std::string title =
        GetProgramNameForSettings() + " Waypoint Database " + FileNameAsText(model_.Waypoints().name);
    const std::string header = title + "\t" + FormatLocalTime(1, false) + " " + FormatLocalDate(1);
    PrintTable(*table_, printer, title, {header});
}

void CWptListDlg::OnExportCsv() { ExportWaypointsToCSV(model_.Waypoints()); }

void CWptListDlg::OnExportToGps()
{
    if (!context_.upload) {
        WarningMessage("No COM Port Available", this, 0x300030);
        return;
    }
    const std::vector<int> selected = Selected();
    if (selected.empty())
        return;
    std::vector<UploadWaypointItem> items;
    for (int row : selected) {
        const int position = model_.RowWaypoint(row);
        const CWaypoint* w = model_.Waypoints().GetAt(position + 1);
        if (!w)
            continue;
        items.push_back({w->name, w->position.x * kRadiansToDegrees, w->position.y * kRadiansToDegrees,
                         w->description, position + 1, 0});
    }
    const int result = context_.upload(items);
    WaitWithMessages(0.5);
    if (!upload::Succeeded(result))
        ErrorMessage("There is a communications problem with the GPS.\nPlease check your interface cable and port "
                     "settings, before trying again.",
                     this, 0x300010);
}

void CWptListDlg::OnRightClick(const QPoint& global)
{
    const std::vector<int> selected = Selected();
    const WaypointListButtons b = model_.Buttons(selected);
    QMenu menu(this);
    QAction* properties = menu.addAction(QStringLiteral("Properties"));
    QAction* activate = menu.addAction(QString::fromLatin1(b.activateText.c_str()));
    QAction* add = menu.addAction(QStringLiteral("Add"));
    QAction* remove = menu.addAction(QStringLiteral("Remove"));
    QAction* csv = menu.addAction(QStringLiteral("Export to CSV"));
    QAction* gps = menu.addAction(QStringLiteral("Export To GPS"));
    properties->setEnabled(b.properties);
    activate->setEnabled(b.activate);
    remove->setEnabled(!selected.empty());
    csv->setEnabled(!selected.empty());
    gps->setEnabled(!selected.empty());
    QAction* chosen = menu.exec(global);
    if (chosen == properties)
        OnProperties();
    else if (chosen == activate)
        OnActivate();
    else if (chosen == add)
        OnAdd();
    else if (chosen == remove)
        OnRemove();
    else if (chosen == csv)
        OnExportCsv();
    else if (chosen == gps)
        OnExportToGps();
}

void CWptListDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    done(QDialog::Accepted);
}

void CWptListDlg::done(int result)
{
    static_cast<void>(CWaypointListDialogModel::WriteSortMode());  // a failure is said by the save
    CColourDialogEx::done(result);
}

int EditWaypointList(WaypointListContext& context, QWidget* parent)
{
    CWaypointListDialogModel::ReadSortMode();
    CWptListDlg dialog(context, parent);
    return dialog.exec();
}
