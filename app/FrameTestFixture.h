#pragma once
// The fixture of tests that make the program's main frame: a fresh settings drive and profile,
// message boxes recorded instead of shown, default program options, no serial-port check at
// construction and the UDP input on a free loopback port.
#include "app/AppTestSupport.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"

#include <QSettings>
#include <gtest/gtest.h>

class FrameTestFixture : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;

    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.CheckComPortsAtStart = false;
        UseLoopbackUdpPort();
    }
    void TearDown() override { ProgramOptions = ProgramOptionsDef{}; }
};
