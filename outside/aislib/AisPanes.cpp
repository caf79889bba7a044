#include "outside/aislib/AisPanes.h"

#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "instruments/Arpa.h"
#include "outside/panes/ValueRows.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <cfloat>
#include <cstdio>
#include <set>

namespace {

QString Text(const std::string& text)
{
    return text.empty() ? QStringLiteral("-") : QString::fromStdString(text);
}

// A number with `decimals`, or "-" for the values a field uses for none.
QString Number(double value, int decimals)
{
    if (value < 0.0 || value >= DBL_MAX)
        return QStringLiteral("-");
    return QString::number(value, 'f', decimals);
}

void SetupTable(QTableWidget& table, const QStringList& headers)
{
    table.setColumnCount(static_cast<int>(headers.size()));
    table.setHorizontalHeaderLabels(headers);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.verticalHeader()->setVisible(false);
    table.horizontalHeader()->setStretchLastSection(true);
}

void SetCell(QTableWidget& table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = table.item(row, column))
        item->setText(text);
    else
        table.setItem(row, column, new QTableWidgetItem(text));
}

// The row whose first cell carries `key`; a new row at the end when `add` and none does.
int RowKeyed(QTableWidget& table, int key, bool add)
{
    for (int row = 0; row < table.rowCount(); ++row)
        if (const QTableWidgetItem* item = table.item(row, 0); item && item->data(Qt::UserRole).toInt() == key)
            return row;
    if (!add)
        return -1;
    const int row = table.rowCount();
    table.insertRow(row);
    auto* item = new QTableWidgetItem;
    item->setData(Qt::UserRole, key);
    table.setItem(row, 0, item);
    return row;
}

panes::CValueRows* AddRows(QWidget& pane, const std::vector<QString>& captions)
{
    auto* layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* rows = new panes::CValueRows(captions, 0, &pane);
    layout->addWidget(rows);
    return rows;
}

}  // namespace

CAisTargetsPane::CAisTargetsPane(QWidget* parent) : QTableWidget(parent)
{
    SetupTable(*this, {QStringLiteral("MMSI"), QStringLiteral("Name"), QStringLiteral("Range"),
                       QStringLiteral("Bearing"), QStringLiteral("SOG"), QStringLiteral("COG"), QStringLiteral("CPA"),
                       QStringLiteral("TCPA")});
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (chosen_ && item(row, kMmsi))
            chosen_(item(row, kMmsi)->data(Qt::UserRole).toInt());
    });
}

void CAisTargetsPane::Update(const CAisTarget& record)
{
    const int row = RowKeyed(*this, record.MMSI, true);
    SetCell(*this, row, kMmsi, Text(record.mmsiText.empty() ? std::to_string(record.MMSI) : record.mmsiText));
    SetCell(*this, row, kName, Text(record.GetName()));
    SetCell(*this, row, kRange, Text(record.rangeText));
    SetCell(*this, row, kBearing, Text(record.bearingText));
    SetCell(*this, row, kSog, Number(record.SOG, 1));
    SetCell(*this, row, kCog, Number(record.COG, 1));
    SetCell(*this, row, kCpa, Text(record.cpaText));
    SetCell(*this, row, kTcpa, Text(record.tcpaText));
}

void CAisTargetsPane::Clear()
{
    setRowCount(0);
}

void CAisTargetsPane::Timeout(CAis& ais)
{
    std::set<std::int32_t> held;
    for (int n = 0; n < ais.GetCount(); ++n)
        held.insert(ais.GetTarget(n)->MMSI);
    for (int row = rowCount() - 1; row >= 0; --row)
        if (!held.count(item(row, kMmsi)->data(Qt::UserRole).toInt()))
            removeRow(row);
}

int CAisTargetsPane::RowOf(std::int32_t mmsi) const
{
    return RowKeyed(const_cast<CAisTargetsPane&>(*this), mmsi, false);
}

