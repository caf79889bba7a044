#include "outside/aislib/AisPanes.h"

#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "instruments/Arpa.h"
#include "outside/panes/ValueRows.h"
#include "platform/qt/Text1252.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <cfloat>
#include <cstdio>
#include <algorithm>

namespace {

QString Text(const std::string& text)
{
    return text.empty() ? QStringLiteral("-") : platform::qt::FromWindows1252(text);
}

// A number with `decimals`, or "-" for the values a field uses for none.
QString Number(double value, int decimals)
{
    if (value < 0.0 || value >= DBL_MAX)
        return QStringLiteral("-");
    return QString::number(value, 'f', decimals);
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

CKeyedTable::CKeyedTable(const QStringList& headers, QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(static_cast<int>(headers.size()));
    setHorizontalHeaderLabels(headers);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
}

int CKeyedTable::RowOf(int key) const
{
    const auto found = rows_.find(key);
    return found == rows_.end() ? -1 : found->second;
}

int CKeyedTable::RowFor(int key)
{
    if (const int row = RowOf(key); row >= 0)
        return row;
    const int row = rowCount();
    insertRow(row);
    rows_[key] = row;
    keys_.push_back(key);
    return row;
}

void CKeyedTable::SetCell(int row, int column, const QString& text)
{
    if (QTableWidgetItem* cell = item(row, column)) {
        if (cell->text() != text)
            cell->setText(text);
        cell->setData(Qt::ForegroundRole, {});
    } else {
        setItem(row, column, new QTableWidgetItem(text));
    }
}

void CKeyedTable::SetLostCell(int row, int column)
{
    SetCell(row, column, QStringLiteral("n/a"));
    item(row, column)->setForeground(panes::LostColour());
}

void CKeyedTable::RemoveKeys(const std::vector<std::int32_t>& keys)
{
    std::vector<int> doomed;
    doomed.reserve(keys.size());
    for (const std::int32_t key : keys)
        if (const auto found = rows_.find(key); found != rows_.end()) {
            doomed.push_back(found->second);
            rows_.erase(found);
        }
    if (doomed.empty())
        return;
    std::sort(doomed.begin(), doomed.end());
    // From the bottom up, so that the rows of the runs still to go keep their numbers.
    for (std::size_t end = doomed.size(); end > 0;) {
        std::size_t start = end - 1;
        while (start > 0 && doomed[start - 1] == doomed[start] - 1)
            --start;
        model()->removeRows(doomed[start], static_cast<int>(end - start));
        end = start;
    }
    std::size_t kept = static_cast<std::size_t>(doomed.front());
    std::size_t next = 0;
    for (std::size_t row = kept; row < keys_.size(); ++row) {
        if (next < doomed.size() && doomed[next] == static_cast<int>(row)) {
            ++next;
            continue;
        }
        keys_[kept] = keys_[row];
        rows_[keys_[kept]] = static_cast<int>(kept);
        ++kept;
    }
    keys_.resize(kept);
}

void CKeyedTable::Clear()
{
    setRowCount(0);
    rows_.clear();
    keys_.clear();
}

CAisTargetsPane::CAisTargetsPane(QWidget* parent)
    : CKeyedTable({QStringLiteral("MMSI"), QStringLiteral("Name"), QStringLiteral("Range"), QStringLiteral("Bearing"),
                   QStringLiteral("SOG"), QStringLiteral("COG"), QStringLiteral("CPA"), QStringLiteral("TCPA")},
                  parent)
{
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (chosen_ && row >= 0 && row < rowCount())
            chosen_(KeyAt(row));
    });
}

void CAisTargetsPane::Update(const CAisTarget& record)
{
    const int row = RowFor(record.MMSI);
    SetCell(row, kMmsi, Text(record.mmsiText.empty() ? std::to_string(record.MMSI) : record.mmsiText));
    SetCell(row, kName, Text(record.GetName()));
    SetCell(row, kSog, Number(record.SOG, 1));
    SetCell(row, kCog, Number(record.COG, 1));
    if (IsOwnFixLost()) {
        for (int column : {kRange, kBearing, kCpa, kTcpa})
            SetLostCell(row, column);
        return;
    }
    SetCell(row, kRange, Text(record.rangeText));
    SetCell(row, kBearing, Text(record.bearingText));
    SetCell(row, kCpa, Text(record.cpaText));
    SetCell(row, kTcpa, Text(record.tcpaText));
}

void CAisTargetsPane::Timeout(const CAis& ais, const std::vector<std::int32_t>& departed)
{
    std::vector<std::int32_t> gone;
    gone.reserve(departed.size());
    for (const std::int32_t mmsi : departed)
        if (!ais.Holds(mmsi))
            gone.push_back(mmsi);
    RemoveKeys(gone);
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
    rows_->SetValue(kSog, speeds_.Speed(record.SOG, latitude));
    rows_->SetValue(kCog, panes::DegreesText(record.COG));
    rows_->SetValue(kHeading, panes::DegreesText(record.heading));
    rows_->SetValue(kDestination, Text(record.destination));
    if (IsOwnFixLost()) {
        for (int row : {kRange, kBearing, kCpa, kTcpa})
            rows_->ShowLost(row);
        return;
    }
    rows_->SetValue(kRange, Text(record.rangeText));
    rows_->SetValue(kBearing, Text(record.bearingText));
    rows_->SetValue(kCpa, Text(record.cpaText));
    rows_->SetValue(kTcpa, Text(record.tcpaText));
}

void CAisPane::Clear()
{
    mmsi_ = 0;
    rows_->ClearValues();
}

CArpaTargetsPane::CArpaTargetsPane(QWidget* parent)
    : CKeyedTable({QStringLiteral("Target"), QStringLiteral("Name"), QStringLiteral("Distance"),
                   QStringLiteral("Bearing"), QStringLiteral("Speed"), QStringLiteral("Course"), QStringLiteral("CPA"),
                   QStringLiteral("TCPA"), QStringLiteral("Status")},
                  parent)
{
}

void CArpaTargetsPane::Update(const ArpaTargetRecord& target)
{
    const int row = RowFor(target.number);
    SetCell(row, kNumber, QString::number(target.number));
    SetCell(row, kName, Text(target.nameText));
    SetCell(row, kDistance, Number(target.distance, 2));
    SetCell(row, kBearing, Number(target.bearing, 1));
    SetCell(row, kSpeed, Number(target.speed, 1));
    SetCell(row, kCourse, Number(target.course, 1));
    SetCell(row, kCpa, Number(target.cpaDistance, 2));
    SetCell(row, kTcpa, target.tcpa < 0.0 ? QStringLiteral("-") : QString::number(target.tcpa, 'f', 1));
    QString status;
    switch (target.status) {
    case 'L': status = QStringLiteral("Lost"); break;
    case 'Q': status = QStringLiteral("Query"); break;
    case 'T': status = QStringLiteral("Tracking"); break;
    default: status = QStringLiteral("-"); break;
    }
    SetCell(row, kStatus, status);
}
