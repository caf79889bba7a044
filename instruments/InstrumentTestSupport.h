#pragma once
// Helpers of the instrument tests: a program clock the test steps, settings on a temporary
// drive, and sentences with their checksum.

#include <atomic>
#include <string>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "instruments/Timeout.h"
#include "tests/support/TestSupport.h"

namespace instruments_test {

// The device clock while a test runs: starts at 1000 s and moves only when told. The serial
// readers read it on their own threads while the test steps it, so the time is atomic.
class SteppedClock {
public:
    SteppedClock()
    {
        Now().store(1000.0);
        SetDeviceClockForTests([] { return Now().load(); });
    }
    ~SteppedClock() { SetDeviceClockForTests(nullptr); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    void Advance(double seconds) { Now().fetch_add(seconds); }
    double Get() const { return Now().load(); }

private:
    static std::atomic<double>& Now()
    {
        static std::atomic<double> now{1000.0};
        return now;
    }
};

// Settings files go to a temporary drive C:.
class SettingsDrive {
public:
    SettingsDrive() { GetMySettingsFolder(); }

    // Writes a settings file of the given name with these bytes.
    void Write(const std::string& name, const std::string& bytes) const
    {
        CConfigFile file;
        quorl::test::WriteFileBytes(file.MakeFilePath(name), bytes);
    }
    std::string Read(const std::string& name) const
    {
        CConfigFile file;
        return quorl::test::ReadFileBytes(file.MakeFilePath(name));
    }

private:
    quorl::test::TempDir m_drive;
    quorl::test::ScopedEnv m_c{"QUORL_DRIVE_C", m_drive.path().c_str()};
    quorl::test::ScopedEnv m_d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv m_e{"QUORL_DRIVE_E", nullptr};
};

inline std::string Nmea(std::string body)
{
    AppendNmeaChecksum(body);
    return body;
}

}  // namespace instruments_test
