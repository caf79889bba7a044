#pragma once
// For tests that start the main frame itself: settings on a scratch drive, the program's
// options at their defaults without the port search at start, the UDP input on the loopback,
// and the serial ports of a fake system the test fills.
#include "app/AppTestSupport.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "controls/DockablePane.h"
#include "instruments/InputTestSupport.h"

#include <QApplication>

#include <memory>
#include <gtest/gtest.h>

class FrameStartTest : public FrameTestFixture {
protected:
    input_test::FakeSerialSystem serial;

    void SetUp() override
    {
        FrameTestFixture::SetUp();
        ASSERT_TRUE(SaveProgramOptions());
        ASSERT_TRUE(UseLoopbackUdpPort(0));
    }

    std::unique_ptr<CMainFrame> MakeFrame()
    {
        auto frame = std::make_unique<CMainFrame>(nullptr, &profile);
        frame->SetSerialSystem(&serial);
        return frame;
    }

    // The last run closed with `pane` floating: a frame shown, the pane floated, the workspace saved.
    void CloseWithPaneFloating(int pane)
    {
        auto before = MakeFrame();
        before->show();
        CMyDockablePane* floating = before->GetPane(pane);
        floating->show();
        floating->setFloating(true);
        QApplication::processEvents();
        before->SaveWorkspace();
    }
};
