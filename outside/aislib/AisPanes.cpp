/*
 * Shows AIS and ARPA targets in tables with a row for each target number, and a single AIS target
 * as a column of captioned values. The tables share CKeyedTable, whose model finds a row by key,
 * appends one for a new key and repaints a cell only when its text or lost mark changes. The
 * Update methods turn a record into cell texts; while the own ship's fix is lost, the AIS panes
 * mark range, bearing, CPA and TCPA as lost instead of showing the record's values.
 */
#include "outside/aislib/AisPanes.h"

#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "instruments/Arpa.h"
#include "outside/panes/ValueRows.h"
#include "platform/qt/Text1252.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QVBoxLayout>

#include <cfloat>
#include <cstdio>
#include <algorithm>

namespace {

// An empty text becomes a dash, so a field without a value still shows something.
QString Text(const std::string& text)
{
    return text.empty() ? QStringLiteral("-") : platform::qt::FromWindows1252(text);
}

// A number with `decimals`, or "-" for the values a field uses for none.
QString Number(double value, int decimals)
{
    // Negative values and DBL_MAX count as no value: -1 gives "-", while 12.34 with one decimal
    // gives "12.3".
    if (value < 0.0 || value >= DBL_MAX)
        return QStringLiteral("-");
    return QString::number(value, 'f', decimals);
}

// The layout and the rows become children of the pane, which deletes them. CAisPane calls this
// from its initialiser list, which works because its QWidget base is already built by then.
panes::CValueRows* AddRows(QWidget& pane, const std::vector<QString>& captions)
{
    auto* layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* rows = new panes::CValueRows(captions, 0, &pane);
    layout->addWidget(rows);
    return rows;
}

}  // namespace

