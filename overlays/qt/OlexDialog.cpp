/*
 * Shows two plot data sets side by side in one dialog and imports new files for them on a worker
 * thread. ImportFile starts the worker, whose messages come back through port_ and messages_ to
 * OnProgress; that moves the progress bar and finally hands the result to the set's COlex and
 * refills its lists. One worker serves both sets, and running_ holds the set being imported, or
 * -1. Ticks in the lists reach the COlex objects only in accept, whereas an import or a removal
 * changes them at once.
 */
#include "overlays/qt/OlexDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/DataFolders.h"
#include "foundation/RegisteredMessages.h"
#include "foundation/qt/FileDialogStart.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"

namespace {

constexpr const char* kExplanation =
    "The data of these overlays is published in many different fishing-plotter formats. This "
    "software reads the OLEX files, so when downloading data from the two providers' web sites "
    "select the OLEX files. Other formats will not work within this software, although all the "
    "data is contained in the OLEX files.";

// Texts kept in the COlex objects are Windows-1252 bytes and need converting before Qt shows them.
QString FromFile(const std::string& text) { return platform::qt::FromWindows1252(text); }

}  // namespace

COlexDlg::COlexDlg(COlex& fishSafe, COlex& kisOrca, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("FishSAFE / KIS-ORCA");
    // The sets must have their COlex before BuildSet runs, because it reads the file path from it.
    sets_[kFishSafe].olex = &fishSafe;
    sets_[kFishSafe].rowsPerList = 10;
    sets_[kKisOrca].olex = &kisOrca;
    sets_[kKisOrca].rowsPerList = 3;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildSet(kFishSafe, "Oil and Gas - Pipeline and Structures", "FishSAFE"));
    layout->addWidget(BuildSet(kKisOrca, "Subsea Cables and Wind Farms", "KIS-ORCA"));
    auto* explanation = new QLabel(kExplanation);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* information = new QGroupBox("Information");
    auto* infoLayout = new QVBoxLayout(information);
    showInfo_ = new QCheckBox(
        "Show Icons where information can be obtained by clicking on them (! = Point, ? = Linear)");
    // One box stands for both sets. It starts from the first set's flag, and a click writes the
    // new state to both at once, without waiting for OK.
    showInfo_->setChecked(fishSafe.showInfo);
    connect(showInfo_, &QCheckBox::clicked, this, [this](bool on) {
        for (SetControls& s : sets_)
            s.olex->showInfo = on;
    });
    infoLayout->addWidget(showInfo_);
    layout->addWidget(information);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &COlexDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COlexDlg::reject);
    layout->addWidget(buttons);

    port_ = std::make_unique<platform::qt::QObjectMessagePort>(this);
    messages_ = new platform::qt::MessageMap(this);
    messages_->On(UM_PROGRESS_BAR, [this](const platform::RegisteredMessage& m) { return OnProgress(m); });

    // The lists are created in BuildSet, so they can be filled only after both calls to it.
    FillLists(kFishSafe);
    FillLists(kKisOrca);
}

// Members are destroyed in reverse order of declaration, so port_ would go before worker_. Without
// the explicit stop, a running import could still post to a port that no longer exists.
COlexDlg::~COlexDlg()
{
    worker_.Stop();  // before the port and the receiver go
}

QWidget* COlexDlg::BuildSet(Set set, const QString& heading, const QString& group)
{
    SetControls& s = sets_[set];
    auto* box = new QGroupBox(group);
    auto* layout = new QVBoxLayout(box);
    auto* headingLabel = new QLabel(heading);
    QFont bold("Tahoma");
    bold.setPixelSize(20);
    bold.setBold(true);
    headingLabel->setFont(bold);
    headingLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(headingLabel);
    s.title = new QLabel;
    s.title->setAlignment(Qt::AlignCenter);
    layout->addWidget(s.title);

    auto* fileRow = new QHBoxLayout;
    s.select = new QPushButton("Select File");
    s.path = new QLabel(FromFile(s.olex->filePath));
    s.remove = new QPushButton("Remove");
    fileRow->addWidget(s.select);
    fileRow->addWidget(s.path, 1);
    fileRow->addWidget(s.remove);
    layout->addLayout(fileRow);
    connect(s.select, &QPushButton::clicked, this, [this, set] { ChooseFile(set); });
    connect(s.remove, &QPushButton::clicked, this, [this, set] { Remove(set); });

    auto* listRow = new QHBoxLayout;
    // The loop variable is a reference to the pointer, so each new list is stored in the set's
    // array.
    for (QTreeWidget*& list : s.lists) {
        list = new QTreeWidget;
        list->setColumnCount(2);
        list->setHeaderLabels({"Feature", "Total"});
        list->setRootIsDecorated(false);
        list->header()->setDefaultAlignment(Qt::AlignCenter);
        listRow->addWidget(list);
    }
    layout->addLayout(listRow);
    s.progress = new QProgressBar;
    // Hidden until the first progress message of an import, and hidden again when the result
    // arrives.
    s.progress->hide();
    layout->addWidget(s.progress);
    return box;
}

