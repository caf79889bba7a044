#pragma once
// The serial ports of the machine: one ComDef record and one reader thread per port.
//
// Port numbers: a port's settings file may name the device its number stands for ("Device");
// such a port keeps its number while that device exists. Every other serial device the
// system lists takes the lowest free number from 1 up, in the system's order, and the device
// is written into the port's file, so numbers stay put when devices come and go. Numbers stay
// below 100.
//
// A port seen for the first time (no settings file yet) is switched on and saved; a port the
// user switched off stays off at start-up and after device changes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "instruments/ComPort.h"
#include "platform/Messages.h"

class ISerialSystem;

// The numbering above: `configured` holds the device named in each port file, `present` the
// devices the system lists; `exists` says whether a configured device is there now.
std::map<std::uint16_t, std::string> AssignPortNumbers(const std::map<std::uint16_t, std::string>& configured,
                                                       const std::vector<std::string>& present,
                                                       const std::function<bool(const std::string&)>& exists);

class CComArray {
public:
    static constexpr std::uint16_t kHighestPort = 99;

    // Reads "COM Array".
    CComArray();
    ~CComArray();
    CComArray(const CComArray&) = delete;
    CComArray& operator=(const CComArray&) = delete;

    // Once: finds the ports, makes a record for each (loading its settings, which marks it
    // to be opened when its Status is set) and a reader for each, not yet started. Unless
    // `noProbe`, a device that cannot be opened now is left out. Returns the number of ports.
    int OpenPorts(platform::MessagePort* owner, ISerialSystem* system, bool noProbe);
    // Starts every reader that is not running. True.
    bool StartReaders();
    // Requests detection on every port.
    void SetDetecting(bool on);
    bool IsDetecting() const;
    // Queues the text for the first port with that number; false when there is none or it is
    // closed.
    bool WriteToPort(std::uint16_t portNumber, std::string_view text);
    // The record with that number whose device is open, else null.
    ComDef* FindOpenPort(std::uint16_t portNumber);
    // Stops and joins every reader, closes every port and empties the array.
    void RemoveAll();
    // After a device change: ports whose device went away are stopped and removed, new
    // devices get a record and a running reader, and a port whose reader ended because its
    // device was lost gets a new reader when the device is back. True when anything changed.
    bool Refresh();

    int GetSize() const { return static_cast<int>(m_ports.size()); }
    ComDef* GetAt(int index) { return m_ports.at(static_cast<std::size_t>(index)).get(); }
    ComDef* FindPort(std::uint16_t portNumber);
    bool IsOpened() const { return m_opened; }

    bool m_comArrayFlag = true;  // "COM Array"

private:
    std::map<std::uint16_t, std::string> CurrentNumbers();
    ComDef* AddPort(std::uint16_t number, const std::string& device);

    std::vector<std::unique_ptr<ComDef>> m_ports;
    bool m_opened = false;
    bool m_started = false;
    platform::MessagePort* m_owner = nullptr;
    ISerialSystem* m_system = nullptr;
};
