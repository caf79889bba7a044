#pragma once
// For tests that start the main frame itself: settings on a scratch drive, the program's
// options at their defaults without the port search at start, the UDP input on the loopback,
// and the serial ports of a fake system the test fills.
#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "controls/TestSettingsDrive.h"
#include "instruments/InputTestSupport.h"

#include <QSettings>
#include <memory>
#include <gtest/gtest.h>

class FrameStartTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    input_test::FakeSerialSystem serial;

    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.CheckComPortsAtStart = false;
        ASSERT_TRUE(SaveProgramOptions());
        ASSERT_TRUE(UseLoopbackUdpPort(0));
    }

    std::unique_ptr<CMainFrame> MakeFrame()
    {
        auto frame = std::make_unique<CMainFrame>(nullptr, &profile);
        frame->SetSerialSystem(&serial);
        return frame;
    }
};
