/*
 * Loads the clearance settings on construction and saves them on request.
 */
#include "tides/Clearance.h"

#include "foundation/ConfigFile.h"

namespace {
constexpr const char* kOwner = "Clearance";
constexpr int kDecimals = 3;
}  // namespace

CClearance::CClearance()
{
    ReadSettings();
}

void CClearance::ReadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(kOwner))
        return;
    // Reads pass a fallback but no name, so their order must match the writes below. Values absent
    // from a short file take their fallback.
    use = file.ReadBool(false);
    draft = file.ReadDouble(0.0);
    depth = file.ReadDouble(0.0);
    underKeelClearance = file.ReadDouble(0.0);
}

bool CClearance::WriteSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kOwner))
        return false;
    file.WriteBool("Use", use);
    file.WriteDouble("Draft", draft, kDecimals);
    file.WriteDouble("Depth", depth, kDecimals);
    file.WriteDouble("Under Keel Clearance", underKeelClearance, kDecimals);
    return file.Close();
}
