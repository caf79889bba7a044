/*
 * Keeps the array of serial ports in step with the devices of the machine. Port files and the
 * system's device list go into one numbering, and each numbered device becomes a record with its
 * own reader. OpenPorts has to come first, since it stores the system and the message owner that
 * the numbering and the readers need; StartReaders then sets the readers going. Refresh works out
 * the numbering again and brings the records into line with it.
 */
#include "instruments/ComArray.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "instruments/ComsThread.h"
#include "instruments/SerialDevice.h"

namespace {

constexpr std::string_view kArraySettings = "COM Array";

// The device named in every port file "COMnn.INI" of the settings folder.
std::map<std::uint16_t, std::string> ConfiguredDevices()
{
    std::map<std::uint16_t, std::string> configured;
    std::vector<std::string> titles;
    ListFolderFiles(GetMySettingsFolder(ComDef::kSettingsFolder), "INI", titles);
    for (const std::string& title : titles) {
        if (title.size() < 4 || (title.compare(0, 3, "COM") != 0)) continue;
        ComDef port;
        // The record is new and has no number, so the number comes from inside the file, not from
        // its title. A set Status makes LoadSettings call Open, which without a reader only marks
        // this temporary record and touches no device.
        port.LoadSettings(title);
        if (port.m_portNumber >= 1 && port.m_portNumber <= CComArray::kHighestPort && !port.m_devicePath.empty())
            configured.emplace(port.m_portNumber, port.m_devicePath);
    }
    return configured;
}

}  // namespace

// Two passes: configured devices that are there claim their numbers first, then the others fill
// the gaps. With 3 and 5 configured, 5's device away and four new devices listed, the new ones get
// 1, 2, 4 and 6.
std::map<std::uint16_t, std::string> AssignPortNumbers(const std::map<std::uint16_t, std::string>& configured,
                                                       const std::vector<std::string>& present,
                                                       const std::function<bool(const std::string&)>& exists)
{
    std::map<std::uint16_t, std::string> numbers;
    std::set<std::string> taken;
    for (const auto& [number, device] : configured) {
        // The map runs in rising order, so a device named under two numbers keeps the lower one.
        if (number < 1 || number > CComArray::kHighestPort || taken.count(device)) continue;
        const bool there = std::find(present.begin(), present.end(), device) != present.end() || exists(device);
        if (there) {
            numbers.emplace(number, device);
            taken.insert(device);
        }
    }
    std::uint16_t next = 1;
    for (const std::string& device : present) {
        if (taken.count(device)) continue;
        // A number another file holds for a device that is away now stays reserved for it.
        while (next <= CComArray::kHighestPort && (numbers.count(next) || configured.count(next))) ++next;
        if (next > CComArray::kHighestPort) break;
        numbers.emplace(next, device);
        taken.insert(device);
    }
    return numbers;
}

CComArray::CComArray()
{
    CConfigFile file;
    if (file.OpenForRead(kArraySettings)) m_comArrayFlag = file.ReadBool(true);
}

CComArray::~CComArray()
{
    RemoveAll();
}

std::map<std::uint16_t, std::string> CComArray::CurrentNumbers()
{
    return AssignPortNumbers(ConfiguredDevices(), m_system->PresentDevices(),
                             [this](const std::string& device) { return m_system->DeviceExists(device); });
}

ComDef* CComArray::AddPort(std::uint16_t number, const std::string& device)
{
    auto port = std::make_unique<ComDef>();
    char name[16];
    std::snprintf(name, sizeof name, "COM%02d", number);
    // Asked before anything is saved, because SaveSettings below would create the file and make a
    // new port look known.
    const bool known = [&] {
        ComDef probe;
        probe.m_name = name;
        return probe.HasSettingsFile();
    }();
    // Set before loading, because LoadSettings uses the present path as the default when the file
    // gives none.
    port->m_devicePath = device;
    port->LoadSettings(name);
    bool save = false;
    if (port->m_portNumber != number) {
        port->m_portNumber = number;
        save = true;
    }
    if (port->m_devicePath != device) {
        port->m_devicePath = device;
        save = true;
    }
    if (!known) {
        // A new device: on, so it works out of the box. A port the user switched off keeps
        // its file with Status 0 and is left alone.
        port->m_status = true;
        port->Open();
        save = true;
    }
    if (save) port->SaveSettingsSaying();
    port->m_index = static_cast<std::int32_t>(m_ports.size());
    // The record lives behind a unique_ptr, so the reference given to the reader stays good when
    // the vector grows or is sorted.
    port->m_thread = std::make_unique<CComsThread>(*port, *m_system);
    m_ports.push_back(std::move(port));
    return m_ports.back().get();
}

