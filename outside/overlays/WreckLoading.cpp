#include "outside/overlays/WreckLoading.h"

#include "overlays/Wrecks.h"

bool LoadingWrecks(CWreckList& wrecks, CWreckList& search, const std::function<bool(bool search)>& start)
{
    (void)wrecks;  // filled by the loader once the file is read
    search.ReadSettings();
    return start ? start(true) : false;
}
