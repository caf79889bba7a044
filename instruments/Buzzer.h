#pragma once
// Buzzer and relay outputs: an external relay board, driven through a small driver library
// loaded by name at run time, sounds alarms on two output lines. A worker thread writes the
// lines every 100 ms: sound for "Duration" seconds, silence for "Silence Period" seconds,
// over and over while an alarm is active and not silenced.
//
// The driver is reached through RelayDriver, filled by whoever loads the library (the Qt
// loader in instruments/qt); without it the outputs report their status and do nothing.
//
// Settings "Buzzer": "Use", "Duration", "Silence Period".

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// The driver's two entry points: "InitMbee" (0 = success) and "SetOutputs" (bit 0 line 1,
// bit 1 line 2).
struct RelayDriver {
    using InitFunction = std::uint8_t (*)();
    using SetOutputsFunction = void (*)(std::int32_t);
    bool loaded = false;
    InitFunction init = nullptr;
    SetOutputsFunction setOutputs = nullptr;
};

// The alarm flags the user-interface thread sets and the buzzer thread reads.
struct BuzzerAlarms {
    std::atomic<bool> alarm1Active{false};
    std::atomic<bool> alarm1Silenced{false};
    std::atomic<bool> alarm2Active{false};
    std::atomic<bool> alarm2Silenced{false};
};

// One step of the output cycle at `now` (seconds): restarts the cycle after duration +
// silence, and gives the output value (0-3) to write.
int BuzzerOutputValue(double now, double& cycleStart, int duration, int silencePeriod, const BuzzerAlarms& alarms);

class CBuzzerThread {
public:
    static constexpr int kStepMs = 100;

    // `clock` gives the program clock in seconds.
    CBuzzerThread(RelayDriver::SetOutputsFunction setOutputs, int duration, int silencePeriod,
                  const BuzzerAlarms& alarms, std::function<double()> clock);
    // Stops and joins the thread.
    ~CBuzzerThread();
    CBuzzerThread(const CBuzzerThread&) = delete;
    CBuzzerThread& operator=(const CBuzzerThread&) = delete;

    void Stop();
    int Duration() const { return m_duration; }
    int SilencePeriod() const { return m_silencePeriod; }

private:
    void Run();

    RelayDriver::SetOutputsFunction m_setOutputs;
    std::atomic<bool> m_stop{false};
    const BuzzerAlarms& m_alarms;
    double m_cycleStart = 0.0;
    int m_duration;
    int m_silencePeriod;
    std::function<double()> m_clock;
    std::thread m_thread;
};

class CBuzzer {
public:
    enum Status : std::int16_t { kReady = 0, kNoLibrary = 1, kNoInit = 2, kInitFailed = 3, kNoSetOutputs = 4 };
    // The library's name as the loader looks it up.
    static constexpr const char* kDriverName = "mb";

    // Takes the loaded driver (or none) and initialises it.
    explicit CBuzzer(const RelayDriver& driver);
    ~CBuzzer();

    // Reads "Buzzer"; with the driver ready starts the thread. True when it started.
    bool Start(std::function<double()> clock = {});
    // Stops the thread, switches the outputs off and saves the settings.
    void Stop();
    // Writes "Buzzer"; false when it could not be saved.
    [[nodiscard]] bool SaveSettings() const;
    bool LoadSettings();

    std::int16_t m_status = kNoLibrary;
    bool m_use = false;
    std::int32_t m_duration = 1;
    std::int32_t m_silencePeriod = 10;
    BuzzerAlarms m_alarms;

private:
    RelayDriver::SetOutputsFunction m_setOutputs = nullptr;
    std::unique_ptr<CBuzzerThread> m_thread;
};
