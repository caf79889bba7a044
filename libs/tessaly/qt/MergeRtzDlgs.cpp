/*
 * Runs two modal dialogs over the route models: one merges two stored routes, the other loads an
 * RTZ file and lists what it holds. Each constructor builds the widgets, fills them from the model
 * and then connects the signals; from there on a slot hands the user's choice to the model and the
 * texts and rows are set again from it. The two free functions run a dialog and turn its result
 * into a bool. The merge dialog is not given the caller's list, so MergeRoute reads that list
 * again, while the RTZ model works on the list it gets.
 */
#include "libs/tessaly/qt/MergeRtzDlgs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "libs/tessaly/OpenFileDialog.h"
#include "libs/tessaly/RouteEditing.h"
#include "libs/tessaly/qt/WidgetText.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

CMergeRoutesDlg::CMergeRoutesDlg(QWidget* parent) : CColourDialogEx(RouteMerging::kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Merge Routes"));
    m_baseBox = new QComboBox(this);
    m_baseBox->setObjectName(QStringLiteral("7227"));
    m_appendBox = new QComboBox(this);
    m_appendBox->setObjectName(QStringLiteral("7228"));
    // Both boxes take the same titles in the same order, so a box index is the index that
    // SelectBase() and SelectAppend() pass to the model.
    for (const std::string& title : m_model.Titles()) {
        m_baseBox->addItem(Text(title));
        m_appendBox->addItem(Text(title));
    }
    m_baseCount = new QLabel(this);
    m_baseCount->setObjectName(QStringLiteral("7230"));
    m_appendCount = new QLabel(this);
    m_appendCount->setObjectName(QStringLiteral("7231"));
    m_merge = new CColourButton(QStringLiteral("Merge"), this);
    m_merge->setObjectName(QStringLiteral("1"));
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Base Route"), this), 0, 0);
    grid->addWidget(m_baseBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Waypoints"), this), 0, 2);
    grid->addWidget(m_baseCount, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Route to Append"), this), 1, 0);
    grid->addWidget(m_appendBox, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Waypoints"), this), 1, 2);
    grid->addWidget(m_appendCount, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_merge);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Filling the boxes has moved their current index from -1 to 0. The signals are connected only
    // after this, so no slot runs for that, and the first display comes from the model's own
    // starting selection.
    Show();

    connect(m_baseBox, &QComboBox::currentIndexChanged, this, [this](int index) { OnBaseChanged(index); });
    connect(m_appendBox, &QComboBox::currentIndexChanged, this, [this](int index) { OnAppendChanged(index); });
    connect(m_merge, &QPushButton::clicked, this, [this] { OnMerge(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CMergeRoutesDlg::Show()
{
    m_baseCount->setText(platform::qt::FromWindows1252(m_model.BaseCount()));
    m_appendCount->setText(platform::qt::FromWindows1252(m_model.AppendCount()));
    m_merge->setVisible(m_model.MergeVisible());
}

void CMergeRoutesDlg::OnBaseChanged(int index)
{
    m_model.SelectBase(index);
    Show();
}

void CMergeRoutesDlg::OnAppendChanged(int index)
{
    m_model.SelectAppend(index);
    Show();
}

void CMergeRoutesDlg::OnMerge()
{
    // A merge that does not succeed leaves the dialog open for another choice.
    if (m_model.Merge())
        accept();
}

bool MergeRoute(CRouteList* routes)
{
    CMergeRoutesDlg dialog;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A null list skips the reading, and the result is still true since the merge itself is done.
    if (routes)
        routes->ReadDatabase();
    return true;
}

CLoadRTZDlg::CLoadRTZDlg(CRouteList* list, QWidget* parent)
    : CColourDialogEx(RtzLoading::kTemplateId, parent), m_model(list)
{
    setWindowTitle(QStringLiteral("Load RTZ (Route File)"));
    auto* load = new CColourButton(QStringLiteral("Load"), this);
    load->setObjectName(QStringLiteral("1077"));
    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("1079"));
    m_listCtrl = new CMyListCtrl(this);
    m_listCtrl->setObjectName(QStringLiteral("1078"));
    m_listCtrl->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listCtrl->setShowGrid(true);
    m_listCtrl->AddColumn("Name");
    m_listCtrl->AddColumn("Waypoints");
    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* top = new QHBoxLayout;
    top->addWidget(load);
    top->addWidget(m_file, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_listCtrl, 1);
    layout->addLayout(buttons);
    resize(420, 300);
    Refresh();

    connect(load, &QPushButton::clicked, this, [this] { OnLoad(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CLoadRTZDlg::Refresh()
{
    m_listCtrl->DeleteAllItems();
    m_file->setText(Text(m_model.BaseName()));
    int row = 0;
    for (const auto& cells : m_model.Rows()) {
        // Each row of the model must have at least two cells, the name and the number of
        // waypoints.
        m_listCtrl->InsertItem(row, cells[0]);
        m_listCtrl->SetItemText(row, 1, cells[1]);
        ++row;
    }
    m_listCtrl->AutoSizeColumns(true);
}

void CLoadRTZDlg::OnLoad()
{
    OpenFileRequest request;
    request.filter = "RTZ Files (*.rtz)|*.rtz||";
    request.defaultExtension = "rtz";
    request.initialName = m_model.Path();
    std::string path;
    // A cancelled file dialog leaves the model as it was, and the refresh below then shows the
    // same rows again.
    if (AskOpenFileName(request, path))
        m_model.Load(path);
    Refresh();
}

// The reject here is QDialog's own: this class overrides reject() to call OnCancel(), which would
// run the model's Cancel() after its Ok() had already been tried.
void CLoadRTZDlg::OnOK()
{
    if (m_model.Ok())
        accept();
    else
        QDialog::reject();
}

void CLoadRTZDlg::OnCancel()
{
    m_model.Cancel();
    // A plain reject() would come back here through the override and recurse without end.
    QDialog::reject();
}

bool LoadRTZFile(CRouteList* routes)
{
    CLoadRTZDlg dialog(routes);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tessaly
