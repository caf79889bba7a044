// The main frame's shut-down: what the next start needs is saved, then every timer, reader and
// thread is stopped and joined before anything it uses is freed.
#include "app/MainFrame.h"

#include "charts/ChartCatalogue.h"
#include "controls/ApplicationColours.h"
#include "foundation/Utf8Text.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// What could not be saved, one line a file, said before the program ends: the next start
// would otherwise come up without the user's settings or windows and nothing to say why.
void SayFailedSaves(const std::vector<platform::FailedSave>& failed, QWidget* parent)
{
    if (failed.empty())
        return;
    std::string text = "These files could not be saved as the program closed; the next start goes on without "
                       "what they should hold:\n";
    for (const platform::FailedSave& save : failed)
        text += "\n" + QuotedFileName(save.path) + ": " + FileNameAsText(save.reason) + ".";
    ErrorMessage(text, parent);
}

void HideOtherWindows(QWidget* frame)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != frame && window->isVisible())
            window->hide();
}

}  // namespace

bool CMainFrame::ShutDown()
{
    if (ExitSoftwareYN() != notifex::kYes)
        return false;
    if (closeHooks_.answered)
        closeHooks_.answered();
    // A close is a cancel: the object a tool has under the mouse is taken out and what the
    // tool leaves is saved as the lists then show it, as Escape would, so the next start reads
    // what the user last saw and nothing where the mouse happened to rest.
    CancelActiveViewTool();
    for (QTimer* timer : timers_)
        if (timer)
            timer->stop();
    // Every save below that fails, and any a stopping worker makes, is noted with its reason.
    platform::FailedSaveRecord failedSaves;
    // Their results are the record's: it says every failure below in one box.
    static_cast<void>(SaveProgramOptions());
    static_cast<void>(SaveToolBarLayout());
    SaveWorkspace();
    static_cast<void>(SaveChartWindows());
    // The stations heard since the AIS dictionary's last save, here so that a failure is listed.
    static_cast<void>(ais_.dictionary.SaveIfChanged());
    // The list file of the route position lists, written here rather than as the frame is
    // freed, after the list has been said.
    static_cast<void>(routePositionLists_.Save());
    // The last positions the NTv2 grid shifted, here rather than as the datum is freed.
    static_cast<void>(datum_.m_NTv2.SaveIfUsed());
    StopEverything();
    if (catalogue_)
        catalogue_->RemoveAll();
    // Night mode does not outlive the program.
    RestoreSystemColours();
    const std::vector<platform::FailedSave> failed = failedSaves.Take();
    shutDownSavesFailed_ = !failed.empty();
    shutDown_ = true;
    // A box the program raised on its own and nobody answered goes with the program.
    notifex::CloseStandingBoxes();
    // No window of the program outlives its close: the second-monitor chart, a modeless window
    // or a floating pane left standing would keep the program running without its inputs.
    HideOtherWindows(this);
    if (closeHooks_.stopped)
        closeHooks_.stopped();
    SayFailedSaves(failed, this);
    return true;
}

void CMainFrame::StopEverything()
{
    if (stopped_)
        return;
    stopped_ = true;
    for (QTimer* timer : timers_)
        if (timer)
            timer->stop();

    // The inputs first, so that nothing new arrives while the rest stops.
    portWatcher_.reset();
    comArray_.RemoveAll();
    for (auto& reader : udpReaders_)
        reader->Close();
    for (auto& client : tcpClients_)
        client->Disconnect();
    garminPolling_ = false;
    garminReaders_.reset();  // joins every Garmin reader
    if (buzzerStarted_)
        buzzer_->Stop();

    // Every worker is joined before the lists it reads are emptied or freed.
    if (wreckThread_)
        wreckThread_->Stop();
    for (COlexThread& thread : olexThreads_)
        thread.Stop();
    activeWaypointThread_.Stop();
    if (tidalStreamThread_)
        tidalStreamThread_->Stop();
    wreckSearch_.ClearResults();
    wrecks_.RemoveAll();
}
