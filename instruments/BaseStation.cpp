/*
 * Keeps the station's settings in a file whose values are read back by position. The overloads
 * without an argument open the file and pass it to those that transfer the values, so the read and
 * write sequences must stay in step. Loading sets the defaults first, which leaves a complete
 * station when the file is missing.
 */
#include "instruments/BaseStation.h"

#include "foundation/ConfigFile.h"

CBaseStation::CBaseStation() { LoadSettings(); }

void CBaseStation::SetDefaults()
{
    active = false;
    name = kDefaultName;
    showLabel = true;
    position = {0.0, 0.0};
    // Step 2 gives a symbol of 2 + 2 * 2 = 6 pixels.
    sizeStep = 2;
    symbol = 5;
    colour = 0x0000FF;
    rings.SetDefaults();
}

bool CBaseStation::LoadSettings()
{
    SetDefaults();
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName))
        return false;
    LoadSettings(file);
    return true;
}

void CBaseStation::LoadSettings(CConfigFile& f)
{
    active = f.ReadBool(false);
    name = f.ReadText();
    if (name.empty())
        name = kDefaultName;
    // Latitude is stored before longitude, so y is read before x.
    position.y = f.ReadDouble(0.0);
    position.x = f.ReadDouble(0.0);
    sizeStep = f.ReadShort(2);
    // The step indexes the symbol sizes; a negative one would index before them.
    if (sizeStep < 0 || sizeStep >= kSizeSteps)
        sizeStep = 2;
    symbol = f.ReadShort(5);
    colour = f.ReadUInt(0x0000FF);
    showLabel = f.ReadBool(true);
    rings.LoadSettings(f);
}

bool CBaseStation::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    SaveSettings(file);
    // The result of closing is passed on, so opening the file is not yet success.
    return file.Close();
}

void CBaseStation::SaveSettings(CConfigFile& f) const
{
    f.WriteBool("Active", active);
    f.WriteText("Name", name);
    f.WriteDouble("Latitude", position.y, 10);
    f.WriteDouble("Longitude", position.x, 10);
    f.WriteShort("Size", sizeStep);
    f.WriteShort("Symbol", symbol);
    f.WriteUInt("Colour", colour);
    f.WriteBool("Show Label", showLabel);
    rings.SaveSettings(f);
}
