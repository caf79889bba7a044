#pragma once
// The AIS library's ARPA monitor: the radar-target properties, and while the window is open the
// radar's lines as they arrive (OSD, TTM, TLL), a row per target it reports and the own-ship
// data the targets are related to.
#include "instruments/qt/ArpaPropertiesDlg.h"
#include "outside/panes/ValueRows.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CArpaTargetsPane;
class CTcpClient;
class CUdpReader;
class QLabel;
class QPlainTextEdit;

// The inputs the radar may be read from, shown in the window.
struct ArpaMonitorInputs {
    std::vector<std::uint32_t> ports;  // serial ports
    const CUdpReader* udp = nullptr;
    const CTcpClient* tcp = nullptr;
};

class CArpaMonitorDlg : public CArpaPropertiesDlg {
public:
    // Received lines kept in the window; older ones scroll away.
    static constexpr int kRawDataLines = 200;

    explicit CArpaMonitorDlg(CArpa& arpa, QWidget* parent = nullptr, const ArpaMonitorInputs& inputs = {});

    // A line the radar sent on `port` (0: shown without a port).
    void UpdateRawData(int port, std::string_view text);
    // The target's row, made when it is the first report of its number.
    void UpdateTarget(const ArpaTargetRecord& target);
    // The list's own position, heading, speed and course; marked "(OSD)" when the radar gives
    // them.
    void UpdateOwnShip(const CArpa& arpa);

    CArpaTargetsPane* Targets() const { return targets_; }

private:
    QPlainTextEdit* rawData_ = nullptr;
    CArpaTargetsPane* targets_ = nullptr;
    QLabel* ownPosition_ = nullptr;
    QLabel* ownHeading_ = nullptr;
    QLabel* ownSogCog_ = nullptr;
    // The own-ship data comes with every fix and radar line: the position style and the speed
    // unit are not read from their files for each.
    panes::CPositionTexts positions_;
    panes::CSpeedTexts speeds_;
};
