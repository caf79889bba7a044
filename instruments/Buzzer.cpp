/*
 * Sounds two alarm lines in a repeating cycle of sound and silence. CBuzzer checks the driver
 * once; when it is ready, Start hands the settings and the alarm flags to a CBuzzerThread, which
 * asks BuzzerOutputValue for a value at every step and writes it. The flags are shared by
 * reference and are atomic, so alarms can change while the thread runs, but their owner must
 * outlive it.
 */
#include "instruments/Buzzer.h"

#include <chrono>

#include "foundation/ConfigFile.h"

int BuzzerOutputValue(double now, double& cycleStart, int duration, int silencePeriod, const BuzzerAlarms& alarms)
{
    // The restart comes before the silence test, so a new cycle sounds at once. With 2 s of sound
    // and 3 s of silence from 6.0, a call at 11.1 is 5.1 s in and starts again.
    if (now - cycleStart > duration + silencePeriod) cycleStart = now;
    if (now - cycleStart > duration) return 0;
    int value = 0;
    // Each alarm has its own bit, so two sounding alarms give 3.
    if (alarms.alarm1Active && !alarms.alarm1Silenced) value |= 1;
    if (alarms.alarm2Active && !alarms.alarm2Silenced) value |= 2;
    return value;
}

namespace {

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

CBuzzerThread::CBuzzerThread(RelayDriver::SetOutputsFunction setOutputs, int duration, int silencePeriod,
                             const BuzzerAlarms& alarms, std::function<double()> clock)
    : m_setOutputs(setOutputs), m_alarms(alarms), m_duration(duration), m_silencePeriod(silencePeriod),
      m_clock(clock ? std::move(clock) : std::function<double()>(SteadySeconds))
{
    // Started in the body, when all members that Run reads have been initialised.
    m_thread = std::thread([this] { Run(); });
}

CBuzzerThread::~CBuzzerThread() { Stop(); }

void CBuzzerThread::Stop()
{
    m_stop = true;
    // The join waits for the current step to end. A second call, as from the destructor after
    // Stop, finds nothing to join.
    if (m_thread.joinable()) m_thread.join();
}

void CBuzzerThread::Run()
{
    while (!m_stop) {
        const int value = BuzzerOutputValue(m_clock(), m_cycleStart, m_duration, m_silencePeriod, m_alarms);
        if (m_setOutputs != nullptr) m_setOutputs(value);
        std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    }
}

CBuzzer::CBuzzer(const RelayDriver& driver)
{
    if (!driver.loaded) {
        m_status = kNoLibrary;
    } else if (driver.init == nullptr) {
        m_status = kNoInit;
    } else if (driver.init() != 0) {
        m_status = kInitFailed;
    } else if (driver.setOutputs == nullptr) {
        m_status = kNoSetOutputs;
    } else {
        m_status = kReady;
        // Set only when ready, so with any other status Stop writes nothing to the driver.
        m_setOutputs = driver.setOutputs;
    }
}

CBuzzer::~CBuzzer() { m_thread.reset(); }

bool CBuzzer::LoadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead("Buzzer")) {
        m_use = true;
        m_duration = 1;
        m_silencePeriod = 10;
        return false;
    }
    m_use = file.ReadBool(false);
    m_duration = file.ReadInt(1);
    m_silencePeriod = file.ReadInt(10);
    return true;
}

bool CBuzzer::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite("Buzzer")) return false;
    file.WriteBool("Use", m_use);
    file.WriteInt("Duration", m_duration);
    file.WriteInt("Silence Period", m_silencePeriod);
    return file.Close();
}

bool CBuzzer::Start(std::function<double()> clock)
{
    LoadSettings();
    // The settings are already loaded here, even when nothing starts. A running thread is kept and
    // not replaced.
    if (m_status != kReady || m_thread) return false;
    m_thread = std::make_unique<CBuzzerThread>(m_setOutputs, m_duration, m_silencePeriod, m_alarms, std::move(clock));
    return true;
}

void CBuzzer::Stop()
{
    if (m_thread) {
        m_duration = m_thread->Duration();
        m_silencePeriod = m_thread->SilencePeriod();
        m_thread.reset();  // joined: the outputs are not written after they are switched off
    }
    if (m_setOutputs != nullptr) m_setOutputs(0);
    static_cast<void>(SaveSettings());  // stopped at the close: a failure is noted for the shut-down's list
}
