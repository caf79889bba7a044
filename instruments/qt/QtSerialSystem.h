#pragma once
// The machine's serial ports through QSerialPort: the devices QSerialPortInfo lists, and a
// device object for a port's reader thread.
//
// A QSerialPort belongs to the thread that makes it; the reader thread makes, uses and
// destroys its own, so no other thread's event loop ever reads the port behind its back.

#include <memory>
#include <string>
#include <vector>

#include "instruments/SerialDevice.h"

class CQtSerialSystem : public ISerialSystem {
public:
    std::vector<std::string> PresentDevices() override;
    bool DeviceExists(const std::string& path) override;
    bool Probe(const std::string& path) override;
    std::unique_ptr<ISerialDevice> MakeDevice(const std::string& path) override;
};
