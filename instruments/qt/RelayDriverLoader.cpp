#include "instruments/qt/RelayDriverLoader.h"

#include <QLibrary>

RelayDriver LoadRelayDriver(const QString& name)
{
    RelayDriver driver;
    auto* library = new QLibrary(name);  // never unloaded: the driver's code must stay mapped
    if (!library->load()) {
        delete library;
        return driver;
    }
    driver.loaded = true;
    driver.init = reinterpret_cast<RelayDriver::InitFunction>(library->resolve("InitMbee"));
    driver.setOutputs = reinterpret_cast<RelayDriver::SetOutputsFunction>(library->resolve("SetOutputs"));
    return driver;
}
