/*
 * Ties the widgets of the boundary list window to its model. A button, double click, menu item or
 * header click calls a model method, and Show then copies rows, selection, sort arrow and button
 * states back into the widgets. The selection also travels the other way, from the list control to
 * the model, and showing_ keeps a refill from being taken for a user's selection. The sort mode is
 * read before the window opens and written when it is closed.
 */
#include "routes/qt/BoundaryListDlg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "controls/PopupMenu.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/qt/BoundarySheet.h"
#include "routes/qt/ListWindowView.h"

namespace {
// The model's texts are Windows-1252 bytes, so they are converted on their way into a widget.
QString Q(const std::string& text) { return platform::qt::FromWindows1252(text); }
}  // namespace

CBoundaryListDlg::CBoundaryListDlg(CBoundaryList& list, CDatum* datum, int sortMode, QWidget* parent,
                                   BoundaryListDialogModel::EditBoundaryFn edit)
    : CColourDialogEx(parent, BoundaryListDialogModel::kTemplateId)
{
    // The default editor has to be in place before the model takes the function over. It passes
    // this window as parent of the sheet and refers to the list and the datum, so both must
    // outlive the dialog.
    if (!edit)
        edit = [this, &list, datum](CBoundary& b) { return EditBoundary(b, list, datum, this); };
    model_ = std::make_unique<BoundaryListDialogModel>(list, sortMode, std::move(edit));
    setWindowTitle(Q(model_->Title()));

    list_ = new CMyListCtrl(this);
    list_->SetControlId(144);
    SetUpListWindowList(*list_);
    int c = 0;
    // c is compared before it is raised, so column 1, the name, gets 0 and the other columns get
    // 2.
    for (const std::string& column : BoundaryListDialogModel::Columns())
        list_->AddColumn(column, c++ == 1 ? 0 : 2);
    properties_ = new CColourButton(QStringLiteral("Properties"), this);
    display_ = new CColourButton(QStringLiteral("Display"), this);
    add_ = new CColourButton(QStringLiteral("Add"), this);
    remove_ = new CColourButton(QStringLiteral("Remove"), this);
    auto* buttons = new QHBoxLayout;
    for (CColourButton* b : {properties_, display_, add_, remove_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(480, 360);

    connect(properties_, &QPushButton::clicked, this, &CBoundaryListDlg::OnProperties);
    connect(display_, &QPushButton::clicked, this, &CBoundaryListDlg::OnDisplay);
    connect(add_, &QPushButton::clicked, this, &CBoundaryListDlg::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &CBoundaryListDlg::OnRemove);
    connect(list_, &QAbstractItemView::doubleClicked, this, &CBoundaryListDlg::OnProperties);
    connect(list_, &QWidget::customContextMenuRequested, this, &CBoundaryListDlg::OnContextMenu);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CBoundaryListDlg::OnColumnClick);
    // Connected before the first Show, whose own selection changes are ignored through showing_.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CBoundaryListDlg::OnSelectionChanged);
    Show();
    list_->AutoSizeColumns(false);
}

// Refilling the list changes its selection, and passing that on would overwrite the model's
// selection with a half-built one. The signals are therefore ignored until the rows are in, and
// the buttons are updated by hand at the end.
void CBoundaryListDlg::Show()
{
    showing_ = true;
    ShowListWindowRows(*list_, model_->Rows(), 4);
    const int arrow = model_->ArrowColumn();
    // ArrowColumn gives -1 when the sort mode names no column; the header then shows no arrow.
    list_->horizontalHeader()->setSortIndicatorShown(arrow >= 0);
    if (arrow >= 0)
        list_->horizontalHeader()->setSortIndicator(arrow, model_->ArrowAscending() ? Qt::AscendingOrder
                                                                                    : Qt::DescendingOrder);
    showing_ = false;
    ShowButtons();
}

void CBoundaryListDlg::ShowButtons()
{
    const auto b = model_->GetButtons();
    properties_->setEnabled(b.properties);
    display_->setEnabled(b.display);
    display_->setText(Q(b.displayText));
    remove_->setEnabled(b.remove);
}

// Changes made by Show or arriving during a removal are not the user's. The model sets its own
// selection in both cases, and Show brings the list into line with it.
void CBoundaryListDlg::OnSelectionChanged()
{
    if (showing_ || model_->IsRemoving())
        return;
    model_->Select(SelectedListRows(*list_));
    ShowButtons();
}

void CBoundaryListDlg::OnColumnClick(int column)
{
    // Qt stacks override cursors, so each one set needs its restore; an early return between the
    // two would leave the wait cursor on. A click changes the order or its direction, so Show runs
    // without asking for a result.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    model_->OnColumnClick(column);
    Show();
    QGuiApplication::restoreOverrideCursor();
}

void CBoundaryListDlg::OnProperties()
{
    if (model_->Properties())
        Show();
}

void CBoundaryListDlg::OnDisplay()
{
    if (model_->ToggleDisplay())
        Show();
}

void CBoundaryListDlg::OnAdd()
{
    if (model_->Add())
        Show();
}

void CBoundaryListDlg::OnRemove()
{
    if (model_->Remove())
        Show();
    else
        ShowButtons();
}

void CBoundaryListDlg::OnContextMenu(const QPoint& position)
{
    CPopupMenu menu(this);
    for (const auto& item : model_->ContextMenu())
        menu.AppendItem(item.id, Q(item.text))->setEnabled(item.enabled);
    // The position comes in viewport coordinates and is mapped to the screen for the menu. The
    // cases must match the ids given by the model's ContextMenu; a menu closed without a choice
    // falls to the default.
    switch (menu.Exec(list_->viewport()->mapToGlobal(position))) {
    case 1: OnProperties(); break;
    case 2: OnDisplay(); break;
    case 3: OnAdd(); break;
    case 4: OnRemove(); break;
    default: break;
    }
}

void CBoundaryListDlg::closeEvent(QCloseEvent* event)
{
    // The close box keeps the sort order for the next opening; Escape leaves it as it was.
    model_->Close();
    CColourDialogEx::closeEvent(event);
}

int ViewBoundaryDatabase(CBoundaryList& list, CDatum* datum, QWidget* parent)
{
    // The stored mode is read at each opening, so the order saved by the last close takes effect
    // here. exec returns only when the window is closed, so the list and datum need to live just
    // for this call.
    CBoundaryListDlg dialog(list, datum, BoundaryListDialogModel::ReadSortMode(), parent);
    return dialog.exec();
}