CAisPane::CAisPane(QWidget* parent)
    : QWidget(parent),
      rows_(AddRows(*this, {QStringLiteral("Name"), QStringLiteral("MMSI"), QStringLiteral("Call Sign"),
                            QStringLiteral("Class"), QStringLiteral("Ship Type"), QStringLiteral("Status"),
                            QStringLiteral("Latitude"), QStringLiteral("Longitude"), QStringLiteral("SOG"),
                            QStringLiteral("COG"), QStringLiteral("Heading"), QStringLiteral("Range"),
                            QStringLiteral("Bearing"), QStringLiteral("CPA"), QStringLiteral("TCPA"),
                            QStringLiteral("Destination")}))
{
}

void CAisPane::Update(const CAisTarget& record)
{
    mmsi_ = record.MMSI;
    const double latitude = record.position.y;
    rows_->SetValue(kName, Text(record.GetName()));
    rows_->SetValue(kMmsiRow, Text(record.mmsiText));
    rows_->SetValue(kCallSign, Text(record.callSign));
    rows_->SetValue(kClass, Text(record.classText));
    rows_->SetValue(kShipType, Text(record.shipTypeText));
    rows_->SetValue(kStatus, Text(record.statusText));
    rows_->SetValue(kLatitude, record.HasPosition() ? panes::LatitudeText(record.position.y) : QString());
    rows_->SetValue(kLongitude, record.HasPosition() ? panes::LongitudeText(record.position.x) : QString());
    rows_->SetValue(kSog, panes::SpeedText(record.SOG, latitude));
    rows_->SetValue(kCog, panes::DegreesText(record.COG));
    rows_->SetValue(kHeading, panes::DegreesText(record.heading));
    rows_->SetValue(kRange, Text(record.rangeText));
    rows_->SetValue(kBearing, Text(record.bearingText));
    rows_->SetValue(kCpa, Text(record.cpaText));
    rows_->SetValue(kTcpa, Text(record.tcpaText));
    rows_->SetValue(kDestination, Text(record.destination));
}

void CAisPane::Clear()
{
    mmsi_ = 0;
    rows_->ClearValues();
}

CArpaTargetsPane::CArpaTargetsPane(QWidget* parent) : QTableWidget(parent)
{
    SetupTable(*this, {QStringLiteral("Target"), QStringLiteral("Name"), QStringLiteral("Distance"),
                       QStringLiteral("Bearing"), QStringLiteral("Speed"), QStringLiteral("Course"),
                       QStringLiteral("CPA"), QStringLiteral("TCPA"), QStringLiteral("Status")});
}

void CArpaTargetsPane::Update(const ArpaTargetRecord& target)
{
    const int row = RowKeyed(*this, target.number, true);
    SetCell(*this, row, kNumber, QString::number(target.number));
    SetCell(*this, row, kName, Text(target.nameText));
    SetCell(*this, row, kDistance, Number(target.distance, 2));
    SetCell(*this, row, kBearing, Number(target.bearing, 1));
    SetCell(*this, row, kSpeed, Number(target.speed, 1));
    SetCell(*this, row, kCourse, Number(target.course, 1));
    SetCell(*this, row, kCpa, Number(target.cpaDistance, 2));
    SetCell(*this, row, kTcpa, target.tcpa < 0.0 ? QStringLiteral("-") : QString::number(target.tcpa, 'f', 1));
    QString status;
    switch (target.status) {
    case 'L': status = QStringLiteral("Lost"); break;
    case 'Q': status = QStringLiteral("Query"); break;
    case 'T': status = QStringLiteral("Tracking"); break;
    default: status = QStringLiteral("-"); break;
    }
    SetCell(*this, row, kStatus, status);
}

void CArpaTargetsPane::Clear()
{
    setRowCount(0);
}

int CArpaTargetsPane::RowOf(int number) const
{
    return RowKeyed(const_cast<CArpaTargetsPane&>(*this), number, false);
}
