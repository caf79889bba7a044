#include "outside/gps/GpsSetup.h"

#include "controls/SettingsForm.h"
#include "instruments/Gps.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

bool DoGpsPropertySheet(CGps& gps, CGarminReaders*, bool, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("GPS"), parent);
    form.AddCheck(QStringLiteral("Active"), &gps.m_active);
    form.AddNumber(QStringLiteral("Port No"), 0, 65535, [&gps] { return gps.m_portNo; },
                   [&gps](std::int64_t v) { gps.m_portNo = static_cast<std::uint16_t>(v); });
    form.AddCheck(QStringLiteral("Compute Checksum"), &gps.m_computeChecksum);
    form.AddCheck(QStringLiteral("Compute SOG COG"), &gps.m_computeSogCog);
    form.AddNumber(QStringLiteral("Timeout Interval"), 1, 3600, [&gps] { return gps.m_interval; },
                   [&gps](std::int64_t v) { gps.m_interval = static_cast<std::int32_t>(v); });
    // The lines received while the window is open are shown in it.
    form.ShowRawData();
    return form.exec() == QDialog::Accepted;
}

CSatViz::CSatViz(CGps* gps, QWidget* parent)
    : CColourDialogEx(parent), gps_(gps), summary_(new QLabel(this)), table_(new QTableWidget(0, 4, this))
{
    setWindowTitle(QStringLiteral("Satellite Info"));
    table_->setHorizontalHeaderLabels({QStringLiteral("PRN"), QStringLiteral("Elevation"), QStringLiteral("Azimuth"),
                                       QStringLiteral("SNR")});
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CSatViz::Refresh);
    timer->start(1000);
    Refresh();
}

void CSatViz::Refresh()
{
    if (!gps_) return;
    summary_->setText(QStringLiteral("Satellites in view %1, used %2, HDOP %3")
                          .arg(gps_->m_satellitesInView)
                          .arg(gps_->m_satellitesUsed)
                          .arg(gps_->m_hdop, 0, 'f', 1));
    table_->setRowCount(0);
    for (const SatelliteDef& s : gps_->m_satellites) {
        if (s.prn == 0) continue;
        const int row = table_->rowCount();
        table_->insertRow(row);
        const int values[] = {s.prn, s.elevation, s.azimuth, s.snr};
        for (int c = 0; c < 4; ++c) table_->setItem(row, c, new QTableWidgetItem(QString::number(values[c])));
    }
}
