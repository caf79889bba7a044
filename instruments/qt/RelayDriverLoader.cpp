#include "instruments/qt/RelayDriverLoader.h"

#include <QLibrary>

RelayDriver LoadRelayDriver(const QString& name)
{
    RelayDriver driver;
    // Destroying a QLibrary does not unload it: the driver's code stays mapped for the buzzer
    // thread until the program ends.
    QLibrary library(name);
    if (!library.load())
        return driver;
    driver.loaded = true;
    driver.init = reinterpret_cast<RelayDriver::InitFunction>(library.resolve("InitMbee"));
    driver.setOutputs = reinterpret_cast<RelayDriver::SetOutputsFunction>(library.resolve("SetOutputs"));
    return driver;
}
