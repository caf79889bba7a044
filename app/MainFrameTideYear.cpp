// The tide tables follow the date: a program left running through New Year goes on with the
// new year's tables, set up on a worker thread while the tide windows keep the old ones.
#include "app/FrameViewWindowLinks.h"
#include "app/MainFrame.h"
#include "outside/notifex/Notifex.h"
#include "tides/TideSetUp.h"
#include "tides/TidalStreamThread.h"
#include "foundation/SettingsSaves.h"

#include <chrono>

void CMainFrame::FollowTideYear()
{
    // Only tables the start set up follow the date.
    if (followedTideYear_ == 0)
        return;
    if (tideYearWork_.valid()) {
        if (tideYearWork_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        const std::shared_ptr<YearTides> prepared = tideYearWork_.get();
        if (!prepared || prepared->tides.year != TideYearNow())
            return;  // the clock moved again meanwhile: the next tick starts over
        const int shownBefore = np159_.currentPort;
        const std::vector<std::string> missing =
            AdoptYearTides(*prepared, np159_, standardPorts_, tidalDiamonds_);
        followedTideYear_ = np159_.year;
        // The port shown keeps its number in the new list; a restart shows it too.
        if (np159_.currentPort != shownBefore)
            SayIfSettingsNotSaved("tide settings", [&] { return np159_.WriteSettings(); });
        ShowCurrentTidePort(*this);
        if (tidalStreamThread_)
            tidalStreamThread_->CheckNow();
        RefreshAllViews(false);
        // What the new year's tide data cannot give (a port shown no more, streams lost) is said
        // as a start with those data says it.
        const std::string notice = TakeTideDataNotice(np159_, standardPorts_, missing);
        if (!notice.empty())
            WarningMessage(notice, this);
        return;
    }
    const int year = TideYearNow();
    if (year == followedTideYear_)
        return;
    tideYearWork_ = std::async(std::launch::async,
                               [year] { return std::shared_ptr<YearTides>(PrepareYearTides(year)); });
}

void CMainFrame::WaitForTideYearWork()
{
    if (tideYearWork_.valid())
        tideYearWork_.wait();
}