// The rows of a keyed table: each row's key, texts and lost cells, in the table's order.
class CKeyedTable::Rows : public QAbstractTableModel {
public:
    Rows(const QStringList& headers, QObject* parent) : QAbstractTableModel(parent), headers_(headers) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A table has no rows below a cell, so a valid parent must give 0.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
            return {};
        const Row& row = rows_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return row.cells[static_cast<std::size_t>(index.column())];
        if (role == Qt::ForegroundRole && IsLost(row, index.column()))
            return QBrush(panes::LostColour());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
            return headers_[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Gives -1 for an unknown key. The answer is right only while byKey_ agrees with the order of
    // rows_, which each change of rows below has to restore.
    int RowOf(int key) const
    {
        const auto found = byKey_.find(key);
        return found == byKey_.end() ? -1 : found->second;
    }
    int KeyAt(int row) const { return rows_[static_cast<std::size_t>(row)].key; }
    const QString& Text(int row, int column) const
    {
        return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
    }
    bool IsLost(int row, int column) const { return IsLost(rows_[static_cast<std::size_t>(row)], column); }

    // A new key goes to the end with empty cells and no lost marks, so existing rows keep their
    // numbers. The returned row holds until the next removal or Clear; look it up again after
    // that.
    int RowFor(int key)
    {
        if (const int row = RowOf(key); row >= 0)
            return row;
        const int row = rowCount();
        beginInsertRows({}, row, row);
        rows_.push_back({key, std::vector<QString>(static_cast<std::size_t>(columnCount())), 0});
        // The map is filled before endInsertRows, so a view or slot reacting to the new row can
        // already find it by key.
        byKey_.emplace(key, row);
        endInsertRows();
        return row;
    }
    void SetCell(int row, int column, const QString& text, bool lost)
    {
        Row& r = rows_[static_cast<std::size_t>(row)];
        QString& cell = r.cells[static_cast<std::size_t>(column)];
        // Each column has its own bit in a 32-bit word, so a table can have at most 32 columns.
        // Marking column 2 lost when column 0 already is turns 1 into 5.
        const std::uint32_t bit = 1u << column;
        // Targets are updated again and again with mostly equal texts; leaving here saves the
        // signal and the repaint.
        if (cell == text && IsLost(r, column) == lost)
            return;
        cell = text;
        r.lost = lost ? r.lost | bit : r.lost & ~bit;
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed);
    }
    // Unknown keys are skipped and repeated keys count once. Neighbouring rows leave as one block;
    // scattered rows are first gathered at the end, so that views see one removal in both cases.
    void Remove(const std::vector<std::int32_t>& keys)
    {
        std::vector<int> doomed;
        doomed.reserve(keys.size());
        for (const std::int32_t key : keys)
            if (const int row = RowOf(key); row >= 0)
                doomed.push_back(row);
        if (doomed.empty())
            return;
        // The ascending order is needed by unique, by front and back as the range's ends, and by
        // the walk below that compares one doomed row at a time.
        std::sort(doomed.begin(), doomed.end());
        doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
        // The keys are read while the rows are still in their old places; after the moves below
        // these row numbers would name other targets.
        for (const int row : doomed)
            byKey_.erase(KeyAt(row));
        const int first = doomed.front();
        const int count = rowCount();
        const int kept = count - static_cast<int>(doomed.size());
        // The rows form one block when their span equals their number: 3, 4, 5 span 3 and are 3
        // rows, whereas 3 and 5 span 3 but are only 2.
        if (doomed.back() - first + 1 != static_cast<int>(doomed.size())) {
            // Rows from several places: those kept move up in their order, those leaving go
            // below them, each in one move; the selection and the current cell follow their rows.
            emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
            // With six rows and rows 1 and 3 leaving, first is 1 and kept is 4. Old rows 1 to 5
            // get the new places 4, 1, 5, 2, 3, and moved holds old rows 2, 4, 5, 1, 3.
            std::vector<int> place(static_cast<std::size_t>(count - first));  // new row, by old row - first
            std::vector<Row> moved;
            moved.reserve(place.size());
            int keptAt = first, leavingAt = kept;
            std::size_t next = 0;
            for (int row = first; row < count; ++row)
                if (next < doomed.size() && doomed[next] == row) {
                    place[static_cast<std::size_t>(row - first)] = leavingAt++;
                    ++next;
                } else {
                    place[static_cast<std::size_t>(row - first)] = keptAt++;
                    moved.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
                }
            // The leaving rows are appended in the same ascending order in which leavingAt was
            // handed out, so moved and place agree.
            for (const int row : doomed)
                moved.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
            std::move(moved.begin(), moved.end(), rows_.begin() + first);
            // Views hold their selection and current cell as persistent indexes. Without this
            // mapping they would stay on the old row numbers and so point at other targets.
            const QModelIndexList from = persistentIndexList();
            QModelIndexList to;
            to.reserve(from.size());
            for (const QModelIndex& old : from)
                to.append(old.row() < first ? old : index(place[static_cast<std::size_t>(old.row() - first)], old.column()));
            changePersistentIndexList(from, to);
            // Only the kept rows from first on can have moved. Their entries are renewed before
            // layoutChanged, so slots that look up a key get the new row.
            for (int row = first; row < kept; ++row)
                byKey_[KeyAt(row)] = row;
            emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
            // In the example above this removes rows 4 and 5; Qt drops the persistent indexes of
            // those rows by itself.
            beginRemoveRows({}, kept, count - 1);
            rows_.resize(static_cast<std::size_t>(kept));
            endRemoveRows();
            return;
        }
        beginRemoveRows({}, first, doomed.back());
        rows_.erase(rows_.begin() + first, rows_.begin() + doomed.back() + 1);
        // The rows below the gap have moved up, so their entries are renewed before endRemoveRows
        // tells the views; rows above first kept their places.
        for (int row = first; row < kept; ++row)
            byKey_[KeyAt(row)] = row;
        endRemoveRows();
    }
    void Clear()
    {
        // A reset makes the views drop their selection and current cell; the headers stay.
        beginResetModel();
        rows_.clear();
        byKey_.clear();
        endResetModel();
    }

private:
    struct Row {
        int key = 0;
        std::vector<QString> cells;
        std::uint32_t lost = 0;  // a bit a column
    };
    static bool IsLost(const Row& row, int column) { return (row.lost >> column) & 1u; }

    QStringList headers_;
    std::vector<Row> rows_;
    // Row number by key; it must hold one entry for each element of rows_.
    std::unordered_map<int, int> byKey_;
};

