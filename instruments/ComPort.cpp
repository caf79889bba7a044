/*
 * Holds one serial port's settings and passes requests from other threads to the reader thread,
 * which does the work on the device. Open, Close and Write leave a wish or text under
 * m_deviceLock; ServiceDevice picks it up on the reader's side and calls OpenDevice or
 * CloseDevice, which publish the result and wake whoever waits in WaitForReader. AttachReader must
 * have run before a request waits for an answer. LoadSettings and SaveSettings move the settings
 * from and to the port file in one fixed order.
 */
#include "instruments/ComPort.h"

#include <chrono>
#include <cstdio>

#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/DataFolders.h"
#include "instruments/ComsThread.h"
#include "instruments/InputMessages.h"
#include "instruments/Timeout.h"
#include "platform/Files.h"

namespace {

constexpr char kParityLetters[] = {'N', 'O', 'E', 'M', 'S'};
// How long a request from another thread waits for the reader to open or close the device.
constexpr auto kReaderAnswerTimeout = std::chrono::seconds(3);

std::string PortFilePath(std::string_view name)
{
    return GetMySettingsFolder(ComDef::kSettingsFolder) + platform::SafeFileNameComponent(name) + ".INI";
}

std::string PortName(std::uint16_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "COM%02d", number);
    return text;
}

bool ValidBaudRate(std::int32_t rate)
{
    for (std::int32_t known : ComDef::kBaudRates)
        if (known == rate) return true;
    return false;
}

}  // namespace

ComDef::ComDef()
    : m_receiveBuffer(std::make_shared<CReceiveBuffer>(kReceiveBufferSize)), m_channelId(NewChannelId())
{
    m_lastDataTime = DeviceNow();
}

ComDef::~ComDef()
{
    // The reader refers to this record: it ends before anything here goes.
    m_thread.reset();
}

char ComDef::ParityLetter() const
{
    return m_parity >= 0 && m_parity < 5 ? kParityLetters[m_parity] : 'N';
}

SerialLineSettings ComDef::LineSettings() const
{
    return {m_baudRate, ParityLetter(), m_dataBits, m_stopBits, m_halfDuplex485};
}

void ComDef::ResetTimeout()
{
    m_lastDataTime = DeviceNow();
    m_timedOut = false;
}

void ComDef::AttachReader(std::thread::id reader)
{
    std::lock_guard guard(m_deviceLock);
    m_reader = reader;
}

void ComDef::DetachReader()
{
    {
        std::lock_guard guard(m_deviceLock);
        m_reader = {};
    }
    // Wakes a thread still waiting in Open or Close, which would otherwise sit out the 3 seconds.
    m_deviceChanged.notify_all();
}

bool ComDef::WaitForReader(bool wantOpen)
{
    std::unique_lock lock(m_deviceLock);
    // With no reader there is nobody to answer, and the reader itself would be waiting for its own
    // reply, so both return at once.
    if (m_reader == std::thread::id{} || m_reader == std::this_thread::get_id()) return true;
    m_deviceChanged.wait_for(lock, kReaderAnswerTimeout, [&] {
        return m_reader == std::thread::id{} || m_open == wantOpen || (wantOpen && m_openFailed);
    });
    // Also reached on time-out or when the reader has left, so the answer is the state the port is
    // in, not whether a reply came.
    return m_open == wantOpen;
}

bool ComDef::Open()
{
    if (!m_status || m_portNumber < 1 || m_portNumber > 256) return false;
    if (m_open) {
        ResetTimeout();
        return true;
    }
    {
        // The inner block releases the lock before WaitForReader takes the same mutex. Clearing
        // m_openFailed keeps an old failure from ending the new wait early.
        std::lock_guard guard(m_deviceLock);
        m_wantOpen = true;
        m_openFailed = false;
    }
    return WaitForReader(true);
}

