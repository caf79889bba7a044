/*
 * Runs one serial port on its own thread, either looking for the right speed or reading. Run loops
 * until a stop is requested or the device is lost; each pass does a pending detection or one
 * ReadTurn, which opens the device if needed, reads, and reports data, silence or loss. Detect
 * tries the port's own speed and then the others through ReopenAt and TryDetect. Other threads
 * steer it only through atomics and the stop flag, and Start has to come before anything is read.
 */
#include "instruments/ComsThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "instruments/ComPort.h"
#include "instruments/InputMessages.h"
#include "instruments/SerialDetection.h"
#include "instruments/Timeout.h"

namespace {

// Sleeps up to `ms`, waking at once when the thread is asked to stop.
void Nap(std::stop_token& stop, int ms)
{
    // Mutex and condition are local because nobody notifies them; with a predicate that is always
    // false, only the stop request or the elapsed time ends the wait.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, std::chrono::milliseconds(ms), [] { return false; });
}

}  // namespace

CComsThread::CComsThread(ComDef& port, ISerialSystem& system) : m_port(port), m_system(system) {}

CComsThread::~CComsThread()
{
    Stop();
}

void CComsThread::Start(platform::MessagePort* owner)
{
    // The flag is never cleared, so a stopped object cannot be started again.
    if (m_started) return;
    m_owner = owner;
    m_started = true;
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void CComsThread::Stop()
{
    // Cleared before the join, so posts the thread begins from here on find a null owner. A second
    // call finds nothing to join and returns at once.
    m_owner = nullptr;
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

void CComsThread::SetDetecting(bool on)
{
    // The request is set before the mode. The other way round, the reader could see mode 1 without
    // a request, go back to reading and drop the detection.
    m_detectionRequested = on;
    m_mode = on ? 1 : 0;
}

void CComsThread::Post(bool (*post)(platform::MessagePort*, std::uint16_t, std::intptr_t), std::intptr_t value)
{
    post(m_owner.load(), m_port.m_portNumber, value);
}

void CComsThread::Run(std::stop_token stop)
{
    m_port.AttachReader(std::this_thread::get_id());
    m_port.ResetTimeout();
    while (!stop.stop_requested() && !m_ended) {
        // The mode starts at 1, so a thread started without a request only falls through to mode 0
        // on its first pass.
        if (m_mode == 1) {
            if (m_detectionRequested) {
                Detect(stop);
                m_detectionRequested = false;
            }
            m_mode = 0;
            continue;
        }
        ReadTurn(stop);
    }
    // The device is closed on the thread that made it.
    if (m_port.IsOpen()) m_port.CloseDevice();
    m_port.DetachReader();
    m_ended = true;
}

void CComsThread::ReadTurn(std::stop_token& stop)
{
    m_port.ServiceDevice(m_system);
    if (!m_port.IsOpen() || m_port.m_readingPaused) {
        Nap(stop, kReadWaitMs);
        return;
    }
    char bytes[kReadSize];
    const int count = m_port.ReadDevice(bytes, kReadSize, kReadWaitMs);
    if (count < 0) {
        // The device went away (unplugged): end this reader and say so. Status stays as the
        // user set it, so the port opens again when the device comes back.
        m_port.m_lost = true;
        // The loss is marked and the device closed before the message goes out, so an owner that
        // reacts at once finds the port already closed.
        m_port.CloseDevice();
        Post(PostDataTimeout, kPortLost);
        m_ended = true;
        return;
    }
    if (count > 0) {
        m_port.m_receiveBuffer->Write(std::string_view(bytes, static_cast<std::size_t>(count)));
        m_port.ResetTimeout();
        PostReceiveData(m_owner.load(), m_port.m_portNumber, m_port.m_channelId, m_port.m_receiveBuffer);
        return;
    }
    // The flag keeps the silence from being posted again on every empty read. The comparison is
    // strict: with an interval of 15, a difference of 15 is still in time and 16 is not.
    if (!m_port.m_timedOut) {
        const auto silent = static_cast<long long>(DeviceNow() - m_port.m_lastDataTime);
        if (silent > m_port.m_timeoutInterval) {
            m_port.m_timedOut = true;
            Post(PostDataTimeout, kPortSilent);
        }
    }
}

bool CComsThread::ReopenAt(std::int32_t rate)
{
    if (m_port.IsOpen()) {
        m_port.CloseDevice();
        m_port.m_status = false;
    }
    m_port.m_baudRate = rate;
    // Bytes received at the former speed must not run into the first line at the new one.
    m_port.m_receiveBuffer->Clear();
    m_port.m_status = true;
    return m_port.OpenDevice(m_system);
}

void CComsThread::Detect(std::stop_token& stop)
{
    if (!m_port.m_status || !m_port.IsOpen()) {
        m_port.m_status = true;
        m_port.OpenDevice(m_system);
    }
    bool found = m_port.IsOpen() && TryDetect(stop);
    // Kept because ReopenAt overwrites the port's speed; if no speed works, this one is put back
    // before the settings are saved.
    const std::int32_t ownRate = m_port.m_baudRate;
    for (std::int32_t rate : OtherDetectionRates(ownRate)) {
        if (found || stop.stop_requested()) break;
        found = ReopenAt(rate) && TryDetect(stop);
    }
    if (!found) {
        if (m_port.IsOpen()) m_port.CloseDevice();
        m_port.m_status = false;
        m_port.m_baudRate = ownRate;
        m_port.m_receiveBuffer->Clear();
        Post(PostPortFound, -1);
    }
    // A failed detection leaves the port switched off in its file too.
    m_port.SaveSettingsSaying();
}

bool CComsThread::TryDetect(std::stop_token& stop)
{
    CReceiveBuffer& buffer = *m_port.m_receiveBuffer;
    buffer.Clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_attemptMs.load());
    char bytes[kReadSize];
    std::string line;
    while (std::chrono::steady_clock::now() < deadline && !stop.stop_requested()) {
        const int count = m_port.ReadDevice(bytes, kReadSize, kDetectionReadWaitMs);
        // A failed read ends only this attempt; Detect goes on to the next speed, which reopens
        // the device.
        if (count < 0) return false;
        if (count == 0) continue;
        buffer.Write(std::string_view(bytes, static_cast<std::size_t>(count)));
        m_port.ResetTimeout();
        // One read may complete several lines, or none, in which case the part stays in the buffer
        // for the next read.
        while (buffer.ReadLine(line)) {
            SentenceType type = 0;
            const DetectionLine kind = ClassifyDetectionLine(line, type);
            // An Unknown line ends the attempt without waiting for the deadline, while Other
            // lines, such as a sentence caught in the middle, are skipped and listening goes on.
            if (kind == DetectionLine::Unknown) return false;
            if (kind == DetectionLine::Known) {
                if (!m_port.m_status) {
                    m_port.m_status = true;
                    m_port.OpenDevice(m_system);
                }
                m_port.SaveSettingsSaying();
                Post(PostPortFound, type);
                return true;
            }
        }
    }
    return false;
}
