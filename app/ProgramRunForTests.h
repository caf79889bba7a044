#pragma once
// For tests that run the program on a drive of their own (StartDrive, or DemoDrive as a user's
// first start): a real start, the test's work in the frame with every box recorded, and the
// close, whose question is answered yes. The boxes of the start stay recorded for the work to
// look at.
#include "app/AppTestSupport.h"
#include "app/BoxesAtInputs.h"
#include "app/MainFrame.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "outside/notifex/Notifex.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"

#include <gtest/gtest.h>

#include <functional>

inline void RunProgram(const StartDrive& start, BoxesAtInputs& sink, const std::function<void(CMainFrame&)>& work)
{
    CQuorlApp quorl(platform::qt::FromFileName(start.runtime.path().string()));
    sink.frame = [&quorl] { return quorl.MainFrame(); };
    ASSERT_TRUE(quorl.InitInstance());
    work(*quorl.MainFrame());
    sink.Script({notifex::kYes});
    EXPECT_TRUE(quorl.MainFrame()->ShutDown());
    sink.frame = nullptr;
}

// The demo installed on `drive` and the program started on it in the simulation configuration
// (the built-in tides); the boxes go to `sink`, made before the start.
inline void RunDemoProgram(const DemoDrive& drive, notifex::RecordingSink& sink,
                           const std::function<void(CMainFrame&)>& work)
{
    ASSERT_TRUE(drive.Install());
    CQuorlApp quorl(platform::qt::FromFileName(drive.runtime().string()));
    ASSERT_TRUE(quorl.InitInstance(StartConfiguration::Simulation));
    CMainFrame* frame = quorl.MainFrame();
    ASSERT_NE(frame, nullptr);
    work(*frame);
    sink.Script({notifex::kYes});
    EXPECT_TRUE(frame->ShutDown());
}
