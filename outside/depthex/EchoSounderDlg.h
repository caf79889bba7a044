#pragma once
// The Depthex library's echo-sounder set-up: the sounder's switches, its serial port (from the
// program's port list) and its time-out.
#include <cstdint>
#include <vector>

class CBathyUnit;
class QWidget;

// Modal; true when the user chose OK: the sounder holds the changes and its settings file is
// written (a failure is said with the file and the reason, and the changes last for the run).
bool DoEchoSounderDlg(CBathyUnit& sounder, const std::vector<std::uint32_t>& ports, QWidget* parent);
