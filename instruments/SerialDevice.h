#pragma once
// What the serial readers need of the operating system's serial ports. The program's
// implementation sits on QSerialPort (instruments/qt/QtSerialSystem.h); tests use fakes.
//
// A device object is made, used and destroyed on one thread: its port's reader thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SerialLineSettings {
    std::int32_t baudRate = 9600;
    char parity = 'N';  // N, O, E, M, S
    std::int32_t dataBits = 8;
    std::int32_t stopBits = 1;
    // RS-485 half duplex: RTS on only while sending.
    bool halfDuplex485 = false;
};

class ISerialDevice {
public:
    virtual ~ISerialDevice() = default;
    // Opens for reading and writing, not shared, with the line settings; false on failure.
    virtual bool Open(const SerialLineSettings& line) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Waits at most waitMs for bytes, then reads at most `size` of them. Returns the bytes
    // read, 0 when none came, -1 when the device failed (it went away).
    virtual int Read(char* bytes, int size, int waitMs) = 0;
    // Bytes written, -1 on failure.
    virtual int Write(const char* bytes, int count) = 0;
};

class ISerialSystem {
public:
    virtual ~ISerialSystem() = default;
    // The serial devices present (device paths), in a stable order.
    virtual std::vector<std::string> PresentDevices() = 0;
    // True when the path names a device that can be opened now (also one not listed above,
    // such as a pseudo-terminal named in a port's settings).
    virtual bool DeviceExists(const std::string& path) = 0;
    // Opens and closes the device at once; false when it cannot be opened.
    virtual bool Probe(const std::string& path) = 0;
    // A closed device for the path. Called on the thread that will use it.
    virtual std::unique_ptr<ISerialDevice> MakeDevice(const std::string& path) = 0;
};
