#pragma once
// The Helmsby library's autopilot set-up: whether the autopilot sentences are sent and on which
// serial port (from the program's port list), kept in the settings file "Auto Pilot".
#include <cstdint>
#include <vector>

class QWidget;

struct AutopilotSettings {
    static constexpr const char* kSettingsName = "Auto Pilot";
    bool active = false;          // "Active"
    std::uint16_t portNo = 0;     // "Port No"
    // Missing file or line: the defaults above.
    void Load();
    [[nodiscard]] bool Save() const;
};

// The feed that tells the program's monitors this window shows the autopilot output.
inline constexpr const char* kAutopilotOutputFeed = "AUTOPILOT";

// Modal; true when the user chose OK (the settings are then saved). While open it lists the
// sentences sent to the autopilot.
bool DoAutopilotDlg(AutopilotSettings& settings, const std::vector<std::uint32_t>& ports, QWidget* parent);
