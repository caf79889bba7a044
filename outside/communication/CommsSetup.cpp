#include "outside/communication/CommsSetup.h"

#include "controls/SettingsForm.h"
#include "foundation/ConfigFile.h"
#include "instruments/ComArray.h"
#include "instruments/ComPort.h"
#include "instruments/Sms.h"

#include <deque>

bool RS232Setup(CComArray& ports, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("RS232 Setup"), parent);
    // The switches are atomic in the port records: the form edits plain copies.
    std::deque<bool> status;
    for (int i = 0; i < ports.GetSize(); ++i) {
        ComDef* port = ports.GetAt(i);
        status.push_back(port->m_status.load());
        const QString name = QString::fromStdString(port->m_name);
        form.AddCheck(name + QStringLiteral(" Open"), &status.back());
        form.AddNumber(name + QStringLiteral(" Baud Rate"), 300, 921600, [port] { return port->m_baudRate; },
                       [port](std::int64_t v) { port->m_baudRate = static_cast<std::int32_t>(v); });
    }
    if (ports.GetSize() == 0) form.AddLine(QStringLiteral("Ports"), QStringLiteral("No serial port found"));
    // The position, heading, AIS and underwater-vehicle lines received while the window is
    // open are shown in it.
    form.ShowRawData({"GPS", "GYRO", "AIS", "AUV"});
    if (form.exec() != QDialog::Accepted) return false;
    for (int i = 0; i < ports.GetSize(); ++i) {
        ComDef* port = ports.GetAt(i);
        port->m_status = status[static_cast<std::size_t>(i)];
        (void)port->SaveSettings();
    }
    return true;
}

bool DoSmsConfigDlg(const std::vector<std::uint32_t>& ports, CSMS& sms, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("SMS"), parent);
    form.AddPortChoice(QStringLiteral("Modem Port"), ports, &sms.m_portNumber);
    for (std::size_t i = 0; i < sms.size(); ++i) {
        const QString n = QString::number(i + 1);
        form.AddCheck(QStringLiteral("Phone %1 Active").arg(n), &sms[i].m_active);
        form.AddText(QStringLiteral("Phone %1 Name").arg(n), &sms[i].m_name);
        form.AddText(QStringLiteral("Phone %1 Number").arg(n), &sms[i].m_number);
    }
    if (form.exec() != QDialog::Accepted) return false;
    CConfigFile file;
    if (file.OpenForWrite("SMS")) {
        file.WriteInt("SMS", sms.m_portNumber);
        file.Close();
    }
    return true;
}
