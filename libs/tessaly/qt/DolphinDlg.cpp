/*
 * Lets a user pick a PLN route file, see its title, description and waypoints, and turn them into
 * the database of the caller's route list. OnLoad leaves the parsed file and the title taken from
 * its path in the dialog, Fill shows the former, and OnOK hands both to MakeRouteDatabase. The
 * caller's list is not touched before OK, so closing by Cancel needs no undoing. LoadPLNFile runs
 * this as one modal call and returns whether it ended accepted.
 */
#include "libs/tessaly/qt/DolphinDlg.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "foundation/AngleText.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/OpenFileDialog.h"
#include "libs/tessaly/RouteExports.h"
#include "libs/tessaly/qt/WidgetText.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

CDolphinDlg::CDolphinDlg(CRouteList* list, QWidget* parent) : CColourDialogEx(kTemplateId, parent), m_list(list)
{
    setWindowTitle(QStringLiteral("Load PLN File"));
    auto* load = new QPushButton(QStringLiteral("Load"), this);
    load->setObjectName(QStringLiteral("1001"));
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("32155"));
    m_title->setReadOnly(true);
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("1003"));
    m_description->setReadOnly(true);
    m_listCtrl = new CMyListCtrl(this);
    m_listCtrl->setObjectName(QStringLiteral("7101"));
    m_listCtrl->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listCtrl->setShowGrid(true);
    // The order here fixes the column indexes 0 to 4 that Fill writes to.
    for (const char* column : {"Number", "Description", "Latitude", "Longitude", "Course Type"})
        m_listCtrl->AddColumn(column);
    m_listCtrl->AutoSizeColumns(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    fields->addWidget(m_title, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Description"), this), 1, 0);
    fields->addWidget(m_description, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_listCtrl, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(load, &QPushButton::clicked, this, [this] { OnLoad(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDolphinDlg::OnLoad()
{
    OpenFileRequest request;
    request.filter = "PLN Files (*.PLN)|*.PLN|All Files (*.*)|*.*||";
    request.defaultExtension = "*.PLN";
    request.initialName = m_fileTitle;
    std::string path;
    // A cancelled choice returns before the title or the parsed file changes, so an earlier load
    // stays whole and OK still uses it.
    if (!AskOpenFileName(request, path))
        return;
    m_fileTitle = GetFileBaseName(path);
    // A short or unreadable file shows what could be read.
    m_pln.ReadFile(path);
    Fill();
}

void CDolphinDlg::Fill()
{
    m_title->setText(Text(m_pln.title));
    m_description->setText(Text(m_pln.description));
    // Clears the rows of an earlier load, since the loop below numbers its rows from 0 again.
    m_listCtrl->DeleteAllItems();
    int row = 0;
    for (const DolphinDef& waypoint : m_pln.waypoints) {
        m_listCtrl->InsertItem(row, std::to_string(waypoint.number));
        m_listCtrl->SetItemText(row, 1, waypoint.name);
        // Degrees and minutes with three decimals of a minute, such as 50° 30'.000N.
        m_listCtrl->SetItemText(row, 2, FormatAngle(waypoint.latitude, ANGLE_LATITUDE, ANGLE_DM, 3));
        m_listCtrl->SetItemText(row, 3, FormatAngle(waypoint.longitude, ANGLE_LONGITUDE, ANGLE_DM, 3));
        m_listCtrl->SetItemText(row, 4, CDolphinMaritime::CourseTypeText(waypoint.courseType));
        ++row;
    }
    m_listCtrl->AutoSizeColumns(true);
}

// With no list or no waypoints the && chain stops before MakeRouteDatabase and the dialog still
// closes as accepted, so a true result from LoadPLNFile does not prove that the list changed.
// MakeRouteDatabase also returns false when the user cancels its question about a database of the
// same name.
void CDolphinDlg::OnOK()
{
    // A route database that could not be written is said, and the list keeps the one it had.
    if (m_list && !m_pln.waypoints.empty() && !MakeRouteDatabase(m_pln, m_fileTitle, *m_list)) {
        reject();
        return;
    }
    accept();
}

bool LoadPLNFile(CRouteList* list)
{
    CDolphinDlg dialog(list);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tessaly