int CComArray::OpenPorts(platform::MessagePort* owner, ISerialSystem* system, bool noProbe)
{
    if (m_opened) return GetSize();
    // Without a system nothing is marked as opened, so a later call can still do the work. Finding
    // no device does count as opened, and Refresh picks up the ones that come later.
    if (!system) return 0;
    m_owner = owner;
    m_system = system;
    for (const auto& [number, device] : CurrentNumbers()) {
        if (!noProbe && !m_system->Probe(device)) continue;
        AddPort(number, device);
    }
    m_opened = true;
    return GetSize();
}

// A reader that has ended is left alone; Refresh replaces it with a new one. m_started tells
// Refresh to start the readers it makes.
bool CComArray::StartReaders()
{
    for (auto& port : m_ports)
        if (port->m_thread && !port->m_thread->IsRunning() && !port->m_thread->HasEnded())
            port->m_thread->Start(m_owner);
    m_started = true;
    return true;
}

void CComArray::SetDetecting(bool on)
{
    for (auto& port : m_ports)
        if (port->m_thread) port->m_thread->SetDetecting(on);
}

bool CComArray::IsDetecting() const
{
    return std::any_of(m_ports.begin(), m_ports.end(),
                       [](const auto& port) { return port->m_thread && port->m_thread->IsDetecting(); });
}

bool CComArray::WriteToPort(std::uint16_t portNumber, std::string_view text)
{
    ComDef* port = FindPort(portNumber);
    if (!port || !port->IsOpen()) return false;
    // True means the whole text is queued, not that it has been sent. Empty text to an open port
    // also gives true, as 0 equals 0.
    return port->Write(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
}

ComDef* CComArray::FindPort(std::uint16_t portNumber)
{
    for (auto& port : m_ports)
        if (port->m_portNumber == portNumber) return port.get();
    return nullptr;
}

ComDef* CComArray::FindOpenPort(std::uint16_t portNumber)
{
    for (auto& port : m_ports)
        if (port->m_portNumber == portNumber && port->IsOpen()) return port.get();
    return nullptr;
}

void CComArray::RemoveAll()
{
    for (auto& port : m_ports) {
        if (port->m_thread) port->m_thread->Stop();
        port->m_thread.reset();
        port->Close();
    }
    m_ports.clear();
    m_opened = false;
    m_started = false;
}

bool CComArray::Refresh()
{
    if (!m_opened || !m_system) return false;
    const auto numbers = CurrentNumbers();
    bool changed = false;
    for (auto it = m_ports.begin(); it != m_ports.end();) {
        ComDef& port = **it;
        const auto found = numbers.find(port.m_portNumber);
        // A number that now stands for another device counts as gone too; the second loop then
        // builds a new record for it.
        if (found == numbers.end() || found->second != port.m_devicePath) {
            if (port.m_thread) port.m_thread->Stop();
            port.m_thread.reset();
            port.Close();
            it = m_ports.erase(it);
            changed = true;
            continue;
        }
        if (port.m_thread && port.m_thread->HasEnded()) {
            // The device was lost and is back: a fresh reader opens it again.
            port.m_thread = std::make_unique<CComsThread>(port, *m_system);
            // Open comes before Start, so the new reader finds the request waiting at its first
            // turn.
            if (port.m_status) port.Open();
            if (m_started) port.m_thread->Start(m_owner);
            changed = true;
        }
        ++it;
    }
    for (const auto& [number, device] : numbers) {
        if (FindPort(number)) continue;
        ComDef* port = AddPort(number, device);
        if (m_started) port->m_thread->Start(m_owner);
        changed = true;
    }
    // AddPort appends, so order and indexes are restored here. Sorting moves only the pointers;
    // the records their readers refer to stay where they are.
    std::sort(m_ports.begin(), m_ports.end(), [](const auto& a, const auto& b) { return a->m_portNumber < b->m_portNumber; });
    for (std::size_t i = 0; i < m_ports.size(); ++i) m_ports[i]->m_index = static_cast<std::int32_t>(i);
    return changed;
}
