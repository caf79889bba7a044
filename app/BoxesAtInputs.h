#pragma once
// For tests of what the start says: every box it raises, recorded with whether the frame's
// UDP input was listening when it came up.
#include "app/MainFrame.h"
#include "outside/notifex/RecordingSink.h"

#include <functional>
#include <string>
#include <vector>

// Each box with whether the frame's UDP input was listening when it came up.
class BoxesAtInputs : public notifex::RecordingSink {
public:
    int Show(const notifex::Box& box) override
    {
        CMainFrame* shownBy = frame ? frame() : nullptr;
        listening.push_back(shownBy && shownBy->GetStartUpReport().udpListening &&
                            shownBy->GetUdpReader(0)->BoundPort() != 0);
        if (whileShown)
            whileShown(box);
        return notifex::RecordingSink::Show(box);
    }

    // The boxes whose text begins with the prefix, and how many of those came up with the
    // inputs open.
    int Beginning(const std::string& prefix, int* withInputsOpen = nullptr) const
    {
        int count = 0, open = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].text.rfind(prefix, 0) == 0) {
                ++count;
                open += listening[i] ? 1 : 0;
            }
        if (withInputsOpen)
            *withInputsOpen = open;
        return count;
    }

    std::string All() const
    {
        std::string all;
        for (const notifex::Box& box : boxes)
            all += box.text.substr(0, 200) + "\n---\n";
        return all;
    }

    std::function<CMainFrame*()> frame;
    std::function<void(const notifex::Box&)> whileShown;
    std::vector<bool> listening;
};
