#pragma once
// The library reads its files (the catalogue, the chart headers) through its own copy of the
// one reader with limits. A file refused there for its size is not said by the library, which
// shows no message of its own: the refusal is handed to its host, which says it as it says its
// own refusals.

#include "foundation/FileReadLimit.h"
#include "libs/duzoduzoz/Export.h"

namespace duzoduzoz {

// Hands every refusal the library makes from now on to `sink`, the host's, and gives the one
// it replaces. The sink is called on the thread that read the file: a catalogue load reads its
// chart headers on worker threads. Without one a refusal goes to the standard error, the last
// resort for a host that takes none.
DUZODUZOZ_EXPORT ReadRefusalSink SetReadRefusalSink(ReadRefusalSink sink);

}  // namespace duzoduzoz
