#include "outside/communication/CommsSetup.h"

#include "controls/SettingsForm.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "instruments/ComArray.h"
#include "instruments/ComPort.h"
#include "instruments/Sms.h"
#include "outside/communication/PhoneList.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"

#include <deque>

bool RS232Setup(CComArray& ports, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("RS232 Setup"), parent);
    // The switches are atomic in the port records: the form edits plain copies.
    std::deque<bool> status;
    for (int i = 0; i < ports.GetSize(); ++i) {
        ComDef* port = ports.GetAt(i);
        status.push_back(port->m_status.load());
        const QString name = platform::qt::FromWindows1252(port->m_name);
        form.AddCheck(name + QStringLiteral(" Open"), &status.back());
        form.AddNumber(name + QStringLiteral(" Baud Rate"), 300, 921600, [port] { return port->m_baudRate; },
                       [port](std::int64_t v) { port->m_baudRate = static_cast<std::int32_t>(v); });
    }
    if (ports.GetSize() == 0) form.AddLine(QStringLiteral("Ports"), QStringLiteral("No serial port found"));
    // The position, heading, AIS and underwater-vehicle lines received while the window is
    // open are shown in it.
    form.ShowRawData({"GPS", "GYRO", "AIS", "AUV"});
    if (form.exec() != QDialog::Accepted) return false;
    bool saved = true;
    for (int i = 0; i < ports.GetSize(); ++i) {
        ComDef* port = ports.GetAt(i);
        port->m_status = status[static_cast<std::size_t>(i)];
        saved = port->SaveSettings() && saved;
    }
    if (!saved) ErrorMessage("The serial port settings could not all be saved.", parent);
    return true;
}

bool DoSmsConfigDlg(const std::vector<std::uint32_t>& ports, CSMS& sms, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("SMS"), parent);
    form.AddPortChoice(QStringLiteral("Modem Port"), ports, &sms.m_portNumber);
    auto* phones = new CPhoneListEditor(sms);
    std::vector<MobilePhoneDef> edited = sms;
    form.AddWidget(QStringLiteral("Phones"), phones, [phones, &edited] { edited = phones->Phones(); });
    if (form.exec() != QDialog::Accepted) return false;
    static_cast<std::vector<MobilePhoneDef>&>(sms) = std::move(edited);
    if (!sms.SavePhoneNumbers())
        ErrorMessage("The phone numbers could not be saved to " + CSMS::PhoneNumbersPath() + ".", parent);
    CConfigFile file;
    if (OpenSettings(file, "SMS")) {
        file.WriteInt("SMS", sms.m_portNumber);
        CloseSettings(file);
    }
    return true;
}
