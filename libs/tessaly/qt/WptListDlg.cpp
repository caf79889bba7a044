#include "libs/tessaly/qt/WptListDlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "libs/tessaly/qt/ReportLists.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

CWptListDlg::CWptListDlg(CWaypointList* list, CDatum* datum, QWidget* parent)
    : CColourDialogEx(WaypointListDialog::kTemplateId, parent), m_waypoints(list), m_datum(datum),
      m_model(list, datum, [datum](CWaypoint& waypoint, bool fixed, int& size) {
          return EditWaypoint(&waypoint, fixed, true, datum, &size);
      })
{
    setWindowTitle(platform::qt::FromWindows1252(m_model.Caption()));
    m_list = MakeReportList(this, "1070", m_model.Columns());
    const auto button = [this](const char* text, const char* id) {
        auto* made = new CColourButton(QString::fromLatin1(text), this);
        made->setObjectName(QString::fromLatin1(id));
        return made;
    };
    CColourButton* properties = button("&Properties", "352");
    CColourButton* display = button("&Display", "209");
    m_activate = button("&Activate", "1069");
    CColourButton* add = button("&Add", "200");
    CColourButton* fresh = button("New", "1023");
    CColourButton* remove = button("&Remove", "198");
    CColourButton* import = button("Import", "1000");
    CColourButton* csv = button("Export to CSV", "7222");
    CColourButton* exit = button("Exit", "1");
    auto* buttons = new QVBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(properties), static_cast<QWidget*>(display),
                            static_cast<QWidget*>(m_activate), static_cast<QWidget*>(fresh), static_cast<QWidget*>(add),
                            static_cast<QWidget*>(remove), static_cast<QWidget*>(import), static_cast<QWidget*>(csv)})
        buttons->addWidget(widget);
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(720, 400);
    Fill();

    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { OnClick(index.row()); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { OnProperties(); });
    connect(properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(display, &QPushButton::clicked, this, [this] { OnDisplay(); });
    connect(m_activate, &QPushButton::clicked, this, [this] { OnActivate(); });
    connect(fresh, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(import, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(csv, &QPushButton::clicked, this, [this] { ExportToCSV(m_waypoints); });
    connect(exit, &QPushButton::clicked, this, [this] { accept(); });
}

void CWptListDlg::Fill()
{
    FillReportList(m_list, m_model.Rows());
    Reselect();
}

void CWptListDlg::Reselect()
{
    m_list->ClearSelection();
    if (m_model.CurrentRow() >= 0)
        m_list->SelectItem(m_model.CurrentRow(), true);
    m_activate->setText(QString::fromLatin1(m_model.ActivateText().c_str()));
}

void CWptListDlg::OnClick(int row)
{
    m_model.Click(row);
    m_activate->setText(QString::fromLatin1(m_model.ActivateText().c_str()));
}

void CWptListDlg::OnProperties()
{
    m_model.Properties(SelectedRows(m_list));
    Fill();
}

void CWptListDlg::OnDisplay()
{
    m_model.Display(SelectedRows(m_list));
    Fill();
}

void CWptListDlg::OnActivate()
{
    m_model.Activate(SelectedRows(m_list));
    Fill();
}

void CWptListDlg::OnNew()
{
    if (m_model.New())
        Fill();
}

void CWptListDlg::OnAdd()
{
    if (SelectWaypoint(m_waypoints, m_datum))
        m_waypoints->ReadDatabase();
    Fill();
}

void CWptListDlg::OnRemove()
{
    m_model.Remove(SelectedRows(m_list));
    Fill();
}

void CWptListDlg::OnImport()
{
    if (ImportWaypoints(m_waypoints)) {
        FillReportList(m_list, m_model.Rows());
        m_list->ClearSelection();
    }
}

void EditWaypointList(CWaypointList* list, CDatum* datum)
{
    if (!list)
        return;
    CWptListDlg dialog(list, datum);
    dialog.exec();
}

}  // namespace tessaly
