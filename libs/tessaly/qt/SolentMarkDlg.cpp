/*
 * Shows a marks database held by a SolentMarks model and passes Load, OK and Cancel on to it. The
 * constructor builds the widgets, starts the model and fills the list; Load reads a chosen file
 * into the model and fills again. The widgets are a copy of what the model held at the last
 * FillList, so a change to the model has to be followed by that call. LoadSolentMarks runs the
 * dialog and turns its ending into a bool for the caller.
 */
#include "libs/tessaly/qt/SolentMarkDlg.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "libs/tessaly/qt/ReportLists.h"
#include "foundation/FileHelpers.h"
#include "outside/buoys/Buoys.h"
#include "libs/tessaly/OpenFileDialog.h"
#include "libs/tessaly/WaypointExports.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

CSolentMarkDlg::CSolentMarkDlg(CWaypointList* list, QWidget* parent)
    : CColourDialogEx(SolentMarks::kTemplateId, parent), m_model(list)
{
    setWindowTitle(QStringLiteral("Solent Marks"));
    auto* load = new CColourButton(QStringLiteral("Load"), this);
    load->setObjectName(QStringLiteral("7232"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("1071"));
    auto* website = new CColourButton(QStringLiteral("Website"), this);
    website->setObjectName(QStringLiteral("1069"));
    m_listCtrl = MakeReportList(this, "1070", {"Name", "Latitude", "Longitude", "Description"});
    m_images = SymbolImages(BUOYS_ROUTE_POINT);
    m_listCtrl->SetImageList(&m_images);
    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* top = new QHBoxLayout;
    top->addWidget(load);
    top->addWidget(m_name, 1);
    top->addWidget(website);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_listCtrl, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    // Start comes before the first FillList, which asks the model for its database name and rows.
    m_model.Start();
    FillList();
    connect(load, &QPushButton::clicked, this, [this] { OnLoad(); });
    connect(website, &QPushButton::clicked, this, [this] { OnWebsite(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CSolentMarkDlg::FillList()
{
    m_name->setText(platform::qt::FromFileName(m_model.DatabaseName()));
    FillReportList(m_listCtrl, m_model.Rows(), m_model.RowImages(), true);
}

void CSolentMarkDlg::OnLoad()
{
    OpenFileRequest request;
    request.filter = "Solent Marks Files (*.gpx)|*.gpx||";
    request.defaultExtension = "GPX";
    request.title = "Solent Mark....";
    std::string path;
    // Leaving the file dialog without a choice changes neither the model nor the list.
    if (!AskOpenFileName(request, path))
        return;
    m_model.Load(path);
    FillList();
}

void CSolentMarkDlg::OnWebsite()
{
    OpenWithShell(kWebsite, this);
}

void CSolentMarkDlg::OnOK()
{
    // If the model's Ok returns false the dialog ends as rejected. The qualified QDialog::reject
    // goes past the override in the header, which would run m_model.Cancel as well.
    if (m_model.Ok())
        accept();
    else
        QDialog::reject();
}

// Escape and closing the window come here too, because QDialog answers them with the virtual
// reject(). The last call has to stay qualified: a plain reject() would call OnCancel again
// without end.
void CSolentMarkDlg::OnCancel()
{
    m_model.Cancel();
    QDialog::reject();
}

bool LoadSolentMarks(CWaypointList* list)
{
    CSolentMarkDlg dialog(list);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tessaly