// Rebuilds the set's lists from its COlex, check boxes included, so it has to run after whatever
// changes the categories.
void COlexDlg::FillLists(Set set)
{
    SetControls& s = sets_[set];
    s.title->setText(FromFile(s.olex->title));
    // Each inner list holds category numbers, dealt out with at most rowsPerList to a list. With 3
    // a list, four categories give three rows and then one.
    const auto rows = OlexCategoryRows(*s.olex, s.rowsPerList);
    for (std::size_t l = 0; l < s.lists.size(); ++l) {
        QTreeWidget* list = s.lists[l];
        list->clear();
        for (int category : rows[l]) {
            const OlexCategory& c = s.olex->categories[static_cast<std::size_t>(category)];
            auto* item = new QTreeWidgetItem(list, {FromFile(c.name), QString::number(c.count)});
            item->setCheckState(0, c.shown ? Qt::Checked : Qt::Unchecked);
            // A row's position is not its category number, as the second row may be category 4.
            // The number travels with the item so that accept can find the category again.
            item->setData(0, Qt::UserRole, category);
            item->setTextAlignment(1, Qt::AlignCenter);
        }
        list->resizeColumnToContents(0);
        list->resizeColumnToContents(1);
    }
}

void COlexDlg::ChooseFile(Set set)
{
    const QString filter = set == kFishSafe ? "FishSAFE File (*.gz)" : "KIS ORCA File (*.gz)";
    const QString path = QFileDialog::getOpenFileName(this, "Fish File Oil an Gas Pipeline and Structures",
                                                      FileDialogStart(sets_[set].olex->filePath, GetOverlaysFolder()),
                                                      filter);
    if (path.isNull())
        return;  // cancelled
    ImportFile(set, path);
}

bool COlexDlg::ImportFile(Set set, const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) {
        WarningMessage("Requires a file name", this, 0x300030);
        return false;
    }
    // The single worker is shared, so an import in one set also keeps the other from starting.
    if (IsImporting())
        return false;
    SetControls& s = sets_[set];
    s.olex->filePath = platform::qt::ToWindows1252(trimmed);
    // Set before the worker starts, because OnProgress uses it to find the set and drops messages
    // while it is negative. If the start fails, this and the disabled buttons are undone.
    running_ = set;
    SetBusy(true);
    if (!worker_.Start(s.olex->filePath, s.olex->name, port_.get())) {
        running_ = -1;
        SetBusy(false);
        return false;
    }
    return true;
}

void COlexDlg::Remove(Set set)
{
    SetControls& s = sets_[set];
    s.olex->RemoveAll();
    s.path->setText(FromFile(s.olex->filePath));
    FillLists(set);
    // Removal is stored immediately, so a later Cancel does not bring the file back.
    s.olex->SaveSettings();
}

void COlexDlg::SetBusy(bool busy)
{
    ok_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    // The buttons of both sets are switched, not just those of the set being imported.
    for (SetControls& s : sets_) {
        s.select->setEnabled(!busy);
        s.remove->setEnabled(!busy);
    }
}

// Handles two kinds of message: one carrying an OlexImportResult ends the import, while the others
// report progress, with the position in wParam and, at position 0, the size in lParam.
std::intptr_t COlexDlg::OnProgress(const platform::RegisteredMessage& message)
{
    // A message that arrives when no import is under way has no set to go to.
    if (running_ < 0)
        return 0;
    SetControls& s = sets_[static_cast<std::size_t>(running_)];
    if (const auto* result = std::any_cast<OlexImportResult>(&message.payload)) {
        // The payload is const, so a copy is made that Adopt can take over. Both message texts are
        // taken first, since the copy is not to be read after the move.
        OlexImportResult copy = *result;
        const std::string unknown = OlexUnknownLinesText(copy);
        const std::string error = copy.error;
        s.olex->Adopt(std::move(copy));
        s.progress->hide();
        // The set is kept aside because running_ is cleared before the lists are refilled. The
        // dialog is out of its importing state before a warning appears.
        const Set set = static_cast<Set>(running_);
        running_ = -1;
        worker_.Stop();
        FillLists(set);
        SetBusy(false);
        // An error takes precedence over the unknown lines, so an import ends with one box at
        // most.
        if (!error.empty())
            WarningMessage(error, this);
        else if (!unknown.empty())
            WarningMessage(unknown, this);
        return 0;
    }
    // Position 0 marks the start. A file of 3,000,000,000 bytes gives a range of 0 to 2,929,688.
    // The added 1 keeps a file under 1 KB from giving a range of 0 to 0, which Qt shows as a busy
    // indicator.
    if (message.wParam == 0) {
        // The bar counts in kilobytes so that files past 2 GB fit its int range.
        s.progress->setRange(0, static_cast<int>(message.lParam / 1024 + 1));
        s.progress->setValue(0);
        s.progress->show();
        s.path->setText(FromFile(s.olex->filePath));
    } else {
        s.progress->setValue(static_cast<int>(message.wParam / 1024));
    }
    return 0;
}

// Copies the ticks into the categories and saves both sets. The check for an import is needed
// besides the disabled button, as accept can also be called directly.
void COlexDlg::accept()
{
    if (IsImporting())
        return;
    for (SetControls& s : sets_) {
        for (QTreeWidget* list : s.lists) {
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                const int category = item->data(0, Qt::UserRole).toInt();
                s.olex->categories[static_cast<std::size_t>(category)].shown = item->checkState(0) == Qt::Checked;
            }
        }
        s.olex->SaveSettings();
    }
    QDialog::accept();
}

// Escape and the window's close button also end up here in a QDialog, so disabling Cancel alone
// would not keep the dialog open during an import. Otherwise the ticks are simply dropped with the
// lists.
void COlexDlg::reject()
{
    if (!IsImporting())
        QDialog::reject();
}
