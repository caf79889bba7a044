/*
 * Builds the two set-up windows from a settings form and saves what was set once the user chooses
 * OK. Both functions follow one path: fill the form, run it, return false on Cancel, then copy the
 * held-back values and save. The port switches and the phone list are edited as copies, so Cancel
 * leaves the originals alone.
 */
#include "outside/communication/CommsSetup.h"

#include "controls/AskedSaves.h"
#include "controls/SettingsForm.h"
#include "foundation/ConfigFile.h"
#include "instruments/ComArray.h"
#include "instruments/ComPort.h"
#include "instruments/Sms.h"
#include "outside/communication/PhoneList.h"
#include "platform/qt/Text1252.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

bool RS232Setup(CComArray& ports, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("RS232 Setup"), parent);
    // The switches are atomic in the port records: the form edits plain copies.
    std::deque<bool> status;
    std::vector<std::string> rates;
    for (std::int32_t rate : ComDef::kBaudRates) rates.push_back(std::to_string(rate));
    for (int i = 0; i < ports.GetSize(); ++i) {
        ComDef* port = ports.GetAt(i);
        // The form keeps a pointer to this entry. A deque does not move its entries when it grows
        // at the end, so the earlier pointers stay good; a vector<bool> could not give a bool
        // pointer at all.
        status.push_back(port->m_status.load());
        const QString name = platform::qt::FromWindows1252(port->m_name);
        form.AddCheck(name + QStringLiteral(" Open"), &status.back());
        // Only the rates a port is opened at, so that what OK keeps is what the next start reads.
        form.AddChoice(name + QStringLiteral(" Baud Rate"), rates,
                       [port] {
                           // Turns the stored rate into its place in the list; a rate that is not
                           // listed gives -1, which is no place in it.
                           const auto* at = std::find(std::begin(ComDef::kBaudRates), std::end(ComDef::kBaudRates),
                                                      port->m_baudRate);
                           return at == std::end(ComDef::kBaudRates)
                                      ? -1
                                      : static_cast<int>(at - std::begin(ComDef::kBaudRates));
                       },
                       [port](int i) { port->m_baudRate = ComDef::kBaudRates[i]; });
    }
    if (ports.GetSize() == 0) form.AddLine(QStringLiteral("Ports"), QStringLiteral("No serial port found"));
    // The position, heading, AIS and underwater-vehicle lines received while the window is
    // open are shown in it.
    form.ShowRawData({"GPS", "GYRO", "AIS", "AUV"});
    if (form.exec() != QDialog::Accepted) return false;
    // Entry i belongs to port i because the loop above added one switch for each port in the same
    // order.
    for (int i = 0; i < ports.GetSize(); ++i) ports.GetAt(i)->m_status = status[static_cast<std::size_t>(i)];
    SaveAskedFor("serial port settings", [&ports] {
        bool saved = true;
        // SaveSettings stands before the && so that a port is still saved after an earlier one has
        // failed.
        for (int i = 0; i < ports.GetSize(); ++i) saved = ports.GetAt(i)->SaveSettings() && saved;
        return saved;
    }, parent);
    return true;
}

bool DoSmsConfigDlg(const std::vector<std::uint32_t>& ports, CSMS& sms, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("SMS"), parent);
    form.AddPortChoice(QStringLiteral("Modem Port"), ports, &sms.m_portNumber);
    auto* phones = new CPhoneListEditor(sms);
    // Starts as a copy of the present list, so it holds valid phones even before the editor's rows
    // are copied into it.
    std::vector<MobilePhoneDef> edited = sms;
    form.AddWidget(QStringLiteral("Phones"), phones, [phones, &edited] { edited = phones->Phones(); });
    if (form.exec() != QDialog::Accepted) return false;
    // Assigns the vector part alone, which replaces the phones and leaves m_portNumber as it is.
    static_cast<std::vector<MobilePhoneDef>&>(sms) = std::move(edited);
    SaveAskedFor("SMS settings", [&sms] {
        // The result is kept for the end, so a failure here does not stop the modem port from
        // being written.
        const bool phones = sms.SavePhoneNumbers();
        CConfigFile file;
        if (!file.OpenForWrite("SMS")) return false;
        file.WriteInt("SMS", sms.m_portNumber);
        // Close comes first so that it runs even when saving the phones failed.
        return file.Close() && phones;
    }, parent);
    return true;
}
