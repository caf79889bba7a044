/*
 * Offers two windows on a receiver the caller owns: a modal form bound to its settings, and a
 * satellite view that reads its current values. Neither keeps a copy of the receiver, so it has to
 * outlive them. The view rebuilds its text and table in Refresh, which the constructor, a timer
 * and Update all call.
 */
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
    // The limits are those of a 16-bit unsigned number, so the narrowing cast loses nothing within
    // them.
    form.AddNumber(QStringLiteral("Port No"), 0, 65535, [&gps] { return gps.m_portNo; },
                   [&gps](std::int64_t v) { gps.m_portNo = static_cast<std::uint16_t>(v); });
    form.AddCheck(QStringLiteral("Compute Checksum"), &gps.m_computeChecksum);
    form.AddCheck(QStringLiteral("Compute SOG COG"), &gps.m_computeSogCog);
    form.AddNumber(QStringLiteral("Timeout Interval"), 1, 3600, [&gps] { return gps.m_interval; },
                   [&gps](std::int64_t v) { gps.m_interval = static_cast<std::int32_t>(v); });
    // Every sentence the receiver takes while the window is open is shown in it.
    form.ShowRawData({kGpsSentencesFeed});
    return form.exec() == QDialog::Accepted;
}

CSatViz::CSatViz(CGps* gps, QWidget* parent)
    : CColourDialogEx(parent), gps_(gps), summary_(new QLabel(this)), table_(new QTableWidget(0, 4, this))
{
    setWindowTitle(QStringLiteral("Satellite Info"));
    table_->setHorizontalHeaderLabels({QStringLiteral("PRN"), QStringLiteral("Elevation"), QStringLiteral("Azimuth"),
                                       QStringLiteral("SNR")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);  // the receiver's values, not the user's
    auto* layout = new QVBoxLayout(this);
    summary_->setObjectName(QStringLiteral("Summary"));
    table_->setObjectName(QStringLiteral("Satellites"));
    layout->addWidget(summary_);
    layout->addWidget(table_);
    // Silence brings no sentence and so no Update; only this timer lets the view notice that the
    // receiver has stopped. As a child of the dialog it ends with it.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CSatViz::Refresh);
    timer->start(1000);
    // Without this the window would stay blank until the first tick, a second later.
    Refresh();
}

void CSatViz::Refresh()
{
    if (!gps_) return;
    static const char* const fixes[] = {"No fix", "2D fix", "3D fix"};
    // A receiver gone silent has no fix now, whatever its last sentence said.
    const bool stale = gps_->HasGoneSilent();
    const int fix = stale ? 0 : gps_->m_fixQuality;
    // Satellites in view and their table come only from GSV sentences; without them the
    // count is not known (not 0) and the empty table says why.
    const QString inView = gps_->m_gsvReceived && !stale ? QString::number(gps_->m_satellitesInView)
                                                         : QStringLiteral("n/a");
    // The count from the last sentence no longer holds once the receiver is silent.
    const QString used = stale ? QStringLiteral("n/a") : QString::number(gps_->m_satellitesUsed);
    // The range check keeps the index inside the three names; any other value reads as "No fix".
    QString text = QStringLiteral("%1, satellites in view %2, used %3, HDOP %4, PDOP %5, VDOP %6")
                       .arg(QString::fromLatin1(fix >= 0 && fix <= 2 ? fixes[fix] : fixes[0]))
                       .arg(inView)
                       .arg(used)
                       .arg(gps_->m_hdop, 0, 'f', 1)
                       .arg(gps_->m_pdop, 0, 'f', 1)
                       .arg(gps_->m_vdop, 0, 'f', 1);
    if (stale)
        text += QStringLiteral("\nNo data from the receiver for more than %1 s").arg(gps_->m_interval);
    else if (!gps_->m_gsvReceived)
        text += QStringLiteral("\nThe receiver sends no satellite details (GSV)");
    summary_->setText(text);
    // Emptied before the return below, so rows from earlier sentences do not stay under a text
    // that says there are none. Removing rows also deletes their items.
    table_->setRowCount(0);
    if (stale || !gps_->m_gsvReceived) return;
    for (const SatelliteDef& s : gps_->m_satellites) {
        // A PRN of 0 marks a slot with no satellite.
        if (s.prn == 0) continue;
        const int row = table_->rowCount();
        table_->insertRow(row);
        const int values[] = {s.prn, s.elevation, s.azimuth, s.snr};
        // The table takes ownership of each item.
        for (int c = 0; c < 4; ++c) table_->setItem(row, c, new QTableWidgetItem(QString::number(values[c])));
    }
}

void CSatViz::Update(std::string_view)
{
    // The sentence itself is not read here: Refresh takes the values from the receiver. A hidden
    // view skips this work.
    if (isVisible()) Refresh();
}
