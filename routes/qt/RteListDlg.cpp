#include "routes/qt/RteListDlg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "controls/PopupMenu.h"
#include "platform/qt/Text1252.h"
#include "routes/qt/ListWindowView.h"

namespace {
QString Q(const std::string& text) { return platform::qt::FromWindows1252(text); }
}  // namespace

CRteListDlg::CRteListDlg(ActivationContext& context, RouteWindowEnvironment environment, int sortMode,
                         QWidget* parent)
    : CColourDialogEx(parent, RouteListDialogModel::kTemplateId)
{
    model_ = std::make_unique<RouteListDialogModel>(context, std::move(environment), sortMode);
    setWindowTitle(QStringLiteral("Route Database"));
    list_ = new CMyListCtrl(this);
    list_->SetControlId(1071);
    SetUpListWindowList(*list_);
    int c = 0;
    for (const std::string& column : RouteListDialogModel::Columns())
        list_->AddColumn(column, c++ == 1 ? 0 : 2);

    properties_ = new CColourButton(QStringLiteral("Properties"), this);
    display_ = new CColourButton(QStringLiteral("Display"), this);
    activate_ = new CColourButton(QStringLiteral("Activate"), this);
    add_ = new CColourButton(QStringLiteral("Add"), this);
    remove_ = new CColourButton(QStringLiteral("Remove"), this);
    copy_ = new CColourButton(QStringLiteral("Copy"), this);
    // Earlier versions offered "Export to CSV" here without an action; it stays inactive.
    exportCsv_ = new CColourButton(QStringLiteral("Export to CSV"), this);
    exportCsv_->setEnabled(false);
    exportGps_ = new CColourButton(QStringLiteral("Export To GPS"), this);
    auto* buttons = new QHBoxLayout;
    for (CColourButton* b : {properties_, display_, activate_, add_, remove_, copy_, exportCsv_, exportGps_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(640, 400);

    connect(properties_, &QPushButton::clicked, this, &CRteListDlg::OnProperties);
    connect(display_, &QPushButton::clicked, this, &CRteListDlg::OnDisplay);
    connect(activate_, &QPushButton::clicked, this, &CRteListDlg::OnActivate);
    connect(add_, &QPushButton::clicked, this, &CRteListDlg::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &CRteListDlg::OnRemove);
    connect(copy_, &QPushButton::clicked, this, &CRteListDlg::OnCopy);
    connect(exportGps_, &QPushButton::clicked, this, &CRteListDlg::OnExportToGps);
    connect(list_, &QWidget::customContextMenuRequested, this, &CRteListDlg::OnContextMenu);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CRteListDlg::OnColumnClick);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CRteListDlg::OnSelectionChanged);
    list_->viewport()->installEventFilter(this);
    Show();
    list_->AutoSizeColumns(false);
}

void CRteListDlg::Show()
{
    showing_ = true;
    ShowListWindowRows(*list_, model_->Rows(), 4);
    const int arrow = model_->ArrowColumn();
    list_->horizontalHeader()->setSortIndicatorShown(arrow >= 0);
    if (arrow >= 0)
        list_->horizontalHeader()->setSortIndicator(arrow, model_->ArrowAscending() ? Qt::AscendingOrder
                                                                                    : Qt::DescendingOrder);
    showing_ = false;
    ShowButtons();
}

void CRteListDlg::ShowButtons()
{
    const auto b = model_->GetButtons();
    properties_->setEnabled(b.properties);
    display_->setEnabled(b.display);
    display_->setText(Q(b.displayText));
    activate_->setEnabled(b.activate);
    activate_->setText(Q(b.activateText));
    remove_->setEnabled(b.remove);
    exportGps_->setVisible(b.exportGpsVisible);
    exportGps_->setEnabled(b.exportGps);
    copy_->setVisible(model_->CopyVisible());
}

void CRteListDlg::OnSelectionChanged()
{
    if (showing_)
        return;
    model_->Select(SelectedListRows(*list_));
    ShowButtons();
}

bool CRteListDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = list_->indexAt(mouse->position().toPoint());
            const int row = index.isValid() ? index.row() : -1;
            if (event->type() == QEvent::MouseButtonPress) {
                OnListClick(row);
            } else if (row >= 0) {
                OnProperties();
                return true;
            }
        }
    }
    return CColourDialogEx::eventFilter(watched, event);
}

void CRteListDlg::OnListClick(int row)
{
    model_->OnClick(row);
    copy_->setVisible(model_->CopyVisible());
}

void CRteListDlg::OnColumnClick(int column)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    model_->OnColumnClick(column);
    Show();
    QGuiApplication::restoreOverrideCursor();
}

void CRteListDlg::OnProperties()
{
    if (model_->Properties())
        Show();
}

void CRteListDlg::OnDisplay()
{
    if (model_->ToggleDisplay())
        Show();
}

void CRteListDlg::OnActivate()
{
    if (model_->ToggleActivation())
        Show();
}

void CRteListDlg::OnAdd()
{
    if (model_->Add())
        Show();
}

void CRteListDlg::OnRemove()
{
    if (model_->Remove())
        Show();
    else
        ShowButtons();
}

void CRteListDlg::OnCopy()
{
    if (model_->Copy())
        Show();
}

void CRteListDlg::OnExportToGps()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    static_cast<void>(model_->ExportToGps());  // the upload's result is said by the model
    QGuiApplication::restoreOverrideCursor();
}

void CRteListDlg::OnContextMenu(const QPoint& position)
{
    CPopupMenu menu(this);
    for (const auto& item : model_->ContextMenu())
        menu.AppendItem(item.id, Q(item.text))->setEnabled(item.enabled);
    switch (menu.Exec(list_->viewport()->mapToGlobal(position))) {
    case 1: OnProperties(); break;
    case 2: OnDisplay(); break;
    case 3: OnActivate(); break;
    case 4: OnAdd(); break;
    case 5: OnRemove(); break;
    case 7: OnExportToGps(); break;
    default: break;  // 6, "Export to CSV", has no action
    }
}

void CRteListDlg::closeEvent(QCloseEvent* event)
{
    model_->Close();
    event->accept();
    accept();
}

int ViewRouteDatabase(ActivationContext& context, RouteWindowEnvironment environment, QWidget* parent)
{
    CRteListDlg dialog(context, std::move(environment), RouteListDialogModel::ReadSortMode(), parent);
    return dialog.exec();
}