void ComDef::Close()
{
    {
        std::lock_guard guard(m_deviceLock);
        m_wantOpen = false;
        // Text not yet sent is dropped, so it can't go out at the next opening.
        m_pendingWrites.clear();
    }
    WaitForReader(false);
    // Comes after the wait, because until then the reader may still be adding bytes.
    m_receiveBuffer->Clear();
}

int ComDef::Write(const char* bytes, int count)
{
    if (!m_open || count <= 0) return 0;
    std::lock_guard guard(m_deviceLock);
    m_pendingWrites.append(bytes, static_cast<std::size_t>(count));
    return count;
}

void ComDef::SetActive(bool status)
{
    if (status == m_status) return;
    if (status) {
        m_status = true;
        Open();
    } else {
        Close();
        m_status = false;
    }
}

void ComDef::ServiceDevice(ISerialSystem& system)
{
    bool wantOpen;
    std::string writes;
    {
        std::lock_guard guard(m_deviceLock);
        wantOpen = m_wantOpen;
        // The swap empties the queue in one step and the device is used after the lock is
        // released, so a slow device doesn't hold the lock against threads that call Open, Close
        // or Write. Text taken in a turn that ends with the port closed is dropped.
        writes.swap(m_pendingWrites);
    }
    if (wantOpen && !m_open)
        OpenDevice(system);
    else if (!wantOpen && m_open)
        CloseDevice();
    if (m_open && !writes.empty())
        m_device->Write(writes.data(), static_cast<int>(writes.size()));
}

bool ComDef::OpenDevice(ISerialSystem& system)
{
    // Closed first, so that changed line settings, such as a new rate, take effect.
    if (m_open) CloseDevice();
    if (!m_device) m_device = system.MakeDevice(m_devicePath);
    const bool opened = m_device && m_portNumber >= 1 && m_portNumber <= 256 &&
                        m_device->Open(LineSettings());
    m_receiveBuffer->Clear();
    if (opened)
        ResetTimeout();
    else
        m_device.reset();
    {
        std::lock_guard guard(m_deviceLock);
        m_open = opened;
        // After a failure the wish is withdrawn too, so ServiceDevice does not try again at every
        // turn.
        m_wantOpen = opened;
        m_openFailed = !opened;
    }
    if (opened)
        m_lost = false;
    else
        m_status = false;
    m_deviceChanged.notify_all();
    return opened;
}

void ComDef::CloseDevice()
{
    // The device object lives only while open, so a device that comes back is met afresh.
    if (m_device) m_device->Close();
    m_device.reset();
    {
        std::lock_guard guard(m_deviceLock);
        m_open = false;
        // Cleared too, or ServiceDevice would open the device again at its next turn. m_status
        // stays as it is, so a lost port is still wanted.
        m_wantOpen = false;
    }
    m_receiveBuffer->Clear();
    m_deviceChanged.notify_all();
}

int ComDef::ReadDevice(char* bytes, int size, int waitMs)
{
    if (!m_open || !m_device) return 0;
    return m_device->Read(bytes, size, waitMs);
}

bool ComDef::HasSettingsFile() const
{
    CConfigFile file;
    return !m_name.empty() && file.OpenPathForRead(PortFilePath(m_name));
}

