/*
 * Runs the catalogue load on a worker thread behind a modal dialog. Showing the dialog starts the
 * worker, whose messages arrive through a port and are handled by the dialog: progress moves the
 * bar, and the end message joins the worker, takes its results and closes the dialog. Whether
 * thread_ is set is the single sign that a load is running, and it decides whether the user may
 * close the dialog.
 */
#include "libs/duzoduzoz/qt/LoadCatalogueDlg.h"

#include "foundation/RegisteredMessages.h"
#include "libs/duzoduzoz/CatalogueThread.h"
#include "platform/qt/MessagePosting.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace duzoduzoz {

CLoadCatalogueDlg::CLoadCatalogueDlg(QWidget* parent) : CColourDialogEx(parent, kTemplateId)
{
    setWindowTitle(QStringLiteral("Loading Chart Catalogue ......"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QString::number(kProgressId));
    // A range of 0 to 0 makes Qt show a busy bar until the first progress message brings the
    // total.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    layout->addWidget(progress_);
    layout->addWidget(new QLabel(QStringLiteral("Please Wait ........."), this));
    setMinimumWidth(320);

    auto* messages = new platform::qt::MessageMap(this);
    messages->On(UM_PROGRESS_BAR, [this](const platform::RegisteredMessage& m) {
        return OnProgressBar(m.wParam, m.lParam);
    });
    messages->On(UM_END_THREAD, [this](const platform::RegisteredMessage& m) {
        return OnEndThread(m.wParam, m.lParam);
    });
}

CLoadCatalogueDlg::~CLoadCatalogueDlg()
{
    // A dialog destroyed without its end message (its host went away) still never leaves the
    // worker running: stop it and wait.
    if (thread_) {
        thread_->Stop();
        thread_->Join();
    }
}

void CLoadCatalogueDlg::SetCatalogue(ArcsCatalogueArray* catalogue) { catalogue_ = catalogue; }

void CLoadCatalogueDlg::SetRoot(const std::string& root) { root_ = root; }

bool CLoadCatalogueDlg::OnInitDialog()
{
    // The worker gets a raw pointer to the port, so the port is created first; as the earlier
    // member it is also destroyed later.
    port_ = std::make_unique<platform::qt::QObjectMessagePort>(this);
    thread_ = std::make_unique<CChartCatalogueThread>(port_.get(), root_);
    if (!thread_->Start()) {
        // Without this IsLoading() would stay true and the user could never close the dialog.
        thread_.reset();
        return false;
    }
    return true;
}

std::intptr_t CLoadCatalogueDlg::OnProgressBar(std::uintptr_t wParam, std::intptr_t lParam)
{
    if (wParam != 0)
        progress_->setValue(static_cast<int>(wParam));
    else
        progress_->setRange(0, static_cast<int>(lParam));
    return 0;
}

std::intptr_t CLoadCatalogueDlg::OnEndThread(std::uintptr_t, std::intptr_t)
{
    if (thread_) {
        // Joining first ensures that the worker no longer writes the results read below.
        thread_->Join();
        status_ = thread_->Status();
        problems_ = thread_->Problems();
        ArcsCatalogueArray loaded = thread_->TakeCatalogue();
        if (catalogue_) *catalogue_ = std::move(loaded);
        // Ends the loading state before done(), so closing is no longer refused.
        thread_.reset();
    }
    done(1);
    return 0;
}

bool CLoadCatalogueDlg::IsLoading() const { return thread_ != nullptr; }

void CLoadCatalogueDlg::reject()
{
    if (IsLoading()) return;  // only the worker's end closes the dialog while it loads
    CColourDialogEx::reject();
}

void CLoadCatalogueDlg::showEvent(QShowEvent* event)
{
    CColourDialogEx::showEvent(event);
    // A dialog can be shown more than once; the load starts only the first time.
    if (!started_) {
        started_ = true;
        if (catalogue_) catalogue_->clear();
        OnInitDialog();
    }
}

void CLoadCatalogueDlg::closeEvent(QCloseEvent* event)
{
    if (IsLoading()) {
        event->ignore();
        return;
    }
    CColourDialogEx::closeEvent(event);
}

}  // namespace duzoduzoz

void LoadChartCatalogue(duzoduzoz::ArcsCatalogueArray& catalogue)
{
    duzoduzoz::CLoadCatalogueDlg dialog;
    dialog.SetCatalogue(&catalogue);
    dialog.exec();
}
