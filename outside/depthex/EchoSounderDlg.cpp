/*
 * Offers the echo sounder's settings in a modal form whose fields are tied straight to the
 * sounder's members, and saves them on OK.
 */
#include "outside/depthex/EchoSounderDlg.h"

#include "controls/AskedSaves.h"
#include "controls/SettingsForm.h"
#include "instruments/BathyUnit.h"

bool DoEchoSounderDlg(CBathyUnit& sounder, const std::vector<std::uint32_t>& ports, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("Echo Sounder"), parent);
    form.AddCheck(QStringLiteral("Active"), &sounder.m_active);
    form.AddPortChoice(QStringLiteral("Port"), ports, &sounder.m_portNo);
    form.AddCheck(QStringLiteral("Compute Checksum"), &sounder.m_computeChecksum);
    // The form hands back a 64-bit number; with the range of 1 to 3600 the narrowing cast loses
    // nothing.
    form.AddNumber(QStringLiteral("Timeout Interval"), 1, 3600, [&sounder] { return sounder.m_interval; },
                   [&sounder](std::int64_t v) { sounder.m_interval = static_cast<std::int32_t>(v); });
    // The depth lines received while the window is open are shown in it.
    form.ShowRawData({"DEPTH"});
    if (form.exec() != QDialog::Accepted) return false;
    // The outcome of the save does not change the return value, which tells only that OK was
    // chosen.
    SaveAskedFor("echo sounder settings", [&sounder] { return sounder.SaveSettings(); }, parent);
    return true;
}
