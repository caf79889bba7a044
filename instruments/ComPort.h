#pragma once
// One serial port of the machine as the program keeps it: its line settings, the role
// settings the serial-port set-up reads, its own settings file, its receive buffer and the
// state its reader thread shares with the user-interface thread.
//
// Settings file: "COM_Ports/COMnn.INI" in the settings folder, eleven lines read by position
// ("Port Number", "Status", "Baud Rate", "Parity", "Data Bits", "Stop Bits",
// "485 Half Duplex", "Term Char", "Check Sum", "TimeoutInterval", "Mapping") and a twelfth,
// "Device", the device path the port number stands for (empty: the port numbering of the
// machine's serial devices decides, see ComArray.h).
//
// The device itself belongs to the port's reader thread (a serial device object must live
// on one thread). Open, Close and Write from any other thread are requests the reader
// carries out at its next turn, within a fraction of a second; Open waits for the answer
// when the reader runs. Before the reader starts, Open only marks the port to be opened.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "instruments/ReceiveBuffer.h"
#include "instruments/SerialDevice.h"

class CComsThread;

struct ComDef {
    static constexpr std::int32_t kDefaultBaudRate = 9600;
    // The rates a port is opened at; a file holding another rate is read as the default.
    static constexpr std::int32_t kBaudRates[] = {300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    static constexpr std::uint32_t kReceiveBufferSize = 4096;
    // The sub-folder of the settings folder that holds the port files.
    static constexpr std::string_view kSettingsFolder = "COM_Ports";

    ComDef();
    ~ComDef();
    ComDef(const ComDef&) = delete;
    ComDef& operator=(const ComDef&) = delete;

    // False unless Status is set and the port number is 1-256. Otherwise the port is to be
    // open: already open, its time-out is reset (true); with a running reader the reader
    // opens it and the answer is waited for (a failure clears Status, false); without one
    // the reader will open it when it starts (true).
    bool Open();
    // Closes the device (Status unchanged) and empties the receive buffer.
    void Close();
    bool IsOpen() const { return m_open; }
    // Queues the bytes for the device; the count taken, 0 when the port is closed.
    int Write(const char* bytes, int count);
    // Nothing when unchanged; true sets Status and opens, false closes and clears Status.
    void SetActive(bool status);
    // Last-data time = now, timed-out flag cleared.
    void ResetTimeout();

    // Reads the port file of `name` (nothing for an empty name): see ComDef::LoadSettings in
    // ComPort.cpp for the name rules. Opens the port when Status is set; clears the pause.
    void LoadSettings(std::string_view name);
    // Writes the port file; false when it could not be saved.
    [[nodiscard]] bool SaveSettings();
    // The same for a save the program makes by itself (a port found or switched off by the
    // detection): a failure is said once per port and run.
    void SaveSettingsSaying();
    // True when the port file of this record exists.
    bool HasSettingsFile() const;

    SerialLineSettings LineSettings() const;
    // N, O, E, M, S by Parity; N for an index outside 0-4.
    char ParityLetter() const;

    // --- the reader thread's side (CComsThread) ---
    // Called by the reader: opens or closes the device as requested and writes what is
    // queued. `system` makes the device on the reader's thread.
    void ServiceDevice(ISerialSystem& system);
    // Opens the device now at the current settings (reader thread); false clears Status.
    bool OpenDevice(ISerialSystem& system);
    void CloseDevice();
    // Reads from the open device (reader thread): bytes, 0, or -1 when the device failed.
    int ReadDevice(char* bytes, int size, int waitMs);
    void AttachReader(std::thread::id reader);
    void DetachReader();

    std::int32_t m_index = 0;                   // position in the array
    std::atomic<bool> m_status{false};          // "Status": the port is to be open
    std::uint16_t m_portNumber = 0;             // "Port Number": 1-256, 0 none
    std::int32_t m_baudRate = kDefaultBaudRate; // "Baud Rate"
    std::int32_t m_parity = 0;                  // "Parity": index into N, O, E, M, S
    std::int32_t m_dataBits = 8;                // "Data Bits"
    std::int32_t m_stopBits = 1;                // "Stop Bits"
    bool m_halfDuplex485 = false;               // "485 Half Duplex"
    std::uint8_t m_termChar = 10;               // "Term Char"
    std::int32_t m_timeoutInterval = 15;        // "TimeoutInterval", seconds
    bool m_checkSum = true;                     // "Check Sum": lines must carry a valid one
    std::atomic<bool> m_readingPaused{false};   // the reader does not read while set
    std::atomic<double> m_lastDataTime{0.0};    // program clock of the last bytes
    std::atomic<bool> m_timedOut{false};
    std::uint32_t m_mapping = 0;                // "Mapping"
    std::string m_text1;
    ReceiveBufferPtr m_receiveBuffer;           // shared with queued UM_RECEIVE_DATA messages
    std::intptr_t m_channelId = 0;              // lParam of this port's UM_RECEIVE_DATA
    std::string m_name;                         // "COM%02d", also the settings file's name
    std::string m_text2;
    std::unique_ptr<CComsThread> m_thread;      // the reader
    std::string m_devicePath;                   // "Device"
    std::atomic<bool> m_lost{false};            // the device went away while open

private:
    bool WaitForReader(bool wantOpen);

    mutable std::mutex m_deviceLock;
    std::condition_variable m_deviceChanged;
    std::unique_ptr<ISerialDevice> m_device;  // reader thread only
    std::atomic<bool> m_open{false};
    bool m_wantOpen = false;
    bool m_openFailed = false;
    std::thread::id m_reader;
    std::string m_pendingWrites;
};

// The record as the serial-port set-up and the autopilot output receive it.
using CComPort = ComDef;
