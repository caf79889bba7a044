#include "outside/aislib/AisInterfaceDlg.h"

#include "controls/AskedSaves.h"
#include "controls/SettingsForm.h"
#include "instruments/Ais.h"
#include "instruments/qt/TcpClient.h"
#include "instruments/qt/UdpReader.h"

bool DoAisInterfaceDlg(const AisInterfaceArgs& args, QWidget* parent)
{
    if (!args.ais) return false;
    AisSettingsDef& s = args.ais->settings;
    CSettingsForm form(QStringLiteral("AIS Interface"), parent);
    if (args.udp)
        form.AddLine(QStringLiteral("UDP Port"), QString::number(args.udp->m_settings.portNo));
    if (args.tcp)
        form.AddLine(QStringLiteral("TCP Port"), QString::number(args.tcp->m_settings.portNo));
    if (args.replay)
        form.AddLine(QStringLiteral("Replay Sources"), QString::number(args.replaySources.size()));
    form.AddNumber(QStringLiteral("Time Out"), 60, 3600, [&s] { return s.timeOut; },
                   [&s](std::int64_t v) { s.timeOut = static_cast<std::int32_t>(v); });
    form.AddCheck(QStringLiteral("Range Filter"), &s.rangeFilter);
    form.AddNumber(QStringLiteral("Range Filter Distance"), 0, 1000, [&s] { return s.rangeFilterDistance; },
                   [&s](std::int64_t v) { s.rangeFilterDistance = static_cast<std::int32_t>(v); });
    if (!args.monitorOnly) form.AddCheck(QStringLiteral("Report On"), &s.reportOn);
    // While the window is open it shows the AIS and GPS position lines received, the GPS
    // position the transponder is given, the last acknowledgement it sent and the last reports
    // of another station and of the own transponder, the periodic report sent and the time to
    // the next one.
    form.AddLine(QString::fromLatin1(kAisInterfaceGpsLine), QStringLiteral("-"));
    form.AddLine(QString::fromLatin1(kAisInterfaceAckLine), QStringLiteral("-"));
    form.AddLine(QString::fromLatin1(kAisInterfaceTargetLine), QStringLiteral("-"));
    form.AddLine(QString::fromLatin1(kAisInterfaceOwnLine), QStringLiteral("-"));
    form.AddLine(QString::fromLatin1(kAisInterfaceReportLine), QStringLiteral("-"));
    form.AddLine(QString::fromLatin1(kAisInterfaceCountDownLine), QStringLiteral("-"));
    form.ShowRawData({"AIS", "GPS", kAisInterfaceFeed});
    if (form.exec() != QDialog::Accepted) return false;
    // The OK asked for the save: a failure is said, and the settings last for this run.
    SaveAskedFor("AIS settings", [&args] { return args.ais->SaveSettings(); }, parent);
    return true;
}
