#pragma once
// The Gyro library's set-up dialog: the gyro compass's switches, its serial port (from the
// program's port list) and its time-out.
#include <cstdint>
#include <vector>

class CGyro;
class QWidget;

// The feed that marks the gyro's window: besides the heading lines it lists the GPS's VTG lines.
inline constexpr const char* kGyroMonitorFeed = "GYRO MONITOR";

// Modal; true when the user chose OK and the gyro holds the changes (for this run: the
// file's later lines belong to the gyro's own reader, so the dialog does not write it).
bool DoGyroDlg(CGyro& gyro, const std::vector<std::uint32_t>& ports, QWidget* parent);
