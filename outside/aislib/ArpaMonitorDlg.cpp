/*
 * Builds the radar monitor on top of the ARPA properties dialog and fills it as data arrives. The
 * constructor lays out the configured inputs once, then the own-ship lines, the received text and
 * the target table. After that the three update methods are independent of each other: each writes
 * straight to its own widgets, and none of them changes the radar settings.
 */
#include "outside/aislib/ArpaMonitorDlg.h"

#include "instruments/qt/TcpClient.h"
#include "instruments/qt/UdpReader.h"
#include "outside/aislib/AisPanes.h"
#include "outside/panes/ValueRows.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CArpaMonitorDlg::CArpaMonitorDlg(CArpa& arpa, QWidget* parent, const ArpaMonitorInputs& inputs)
    : CArpaPropertiesDlg(arpa, parent)
{
    setWindowTitle(QStringLiteral("ARPA Monitor"));
    rawData_ = new QPlainTextEdit(this);
    rawData_->setObjectName(QStringLiteral("RawData"));
    rawData_->setReadOnly(true);
    // At this limit the text box drops its oldest line for each one appended, so a long session
    // does not grow the window's memory.
    rawData_->setMaximumBlockCount(kRawDataLines);
    targets_ = new CArpaTargetsPane(this);
    targets_->setObjectName(QStringLiteral("Targets"));
    auto* monitor = new QFormLayout;
    // The caption doubles as the label's object name, by which findChild can reach the line, so
    // changing a caption also changes the name to look it up by.
    auto addLine = [this, monitor](const char* caption, const QString& text) {
        auto* line = new QLabel(text, this);
        line->setObjectName(QString::fromLatin1(caption));
        monitor->addRow(QString::fromLatin1(caption), line);
        return line;
    };
    // The separator goes in only once there is text before it: ports 3 and 4 give "3, 4", and no
    // ports leave the string empty, shown as "-".
    QString ports;
    for (std::uint32_t port : inputs.ports)
        ports += (ports.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(port);
    addLine("Serial Ports", ports.isEmpty() ? QStringLiteral("-") : ports);
    // An input that is not given gets no row at all, unlike the serial ports, whose row is there
    // even when empty.
    if (inputs.udp)
        addLine("UDP Port", QString::number(inputs.udp->m_settings.portNo));
    if (inputs.tcp)
        addLine("TCP Port", QString::number(inputs.tcp->m_settings.portNo));
    // Each pair holds the address of a member, so the new label is stored in the dialog for
    // UpdateOwnShip to write to later.
    for (auto [line, caption] : {std::pair{&ownPosition_, "Own Position"}, std::pair{&ownHeading_, "Own Heading"},
                                 std::pair{&ownSogCog_, "Own SOG / COG"}})
        *line = addLine(caption, QStringLiteral("-"));
    monitor->addRow(QStringLiteral("Received"), rawData_);
    monitor->addRow(QStringLiteral("Targets"), targets_);
    // Above the OK and Cancel buttons, which the properties put last.
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
        layout->insertLayout(layout->count() - 1, monitor);
}

// The text is taken by its length and need not end in a null. Latin-1 turns each byte into one
// character, so no byte of a garbled line is lost in the conversion.
void CArpaMonitorDlg::UpdateRawData(int port, std::string_view text)
{
    const QString line = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // The port is filled in before the line: a "%1" or "%2" inside the received text is then not
    // taken for a place marker.
    rawData_->appendPlainText(port == 0 ? line : QStringLiteral("%1: %2").arg(port).arg(line));
}

void CArpaMonitorDlg::UpdateTarget(const ArpaTargetRecord& target)
{
    targets_->Update(target);
}

void CArpaMonitorDlg::UpdateOwnShip(const CArpa& arpa)
{
    const QString source = arpa.settings.useOsd ? QStringLiteral("  (OSD)") : QString();
    const tagXY& position = arpa.ownPosition;
    // Exactly 0, 0 stands for no position. x is the longitude and y the latitude, which is shown
    // first.
    ownPosition_->setText(position.x == 0.0 && position.y == 0.0
                              ? QStringLiteral("-")
                              : positions_.Latitude(position.y) + QStringLiteral("  ") + positions_.Longitude(position.x));
    const OwnShipDataDef& own = arpa.ownShip;
    ownHeading_->setText(panes::DegreesText(own.heading) + source);
    // The latitude goes along with the speed to the text helper. Both texts are filled in by one
    // call, so neither is searched for markers.
    ownSogCog_->setText(QStringLiteral("%1 / %2").arg(speeds_.Speed(own.speed, position.y), panes::DegreesText(own.course)) +
                        source);
}
