/*
 * Lists two days of high and low waters for the tide data's current port in a modeless window. The
 * label stays empty until Display is called, which reads the port, works out the rows and writes
 * them under date headings. The tide data and port list are kept as plain pointers and read afresh
 * on each call, so they must outlive the window's use of them.
 */
#include "outside/tide/HighLowWaterDlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "outside/tide/HighLowWaters.h"
#include "outside/tide/TideText.h"
#include "platform/qt/Text1252.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"

CHighLowWaterDlg::CHighLowWaterDlg(CNP159* tides, CStandardPortList* standardPorts, QWidget* parent)
    : CColourDialogEx(parent), tides_(tides), standardPorts_(standardPorts)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("High and Low Water"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text_);
}

void CHighLowWaterDlg::Display(int dayOfYear)
{
    // The order matters: the pointer is tested before the index is read, and the index range
    // before the slot is looked up.
    if (!tides_ || tides_->currentPort < 0 || tides_->currentPort >= static_cast<int>(tides_->ports.size()) ||
        !tides_->ports[static_cast<std::size_t>(tides_->currentPort)]) {
        text_->setText(QStringLiteral("No Tidal Port"));
        return;
    }
    // Zero and negative days both mean today.
    const int first = dayOfYear > 0 ? dayOfYear : TodayInTideYear(*tides_);
    const std::vector<HighLowWaterRow> rows = PortHighLowWaters(*tides_, tides_->currentPort, first, 2);
    const CTidalPort& port = *tides_->ports[static_cast<std::size_t>(tides_->currentPort)];
    // The clock of the times: the standard port's zone where the list names one, else the
    // tables' universal time.
    std::string zone = kTideClockLabel;
    if (standardPorts_)
        if (const CStandardPort* standard = standardPorts_->FindPort(port.code); standard && !standard->zoneText.empty())
            zone = standard->zoneText;
    std::string text = port.name + " (" + zone + ")";
    // Days count from 1, so 0 matches no row and the first row gets a date heading.
    int shownDay = 0;
    for (const HighLowWaterRow& row : rows) {
        if (row.dayOfYear != shownDay) {
            shownDay = row.dayOfYear;
            text += "\n" + HighLowWaterDate(row);
        }
        text += "\n  " + HighLowWaterText(row);
    }
    text_->setText(platform::qt::FromWindows1252(text));
}

QString CHighLowWaterDlg::ShownText() const
{
    return text_->text();
}
