/*
 * Keeps the autopilot's on/off flag and port number in the settings file and lets the user edit
 * them in a modal form. The form works on the caller's settings through pointers, and a confirmed
 * form is saved at once.
 */
#include "outside/helmsby/AutopilotDlg.h"

#include "controls/AskedSaves.h"
#include "controls/SettingsForm.h"
#include "foundation/ConfigFile.h"

void AutopilotSettings::Load()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName)) return;
    // Values are read by position, without a name, so the order here must stay the one Save
    // writes: the flag, then the port.
    active = file.ReadBool(false);
    portNo = static_cast<std::uint16_t>(file.ReadInt(0));
}

bool AutopilotSettings::Save() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName)) return false;
    file.WriteBool("Active", active);
    file.WriteInt("Port No", portNo);
    return file.Close();
}

bool DoAutopilotDlg(AutopilotSettings& settings, const std::vector<std::uint32_t>& ports, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("Auto Pilot Setup"), parent);
    form.AddCheck(QStringLiteral("Active"), &settings.active);
    form.AddPortChoice(QStringLiteral("Port"), ports, &settings.portNo);
    form.ShowRawData({kAutopilotOutputFeed});
    if (form.exec() != QDialog::Accepted) return false;
    // The OK asked for the save: a failure is said, and the settings last for this run.
    SaveAskedFor("autopilot settings", [&settings] { return settings.Save(); }, parent);
    return true;
}
