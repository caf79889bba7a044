/*
 * Puts the gyro's settings in a form bound to the gyro object, runs it modally, and saves the
 * settings once the user accepts. Cancelling returns before the save.
 */
#include "outside/gyro/GyroDlg.h"

#include "controls/AskedSaves.h"
#include "controls/SettingsForm.h"
#include "instruments/Gyro.h"

bool DoGyroDlg(CGyro& gyro, const std::vector<std::uint32_t>& ports, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("Gyro / Compass"), parent);
    form.AddCheck(QStringLiteral("Active"), &gyro.m_active);
    form.AddPortChoice(QStringLiteral("Port"), ports, &gyro.m_portNo);
    form.AddCheck(QStringLiteral("Compute Checksum"), &gyro.m_computeChecksum);
    form.AddNumber(QStringLiteral("Timeout Interval"), 1, 3600, [&gyro] { return gyro.m_interval; },
                   [&gyro](std::int64_t v) { gyro.m_interval = static_cast<std::int32_t>(v); });
    // The heading and the GPS's VTG lines received while the window is open are shown in it.
    form.ShowRawData({"GYRO", kGyroMonitorFeed});
    if (form.exec() != QDialog::Accepted) return false;
    // The outcome of the save is not looked at: true means that OK was chosen.
    SaveAskedFor("gyro settings", [&gyro] { return gyro.SaveSettings(); }, parent);
    return true;
}
