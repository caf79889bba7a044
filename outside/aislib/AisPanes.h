#pragma once
// The live panes of the AIS library that the main frame docks: the list of targets heard, the
// selected target in detail, and the radar (ARPA) targets.
// The frame calls Update with each record the sentence dispatch decodes; the panes keep no
// reference to the device lists except where they must check what is still there.
#include <QTableWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class CAis;
class CAisTarget;
struct ArpaTargetRecord;

namespace panes {
class CValueRows;
}

// One row per station, keyed by MMSI, in the order first heard.
class CAisTargetsPane : public QTableWidget {
public:
    explicit CAisTargetsPane(QWidget* parent = nullptr);
    // Adds the station or brings its row up to date.
    void Update(const CAisTarget& record);
    // Every row removed (the list was emptied).
    void Clear();
    // Rows of stations the list no longer holds are removed (after the list's ageing).
    void Timeout(CAis& ais);
    // The row of an MMSI; -1 none.
    int RowOf(std::int32_t mmsi) const;
    // Called with the MMSI of a row the user double-clicks (the frame selects the target).
    void SetOnChosen(std::function<void(std::int32_t mmsi)> chosen) { chosen_ = std::move(chosen); }

    enum Column { kMmsi, kName, kRange, kBearing, kSog, kCog, kCpa, kTcpa, kColumnCount };

private:
    std::function<void(std::int32_t)> chosen_;
};

// The selected target, one captioned value a row.
class CAisPane : public QWidget {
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
};

// One row per radar target, keyed by its number.
class CArpaTargetsPane : public QTableWidget {
public:
    explicit CArpaTargetsPane(QWidget* parent = nullptr);
    void Update(const ArpaTargetRecord& target);
    void Clear();
    int RowOf(int number) const;

    enum Column { kNumber, kName, kDistance, kBearing, kSpeed, kCourse, kCpa, kTcpa, kStatus, kColumnCount };
};
