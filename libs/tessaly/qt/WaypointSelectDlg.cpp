/*
 * Lists the waypoint files of a folder by title and symbol and lets the user pick, edit or delete
 * one. Fill rebuilds the list from the folder, and the text of an item is the file title by which
 * the handlers find the file again. OK and a double click leave that title in m_chosen and accept
 * the dialog. SelectWaypoint runs the dialog, then reads the chosen file into a new waypoint, adds
 * it to the caller's list and writes the list.
 */
#include "libs/tessaly/qt/WaypointSelectDlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/WaypointExports.h"
#include "outside/buoys/Buoys.h"
#include "platform/Files.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

CWaypointSelectDlg::CWaypointSelectDlg(QWidget* parent) : CColourDialogEx(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Select Waypoint"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("7101"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Small icons with their titles beside them, in columns from the left.
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* remove = new CColourButton(QStringLiteral("Remove"), this);
    remove->setObjectName(QStringLiteral("198"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(360, 320);
    Fill();

    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnDoubleClick(m_list->row(item)); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal comes for a click anywhere in the list; itemAt gives null over empty space, and
    // the click is then ignored.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QListWidgetItem* item = m_list->itemAt(at))
            OnRightClick(m_list->row(item));
    });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
}

void CWaypointSelectDlg::Fill()
{
    m_list->clear();
    std::vector<std::string> titles;
    ListFolderFiles(GetWaypointsFolder(), "WAY", titles);
    for (const std::string& title : titles) {
        // Each item shows the symbol of the waypoint in its file, drawn as a route point.
        CWaypoint waypoint;
        waypoint.Open(title);
        ShowSymbol(*new QListWidgetItem(platform::qt::FromWindows1252(title), m_list), waypoint.m_symbolType);
    }
}

void CWaypointSelectDlg::ShowSymbol(QListWidgetItem& item, int symbolType)
{
    item.setIcon(QIcon(GetBuoys().SymbolImage(symbolType, BUOYS_ROUTE_POINT)));
    // The symbol number is kept with the item, since it can't be read back from the icon.
    item.setData(Qt::UserRole, symbolType);
}

// item() gives null for a row out of range, and the dialog then stays open.
void CWaypointSelectDlg::OnDoubleClick(int row)
{
    if (QListWidgetItem* item = m_list->item(row)) {
        m_chosen = platform::qt::ToWindows1252(item->text());
        accept();
    }
}

void CWaypointSelectDlg::OnOK()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        reject();
        return;
    }
    m_chosen = platform::qt::ToWindows1252(selected.front()->text());
    accept();
}

void CWaypointSelectDlg::OnRemove()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const std::string title = platform::qt::ToWindows1252(selected.front()->text());
    // The file is looked up without regard to case, and when none is found nothing is deleted. The
    // result of std::remove is not checked: Fill reads the folder again, so a file that could not
    // be deleted is simply listed again.
    if (const auto path = platform::FindIgnoringCase(CWaypoint::GetFilePath(title)))
        std::remove(path->c_str());
    Fill();
}

void CWaypointSelectDlg::OnRightClick(int row)
{
    QListWidgetItem* item = m_list->item(row);
    if (!item)
        return;
    // This choice counts for nothing while the dialog stays open: OnOK and OnDoubleClick, the two
    // ways of accepting, both set m_chosen anew.
    m_chosen = platform::qt::ToWindows1252(item->text());
    CWaypoint waypoint;
    waypoint.Open(m_chosen);
    // The sheet works on a local waypoint read from the file. Only an accepted edit redraws the
    // item; after a cancelled one its picture still fits.
    if (EditWaypoint(&waypoint, false, true, m_datum, m_symbolSize))
        ShowSymbol(*item, waypoint.m_symbolType);
}

bool SelectWaypoint(CWaypointList* list, CDatum* datum)
{
    if (!list)
        return false;
    // The sheet of a right-click edit changes a working copy of the list's symbol size; the
    // list takes it only when a waypoint is added.
    int symbolSize = list->m_symbolSize;
    CWaypointSelectDlg dialog;
    // Both are set before exec because a right click hands them to the sheet. The working size is
    // an int, as the sheet writes through an int pointer, and is narrowed to 16 bits when it goes
    // back to the list.
    dialog.m_datum = datum;
    dialog.m_symbolSize = &symbolSize;
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenTitle().empty())
        return false;
    // The dialog yields just a title, so the waypoint is read from its file here, with whatever a
    // right-click edit has written there.
    auto* waypoint = new CWaypoint;
    waypoint->Open(dialog.ChosenTitle());
    list->Add(waypoint);
    list->m_symbolSize = static_cast<std::int16_t>(symbolSize);
    WriteSaying(*list);  // the waypoint is in the list either way; a failed save is said
    return true;
}

}  // namespace tessaly
