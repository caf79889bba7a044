// The tide tables follow the date: a program left running through New Year goes on with the
// new year's tables, set up on a worker thread while the tide windows keep the old ones.
#include "app/FrameViewWindowLinks.h"
#include "app/MainFrame.h"
#include "tides/TideSetUp.h"
#include "tides/TidalStreamThread.h"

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
        AdoptYearTides(*prepared, np159_, standardPorts_, tidalDiamonds_);
        followedTideYear_ = np159_.year;
        ShowCurrentTidePort(*this);
        if (tidalStreamThread_)
            tidalStreamThread_->CheckNow();
        RefreshAllViews(false);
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
