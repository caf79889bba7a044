#pragma once
// The Communication library's windows: the serial-port set-up (each port's switch and line
// settings, saved to its file on OK) and the SMS set-up (the modem's port and the phones).
#include <cstdint>
#include <vector>

class CComArray;
class CSMS;
class QWidget;

// Modal; true when the user chose OK and the ports' settings were written.
bool RS232Setup(CComArray& ports, QWidget* parent);
// Modal; true when the user chose OK.
bool DoSmsConfigDlg(const std::vector<std::uint32_t>& ports, CSMS& sms, QWidget* parent);