// A record that already has a port number takes its number from the name ("COM" and the
// number; another name gives 65535) and is renamed "COM%02d"; a record without one keeps the
// name, and a number in the file becomes its number.
void ComDef::LoadSettings(std::string_view name)
{
    if (name.empty()) return;
    if (m_portNumber != 0) {
        unsigned number = 65535;
        if (name.size() > 3 && name.substr(0, 3) == "COM") {
            unsigned parsed = 0;
            bool digits = true;
            for (char c : name.substr(3)) {
                // The limit is checked before multiplying, so parsed never passes 655359 and can't
                // overflow. COM12 gives 1, then 12; COM70000 ends at 70000 and is refused by the
                // test after the loop.
                if (c < '0' || c > '9' || parsed > 65535) { digits = false; break; }
                parsed = parsed * 10 + static_cast<unsigned>(c - '0');
            }
            if (digits && parsed <= 65535) number = parsed;
        }
        m_portNumber = static_cast<std::uint16_t>(number);
        m_name = PortName(m_portNumber);
    } else {
        m_name = std::string(name);
    }

    CConfigFile file;
    if (file.OpenPathForRead(PortFilePath(m_name))) {
        // The reads go by position and must follow the order of the writes in SaveSettings; the
        // arguments are the defaults. The number is read even when the name has already set it, to
        // move on to the next entry.
        const std::int32_t number = file.ReadInt(0);
        if (m_portNumber == 0 && number > 0 && number <= 65535) m_portNumber = static_cast<std::uint16_t>(number);
        m_status = file.ReadBool(false);
        m_baudRate = file.ReadInt(kDefaultBaudRate);
        m_parity = file.ReadInt(0);
        m_dataBits = file.ReadInt(8);
        m_stopBits = file.ReadInt(1);
        m_halfDuplex485 = file.ReadBool(false);
        m_termChar = static_cast<std::uint8_t>(file.ReadInt(10));
        m_checkSum = file.ReadBool(true);
        m_timeoutInterval = file.ReadInt(15);
        m_mapping = file.ReadUInt(0);
        m_devicePath = file.ReadText(m_devicePath);
    } else {
        m_status = false;
        m_baudRate = kDefaultBaudRate;
        m_parity = 0;
        m_dataBits = 8;
        m_stopBits = 1;
        m_halfDuplex485 = false;
        m_termChar = 10;
        m_checkSum = true;
        m_timeoutInterval = 15;
        m_mapping = 0;
    }
    if (!ValidBaudRate(m_baudRate)) m_baudRate = kDefaultBaudRate;
    if (m_dataBits < 5 || m_dataBits > 8) m_dataBits = 8;
    if (m_stopBits < 1 || m_stopBits > 2) m_stopBits = 1;
    // The parity indexes the letters N, O, E, M, S: anything else is "none".
    if (m_parity < 0 || m_parity > 4) m_parity = 0;

    // Comes after the checks above, since the reader opens the device with these values.
    if (m_status) Open();
    m_readingPaused = false;
}

void ComDef::SaveSettingsSaying()
{
    SayIfSettingsNotSaved("settings of the port " + m_name, [this] { return SaveSettings(); });
}

bool ComDef::SaveSettings()
{
    CConfigFile file;
    const std::string folder = GetMySettingsFolder(kSettingsFolder);
    if (m_name.empty()) {
        // Kept for the files written by earlier versions; nothing reads it back.
        if (!file.OpenForWriteIn(folder, "COM_PORT")) return false;
        file.WriteInt("Port", m_portNumber);
        file.WriteInt("Baudrate", m_baudRate);
        file.WriteChar("Parity", ParityLetter());
        file.WriteInt("Data Bits", m_dataBits);
        file.WriteInt("Stop Bits", m_stopBits);
        return file.Close();
    }
    // The file follows the number: a record named COM03 with number 12 is saved as COM12, and an
    // old COM03 file is not removed here.
    if (m_name.rfind("COM", 0) == 0) m_name = PortName(m_portNumber);
    if (!file.OpenForWriteIn(folder, m_name)) return false;
    file.WriteInt("Port Number", m_portNumber);
    file.WriteBool("Status", m_status);
    file.WriteInt("Baud Rate", m_baudRate);
    file.WriteInt("Parity", m_parity);
    file.WriteInt("Data Bits", m_dataBits);
    file.WriteInt("Stop Bits", m_stopBits);
    file.WriteBool("485 Half Duplex", m_halfDuplex485);
    file.WriteInt("Term Char", m_termChar);
    file.WriteBool("Check Sum", m_checkSum);
    file.WriteInt("TimeoutInterval", m_timeoutInterval);
    file.WriteUInt("Mapping", m_mapping);
    file.WriteText("Device", m_devicePath);
    return file.Close();
}
