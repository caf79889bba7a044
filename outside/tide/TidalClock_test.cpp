// The tidal clock sets the streams for the instant it shows, the same instant the live display
// computes for when the program's clock reads it, in every time zone.
#include "outside/tide/TideWindows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QPushButton>

#include <chrono>
#include <mutex>

#include "foundation/DateTime.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"
#include "tides/TidalStreamThread.h"
#include "tides/TideTestSupport.h"

namespace {

struct Stream {
    double set = 0.0;
    double rate = 0.0;
};

Stream StreamOf(CTidalDiamond& diamonds)
{
    std::lock_guard<std::mutex> lock(diamonds.StreamMutex());
    return {diamonds.diamonds.at(0)->currentSet, diamonds.diamonds.at(0)->currentRate};
}

// One pass of the thread after `act`.
void Pass(CTidalStreamThread& thread, const std::function<void()>& act)
{
    const std::uint64_t before = thread.ChecksDone();
    act();
    thread.CheckNow();
    ASSERT_TRUE(thread.WaitForChecks(before + 2, std::chrono::seconds(20)));
}

TEST(TidalClock, SetsTheStreamsOfTheInstantTheLiveDisplayComputesForItInEveryZone)
{
    tidetest::TideWorld world;
    // A summer afternoon and a winter morning, in zones ahead of and behind universal time.
    const std::int64_t instants[] = {tidetest::Utc(2027, 7, 2, 15, 0), tidetest::Utc(2027, 1, 14, 8, 30)};
    for (const char* zone : {"Europe/London", "Europe/Berlin", "America/New_York"}) {
        tidetest::ScopedTimeZone scoped(zone);
        CNP159 tides;
        tides.SetUpYear(2027);
        CStandardPortList ports;
        LoadBuiltInHighLowWaters(ports, tides);
        CTidalDiamond diamonds;
        diamonds.LoadBuiltInDiamonds();
        diamonds.WriteMissingPorts(ports, tides);
        ASSERT_NE(diamonds.diamonds.at(0)->standardPort, nullptr);
        for (const std::int64_t instant : instants) {
            SCOPED_TRACE(std::string(zone) + " at " + std::to_string(instant));
            tidetest::ScopedProgramClock clock(instant);
            // The live display: the thread in real time on the program's clock.
            CTidalStreamThread thread(diamonds.StreamMutex(), nullptr);
            thread.SetData(&tides, &diamonds);
            thread.Start(false);
            Pass(thread, [&] { thread.SetRealTime(true); });
            const std::int64_t liveTime = thread.LastTime();
            const Stream live = StreamOf(diamonds);

            // The tidal clock window, set to the same instant as its user reads it.
            CTidalClockDlg window;
            window.SetThread(&thread);
            auto* edit = window.findChild<QDateTimeEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(edit->displayFormat().contains(QStringLiteral("UT")));
            const QDateTime shown = QDateTime::fromSecsSinceEpoch(instant).toTimeSpec(edit->timeSpec());
            edit->setDateTime(shown);
            EXPECT_EQ(edit->dateTime().toSecsSinceEpoch(), instant);
            auto* buttons = window.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            // Real time off, as the user unticks it.
            for (QCheckBox* box : window.findChildren<QCheckBox*>()) box->setChecked(false);
            Pass(thread, [&] { buttons->button(QDialogButtonBox::Apply)->click(); });
            EXPECT_FALSE(thread.IsRealTime());
            EXPECT_EQ(thread.LastTime(), liveTime);
            const Stream set = StreamOf(diamonds);
            EXPECT_DOUBLE_EQ(set.set, live.set);
            EXPECT_DOUBLE_EQ(set.rate, live.rate);
            thread.Stop();
        }
    }
}

}  // namespace
