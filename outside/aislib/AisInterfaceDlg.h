#pragma once
// The AIS library's interface dialog: the AIS list's time-out, range filter and periodic report,
// with what the program hands it (ports and network inputs, whether the tender follows AIS, the
// program's mode and, when replaying, the replay sources).
#include <cstdint>
#include <string>
#include <vector>

class CAis;
class CTcpClient;
class CUdpReader;
class QWidget;

// The lines of the dialog (by label) that show the GPS position handed to the transponder and
// its last acknowledgement.
inline constexpr const char* kAisInterfaceGpsLine = "GPS Position";
inline constexpr const char* kAisInterfaceAckLine = "Acknowledgement";
// The lines showing the last report of another station and of the own transponder.
inline constexpr const char* kAisInterfaceTargetLine = "Last Target";
inline constexpr const char* kAisInterfaceOwnLine = "Own Vessel";
// The lines showing the last periodic AIS report sent (port and sentence) and the seconds
// left until the next one.
inline constexpr const char* kAisInterfaceReportLine = "Periodic Report";
inline constexpr const char* kAisInterfaceCountDownLine = "Next Report";
// The feed that tells the program's monitors this window is the AIS interface window.
inline constexpr const char* kAisInterfaceFeed = "AIS INTERFACE";

struct AisInterfaceArgs {
    std::vector<std::uint32_t> ports;
    CUdpReader* udp = nullptr;
    CTcpClient* tcp = nullptr;
    CAis* ais = nullptr;
    QWidget* frame = nullptr;
    bool tenderFollowsAis = false;
    bool monitorOnly = false;  // program mode other than vessel modes
    bool flag = true;
    bool replay = false;
    std::vector<std::string> replaySources;
};

// Modal; true when the user chose OK: the AIS list then holds the changes, saved.
bool DoAisInterfaceDlg(const AisInterfaceArgs& args, QWidget* parent);
