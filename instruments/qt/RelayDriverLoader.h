#pragma once
// Loads the relay-board driver library by name and looks up its entry points. The library
// stays loaded for the life of the program (the buzzer thread calls into it).

#include <QString>

#include "instruments/Buzzer.h"

// `name` without prefix or suffix ("mb" finds libmb.so on the library path); a path with a
// folder loads that file. A library or entry point that is missing leaves its part empty.
RelayDriver LoadRelayDriver(const QString& name = QString::fromLatin1(CBuzzer::kDriverName));
