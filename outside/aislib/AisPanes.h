#pragma once
// The live panes of the AIS library that the main frame docks: the list of targets heard, the
// selected target in detail, and the radar (ARPA) targets.
// The frame calls Update with each record the sentence dispatch decodes; the panes keep no
// reference to the device lists except where they must check what is still there.
#include "instruments/OwnFixWatch.h"
#include "outside/panes/ValueRows.h"

#include <QTableView>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CAis;
class CAisTarget;
struct ArpaTargetRecord;

// A read-only table with one row per key (an MMSI, a target number), found by an index so
// that thousands of rows cost the same per update as a few. The rows are the table's own
// model, texts by row: a table of items kept each item's place in the table as of its last
// setting, so that after a row went, changing a cell of any row below it searched the whole
// table for the cell; and it could take rows away only one run of neighbours at a time, each
// run costing the whole table again (the row header's bookkeeping and the item vector's shift).
class CKeyedTable : public QTableView {
    Q_OBJECT
public:
    CKeyedTable(const QStringList& headers, QWidget* parent);
    ~CKeyedTable() override;
    // The row of a key; -1 none.
    int RowOf(int key) const;
    // The key of a row (0 <= row < rowCount()).
    int KeyAt(int row) const;
    int rowCount() const;
    int columnCount() const;
    // The text a cell shows; empty for one never set.
    QString CellText(int row, int column) const;
    // Whether the cell shows "n/a" in the lost colour (its source is lost).
    bool IsLost(int row, int column) const;
    // Every row removed.
    void Clear();

signals:
    // A cell double-clicked by the user.
    void cellDoubleClicked(int row, int column);

protected:
    // The row of a key, a new row at the end for a key not seen yet.
    int RowFor(int key);
    // Sets a cell's text in the normal colour.
    void SetCell(int row, int column, const QString& text);
    // The cell reads "n/a" in the lost colour: its source is lost.
    void SetLostCell(int row, int column);
    // Removes the rows of `keys` (keys without a row are passed over) in one pass, whatever
    // their places: the rows kept move up in their order with those leaving below them (one
    // change of layout), and those leaving go at the end (one removal). Its cost follows the
    // rows from the first removed down, never the rows times the runs removed: stations
    // timing out leave from all over the list (each last heard at its own time), and removing
    // them one run at a time froze the program while tens of thousands left a table of a
    // hundred thousand.
    void RemoveKeys(const std::vector<std::int32_t>& keys);

private:
    class Rows;
    Rows* rows_;
};

// One row per station, keyed by MMSI, in the order first heard.
class CAisTargetsPane : public CKeyedTable, public COwnFixWatch {
public:
    explicit CAisTargetsPane(QWidget* parent = nullptr);
    // Adds the station or brings its row up to date.
    void Update(const CAisTarget& record);
    // The rows of the stations that left the list (`departed`, CAis::TakeDepartures) go in
    // one pass, but for those the list holds again (heard again since they left).
    void Timeout(const CAis& ais, const std::vector<std::int32_t>& departed);
    // Called with the MMSI of a row the user double-clicks (the frame selects the target).
    void SetOnChosen(std::function<void(std::int32_t mmsi)> chosen) { chosen_ = std::move(chosen); }

    enum Column { kMmsi, kName, kRange, kBearing, kSog, kCog, kCpa, kTcpa, kColumnCount };

private:
    std::function<void(std::int32_t)> chosen_;
};

// The selected target, one captioned value a row.
class CAisPane : public QWidget, public COwnFixWatch {
public:
    explicit CAisPane(QWidget* parent = nullptr);
    void Update(const CAisTarget& record);
    void Clear();
    std::int32_t Mmsi() const { return mmsi_; }
    const panes::CValueRows& Rows() const { return *rows_; }

    enum Row {
        kName, kMmsiRow, kCallSign, kClass, kShipType, kStatus, kLatitude, kLongitude, kSog, kCog, kHeading,
        kRange, kBearing, kCpa, kTcpa, kDestination, kRowCount
    };

private:
    panes::CValueRows* rows_;
    std::int32_t mmsi_ = 0;
    // Every report of the selected target comes here: the speed unit is not read for each.
    panes::CSpeedTexts speeds_;
};

// One row per radar target, keyed by its number.
class CArpaTargetsPane : public CKeyedTable {
public:
    explicit CArpaTargetsPane(QWidget* parent = nullptr);
    void Update(const ArpaTargetRecord& target);

    enum Column { kNumber, kName, kDistance, kBearing, kSpeed, kCourse, kCpa, kTcpa, kStatus, kColumnCount };
};
