#pragma once
// The large read-outs of the Zivav library, to be read from across the wheelhouse: the selected
// AIS target and the GPS, a few values each in a big font.
#include "outside/aislib/AisPanes.h"
#include "outside/panes/ValueRows.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class CAisTarget;
class CGps;

namespace panes {
class CValueRows;
}

// The body both large panes share; Invalidate repaints it (the frame's "update alpha pane").
class CAlphaPane : public QWidget {
public:
    static constexpr int kPointSize = 22;
    const panes::CValueRows& Rows() const { return *rows_; }
    void Invalidate(bool erase);

protected:
    CAlphaPane(const std::vector<QString>& captions, QWidget* parent);
    panes::CValueRows* rows_;
};

class CLargeAisPane : public CAlphaPane, public COwnFixWatch {
public:
    explicit CLargeAisPane(QWidget* parent = nullptr);
    void Update(const CAisTarget& record);
    void Clear();
    std::int32_t Mmsi() const { return mmsi_; }

    enum Row { kName, kRange, kBearing, kCpa, kTcpa, kSog, kCog, kRowCount };

private:
    std::int32_t mmsi_ = 0;
    // Every report of the selected target comes here: the speed unit is not read for each.
    panes::CSpeedTexts speeds_;
};

class CLargeGpsPane : public CAlphaPane {
public:
    // `gps` may be null: Update then shows nothing.
    explicit CLargeGpsPane(const CGps* gps, QWidget* parent = nullptr);
    // Shows the GPS's current fix; "n/a" in red while the GPS has gone silent.
    void Update();

    enum Row { kLatitude, kLongitude, kSog, kCog, kFix, kRowCount };

private:
    const CGps* gps_;
    // A fix comes many times a second: the position format and the speed unit are not read
    // from their files for each.
    panes::CPositionTexts positions_;
    panes::CSpeedTexts speeds_;
};
