#pragma once
// The fixture of tests that read what the autopilot is sent: a main frame's fixture with the
// GPS switched on and the autopilot on a serial line of its own, fixes received through the
// frame's reception and processed as the frame processes a new position, and the navigation
// console's values.
#include "app/ConsolePane.h"
#include "app/FrameLayout.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/NmeaTestSentences.h"
#include "foundation/DelimitedText.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/ComArray.h"
#include "instruments/InputMessages.h"
#include "instruments/InputTestSupport.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Vessel.h"
#include "outside/helmsby/AutoPilot.h"
#include "platform/qt/MessagePosting.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PilotFrameFixture : public FrameTestFixture {
protected:
    static constexpr std::uint16_t kGpsPort = 3;
    static constexpr std::uint16_t kPilotPort = 5;

    // The GPS and the autopilot on a serial line of its own, switched on as their settings do.
    void SwitchNavigationOn(CMainFrame& frame)
    {
        frame.SwitchGpsModeOn();
        frame.GetVessel()->recentreVesselOnScreen = false;
        pilot = serial.Add("/dev/fake-pilot");
        pilot->anyRate = true;
        input_test::WritePortFile(kPilotPort, "/dev/fake-pilot", 4800, true);
        CComArray& ports = *frame.GetComArray();
        ASSERT_EQ(ports.OpenPorts(frame.Port(), &serial, true), 1);
        ports.StartReaders();
        ASSERT_TRUE(ProcessEventsUntil([&ports] { return ports.FindOpenPort(kPilotPort) != nullptr; }));
        frame.GetAutoPilot()->settings.active = true;
        frame.GetAutoPilot()->settings.portNo = kPilotPort;
    }

    static void Receive(CMainFrame& frame, std::string body)
    {
        AppendNmeaChecksum(body);
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(body + "\r\n");
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, kGpsPort, 0, std::any(ReceiveBufferPtr(buffer)));
    }

    // A fix at 50 42' N 1 18' W (or at the latitude given, NMEA "ddmm.mmmm,N"), processed as
    // the frame processes a new position; then one round of what the autopilot is sent, from
    // one GGA to the next, by address.
    std::map<std::string, std::vector<std::string>> Fix(CMainFrame& frame, const std::string& latitude = "5042.0000,N")
    {
        const std::string rmc = "$GPRMC,120000.00,A," + latitude + ",00118.0000,W,5.0,000.0,151226,,,A";
        {
            std::lock_guard guard(pilot->lock);
            pilot->fromPort.clear();
        }
        clock.Advance(1);
        Receive(frame, rmc);
        frame.GetSentenceDispatch()->ProcessNewPosition();
        // Two receptions more: the first sends the round looked at, the second's GGA ends it.
        for (int round = 0; round < 2; ++round) {
            clock.Advance(1);
            Receive(frame, rmc);
        }
        std::string written;
        {
            std::unique_lock guard(pilot->lock);
            const auto ggas = [this] {
                int n = 0;
                for (std::size_t at = pilot->fromPort.find("$GPGGA"); at != std::string::npos;
                     at = pilot->fromPort.find("$GPGGA", at + 1))
                    ++n;
                return n;
            };
            EXPECT_TRUE(pilot->changed.wait_for(guard, std::chrono::seconds(10), [&] { return ggas() >= 3; }))
                << pilot->fromPort;
            written = pilot->fromPort;
        }
        const std::size_t first = written.find("$GPGGA");
        const std::size_t second = first == std::string::npos ? first : written.find("$GPGGA", first + 1);
        const std::size_t third = second == std::string::npos ? second : written.find("$GPGGA", second + 1);
        return NmeaSentencesByAddress(third == std::string::npos ? std::string() : written.substr(second, third - second));
    }

    // The name of the waypoint the RMB and the APB of a round send the autopilot to; empty
    // when the round has none.
    static std::string RmbName(std::map<std::string, std::vector<std::string>>& round)
    {
        return round["GPRMB"].size() > 5 ? round["GPRMB"][5] : std::string();
    }
    static std::string ApbName(std::map<std::string, std::vector<std::string>>& round)
    {
        return round["GPAPB"].size() > 10 ? round["GPAPB"][10] : std::string();
    }

    static CConsolePane* ConsolePane(CMainFrame& frame)
    {
        auto* console = qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane));
        EXPECT_NE(console, nullptr);
        return console;
    }
    static const CConsoleGrid& Console(CMainFrame& frame) { return ConsolePane(frame)->Values().Grid(); }

    instruments_test::SteppedClock clock;  // the devices' clock: the autopilot's interval
    input_test::FakeSerialSystem serial;
    std::shared_ptr<input_test::FakeLine> pilot;
};
