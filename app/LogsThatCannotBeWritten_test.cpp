// The logs the program writes by itself while logging is on, the raw log, the logbook, the
// snapshots and the screen recording, where they cannot be written (a file stands where their
// folder goes): the reception and the redraws go on, and each log says once, by its file's or
// folder's name and the reason, that it is not written; not once a line or a picture.
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "foundation/DelimitedText.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/Ais.h"
#include "instruments/ReceiveBuffer.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "platform/qt/MessagePosting.h"
#include "recorders/LogBook.h"
#include "recorders/LogSnapShot.h"
#include "recorders/RawLog.h"
#include "recorders/ScreenRecorder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

class LogsThatCannotBeWritten : public FrameTestFixture {
protected:
    quorl::test::TempDir logs;

    // A line as an instrument delivers it on the frame's reception path.
    static void Receive(CMainFrame& frame, std::string body)
    {
        AppendNmeaChecksum(body);
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(body);
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 4, 0, std::any(ReceiveBufferPtr(buffer)));
    }
};

}  // namespace

TEST_F(LogsThatCannotBeWritten, EachLogSaysOnceByNameAndTheReceptionGoesOn)
{
    const RefusalsInBoxes refusalsInBoxes;
    // A file where the logs' folder goes.
    const std::string notAFolder = logs.folder() + "LOGS";
    std::ofstream(notAFolder) << "not a folder";
    CMainFrame frame(nullptr, &profile);
    frame.GetRawLog()->SetFolder(notAFolder + "/");
    frame.GetLogBook()->SetFolder(notAFolder + "/");
    frame.GetLogBook()->Settings().logAis = true;
    // The pictures' recorders on one day and a program clock that moves a day a redraw, so
    // that each redraw is due a picture and a frame.
    RecorderClock clock;
    clock.localNow = [] {
        DateTimeDef t{};
        t.year = 2026, t.month = 12, t.day = 17, t.hour = 0, t.minute = 30;
        return t;
    };
    clock.programSeconds = [seconds = 0.0]() mutable { return seconds += 86400.0; };
    CLogSnapShot& snapShots = *frame.GetSnapShots();
    snapShots.SetFolder(notAFolder + "/");
    snapShots.SetClock(clock);
    snapShots.enabled = true;
    CMyAVI& screen = *frame.GetScreenRecorder();
    screen.SetFolder(notAFolder + "/");
    screen.SetClock(clock);
    screen.SetReport([](const std::string&) {});
    screen.enabled = true;
    frame.FindCommand(19701)->trigger();  // logging on
    ASSERT_TRUE(frame.GetRawLog()->IsLogging());
    ASSERT_TRUE(frame.GetLogBook()->IsLogging());
    const std::size_t before = sink.boxes.size();

    // Three stations heard, each a raw-log line and a logbook row.
    for (const char* report : {"!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", "!AIVDM,1,1,,A,15MgK45P3@G?fl0E`JbR0OwT0@MS,0",
                               "!AIVDM,1,1,,B,15Mw1U0P00qNe8bE@:Q0GOwT0<1A,0"})
        Receive(frame, report);
    EXPECT_EQ(frame.GetAis()->GetCount(), 3);
    const std::uint64_t redraws = frame.ViewRefreshes();
    for (int redraw = 0; redraw < 3; ++redraw)
        frame.RefreshAllViews(false);
    EXPECT_EQ(frame.ViewRefreshes(), redraws + 3);

    std::string all;
    for (std::size_t i = before; i < sink.boxes.size(); ++i) all += sink.boxes[i].text + "\n";
    ASSERT_EQ(sink.boxes.size(), before + 4) << all;
    const struct {
        std::string path;
        std::string words;
    } logsSaid[] = {{frame.GetRawLog()->GetFilePath(), "The raw log \""},
                    {frame.GetLogBook()->GetLogPath(), "The logbook \""},
                    {notAFolder + "/", "The snapshot folder \""},
                    {screen.BlockPath(), "The screen recording \""}};
    for (const auto& log : logsSaid) {
        SCOPED_TRACE(log.words);
        ASSERT_FALSE(log.path.empty());
        const std::string start = log.words + log.path + "\" cannot be written";
        EXPECT_EQ(std::count_if(sink.boxes.begin() + static_cast<std::ptrdiff_t>(before), sink.boxes.end(),
                                [&](const notifex::Box& box) { return box.text.rfind(start, 0) == 0; }),
                  1)
            << all;
    }
    EXPECT_EQ(std::count_if(sink.boxes.begin() + static_cast<std::ptrdiff_t>(before), sink.boxes.end(),
                            [](const notifex::Box& box) {
                                return box.text.find("a file stands where one of its folders goes") != std::string::npos;
                            }),
              2)
        << all;
    frame.StopEverything();
}
