/*
 * Turns a monitor device into fixed label text.
 */
#include "app/DispatchMonitors.h"

const char* MonitorDeviceLabel(MonitorDevice device)
{
    switch (device) {
    case MonitorDevice::Gps: return "GPS";
    case MonitorDevice::Gyro: return "GYRO";
    case MonitorDevice::Ais: return "AIS";
    case MonitorDevice::Auv: return "AUV";
    case MonitorDevice::EchoSounder: return "DEPTH";
    case MonitorDevice::Arpa: return "ARPA";
    }
    // Only a value outside the enumerators gets here; the result is never null.
    return "";
}