// The model is a child of the table and is deleted with it.
CKeyedTable::CKeyedTable(const QStringList& headers, QWidget* parent)
    : QTableView(parent), rows_(new Rows(headers, this))
{
    setModel(rows_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit cellDoubleClicked(index.row(), index.column()); });
}

CKeyedTable::~CKeyedTable() = default;

int CKeyedTable::RowOf(int key) const
{
    return rows_->RowOf(key);
}

// The row must exist: unlike CellText and IsLost, this does not check the range.
int CKeyedTable::KeyAt(int row) const
{
    return rows_->KeyAt(row);
}

int CKeyedTable::rowCount() const
{
    return rows_->rowCount();
}

int CKeyedTable::columnCount() const
{
    return rows_->columnCount();
}

// Cells outside the table give an empty string, so callers need not check the range first.
QString CKeyedTable::CellText(int row, int column) const
{
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() ? rows_->Text(row, column) : QString();
}

bool CKeyedTable::IsLost(int row, int column) const
{
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() && rows_->IsLost(row, column);
}

int CKeyedTable::RowFor(int key)
{
    return rows_->RowFor(key);
}

// Writing a normal text also takes away the lost mark, so a cell recovers with its next value.
void CKeyedTable::SetCell(int row, int column, const QString& text)
{
    rows_->SetCell(row, column, text, false);
}

void CKeyedTable::SetLostCell(int row, int column)
{
    rows_->SetCell(row, column, QStringLiteral("n/a"), true);
}

void CKeyedTable::RemoveKeys(const std::vector<std::int32_t>& keys)
{
    rows_->Remove(keys);
}

void CKeyedTable::Clear()
{
    rows_->Clear();
}

// The headers must stand in the order of the column constants that Update writes to. A double
// click hands the row's MMSI to chosen_, if one is set.
CAisTargetsPane::CAisTargetsPane(QWidget* parent)
    : CKeyedTable({QStringLiteral("MMSI"), QStringLiteral("Name"), QStringLiteral("Range"), QStringLiteral("Bearing"),
                   QStringLiteral("SOG"), QStringLiteral("COG"), QStringLiteral("CPA"), QStringLiteral("TCPA")},
                  parent)
{
    connect(this, &CKeyedTable::cellDoubleClicked, this, [this](int row, int) {
        if (chosen_ && row >= 0 && row < rowCount())
            chosen_(KeyAt(row));
    });
}

void CAisTargetsPane::Update(const CAisTarget& record)
{
    const int row = RowFor(record.MMSI);
    // Without a ready text for the MMSI, the number itself is written out.
    SetCell(row, kMmsi, Text(record.mmsiText.empty() ? std::to_string(record.MMSI) : record.mmsiText));
    SetCell(row, kName, Text(record.GetName()));
    SetCell(row, kSog, Number(record.SOG, 1));
    SetCell(row, kCog, Number(record.COG, 1));
    // These four values depend on the own position, so they are marked lost, while name, SOG and
    // COG from the target's own data stay. Once the fix is back, the next Update of the target
    // overwrites the marks.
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

// A target reported as departed may be held by the AIS list again by now; its row then stays, and
// only the keys the list no longer holds are removed.
void CAisTargetsPane::Timeout(const CAis& ais, const std::vector<std::int32_t>& departed)
{
    std::vector<std::int32_t> gone;
    gone.reserve(departed.size());
    for (const std::int32_t mmsi : departed)
        if (!ais.Holds(mmsi))
            gone.push_back(mmsi);
    RemoveKeys(gone);
}

// The captions must follow the order of the row constants used in Update, since values are set by
// row number.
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
    // Same rule as in the targets table: what is measured from the own ship is shown as lost, and
    // the target's own data set above remains.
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

// The remembered MMSI is reset together with the values, so the pane no longer refers to the
// target it showed.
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

// The target number is the key, so a repeated record refreshes its row. Rows go away through
// RemoveKeys or Clear, not here.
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
    // Any letter other than these three shows a dash.
    switch (target.status) {
    case 'L': status = QStringLiteral("Lost"); break;
    case 'Q': status = QStringLiteral("Query"); break;
    case 'T': status = QStringLiteral("Tracking"); break;
    default: status = QStringLiteral("-"); break;
    }
    SetCell(row, kStatus, status);
}
