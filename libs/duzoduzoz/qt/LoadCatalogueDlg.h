#pragma once
// The progress dialog of the ARCS catalogue load: a bar that follows the worker and a line of
// text. It starts the worker when it opens and closes when the worker reports its end; the
// user cannot close it before (Escape and the close box are ignored), so the worker never
// posts to a closed dialog. The worker is always joined before the dialog goes.

#include "controls/ColourDialogEx.h"
#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "libs/duzoduzoz/Export.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QProgressBar;

namespace platform::qt {
class QObjectMessagePort;
}

namespace duzoduzoz {

class CChartCatalogueThread;

class DUZODUZOZ_EXPORT CLoadCatalogueDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 25002;
    static constexpr int kProgressId = 32771;

    explicit CLoadCatalogueDlg(QWidget* parent = nullptr);
    ~CLoadCatalogueDlg() override;

    // The host's array that receives the entries when the load ends.
    void SetCatalogue(ArcsCatalogueArray* catalogue);
    // The ARCS root to load from; by default the one in the "MyCharts" data folder.
    void SetRoot(const std::string& root);

    // Starts the worker; false when it could not be started (the dialog then stays open until
    // the user closes it).
    virtual bool OnInitDialog();
    // wParam count, lParam total: count 0 sets the range 0 .. total, any other count the
    // position. 0.
    std::intptr_t OnProgressBar(std::uintptr_t wParam, std::intptr_t lParam);
    // Joins the worker, hands its entries to the host's array and ends the dialog with 1. 0.
    std::intptr_t OnEndThread(std::uintptr_t wParam, std::intptr_t lParam);

    bool IsLoading() const;
    // After the load: 1, or the first failure's code; and what went wrong, file by file.
    int Status() const { return status_; }
    const std::vector<std::string>& Problems() const { return problems_; }
    QProgressBar* ProgressBar() const { return progress_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* progress_;
    ArcsCatalogueArray* catalogue_ = nullptr;
    std::string root_;
    std::unique_ptr<platform::qt::QObjectMessagePort> port_;
    std::unique_ptr<CChartCatalogueThread> thread_;
    bool started_ = false;
    int status_ = kArcsOk;
    std::vector<std::string> problems_;
};

}  // namespace duzoduzoz

// Loads the ARCS catalogue into the host's array behind the progress dialog; returns when the
// load has ended. The array then holds the entries (empty when the catalogue could not be
// read).
DUZODUZOZ_EXPORT void LoadChartCatalogue(duzoduzoz::ArcsCatalogueArray& catalogue);
