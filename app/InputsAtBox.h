#pragma once
// For start-up tests: a recording sink that notes, when a box whose text begins with a given
// text is shown, whether the frame's inputs were open then (a box waits for its OK, and the
// program must not sit deaf to its position inputs meanwhile).
#include "app/MainFrame.h"
#include "outside/notifex/RecordingSink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class InputsAtBox : public notifex::RecordingSink {
public:
    // `serialPort`: the serial port number that must be open as well; 0 for none.
    explicit InputsAtBox(std::string prefix, std::uint16_t serialPort = 0)
        : prefix_(std::move(prefix)), serialPort_(serialPort)
    {
    }

    int Show(const notifex::Box& box) override
    {
        if (box.text.rfind(prefix_, 0) == 0) {
            ++shown;
            CMainFrame* shownBy = frame ? frame() : nullptr;
            listening = shownBy && shownBy->GetStartUpReport().udpListening &&
                        shownBy->GetUdpReader(0)->BoundPort() != 0;
            serialOpen = shownBy && (serialPort_ == 0 || shownBy->GetComArray()->FindOpenPort(serialPort_));
        }
        return notifex::RecordingSink::Show(box);
    }

    // The frame that starts (it may not exist yet when the watch begins).
    std::function<CMainFrame*()> frame;
    int shown = 0;
    bool listening = false;
    bool serialOpen = false;

private:
    std::string prefix_;
    std::uint16_t serialPort_;
};
