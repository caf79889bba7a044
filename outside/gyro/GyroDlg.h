#pragma once
// The Gyro library's set-up dialog: the gyro compass's switches, its serial port (from the
// program's port list) and its time-out.
#include <cstdint>
#include <vector>

class CGyro;
class QWidget;

// The feed that marks the gyro's window: besides the heading lines it lists the GPS's VTG lines.
inline constexpr const char* kGyroMonitorFeed = "GYRO MONITOR";

// Modal; true when the user chose OK: the gyro holds the changes and its settings file is
// written (a failure is said with the file and the reason, and the changes last for the run).
bool DoGyroDlg(CGyro& gyro, const std::vector<std::uint32_t>& ports, QWidget* parent);
