#pragma once
// The "Passage Planning" page of the route property sheet: from a departure and a speed
// through the water, the time at every waypoint, each leg's time and the arrival, without
// tides, with one set and drift for the whole passage, or with the stream of the diamond
// nearest each leg; with tides each leg's course to steer and tidal gain; the best departure
// within twelve hours either side; printing the table.

#include <functional>

#include "controls/ColourPropertyPage.h"
#include "foundation/DateTime.h"
#include "routes/PassagePlan.h"
#include "routes/Route.h"

class CPopupMenu;
class QPoint;
class CDatum;
class CEditClock;
class CEditGyro;
class CEditSpeed;
class CMagHdgDevnGraph;
class CMagVar;
class CMyListCtrl;
class CNP159;
class CTidalDiamond;
class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace platform::qt {
class MessageMap;
}

class CRoutePassagePlanningPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 532;

    // Reads the settings "Passage Plan" (a departure in the past becomes now).
    explicit CRoutePassagePlanningPP(QWidget* parent = nullptr);

    // The sheet's route copy and the program's tide, datum and heading objects; none owned.
    void SetData(CRoute* route, CNP159* tides, CTidalDiamond* diamonds, CDatum* datum, CMagVar* magVar,
                 CMagHdgDevnGraph* deviation);

    void OnSetActive() override;
    // Writes the settings.
    bool OnKillActive() override;

    void OnTideOptionChanged();
    void ComputePlan();
    void OnSpeedChanged();
    void OnSpin(int steps);  // +1 up, -1 down: 0.1 in the user's unit, never below 0
    void OnSetChanged();
    void OnDriftChanged();
    void OnComputeBestDeparture();
    void OnPrint();
    // A click on the "Latitude" or "Longitude" header offers the position styles, one on
    // "Distance" the distance units; the choice becomes the program's and the plan is redone.
    void OnHeaderClick(int column);
    // Shows the header menu at the position and waits; tests replace it (the chosen item number,
    // 0 for none).
    using HeaderMenuRunner = std::function<int(CPopupMenu&, const QPoint&)>;
    static void SetHeaderMenuRunner(HeaderMenuRunner runner);

    // The best-departure chooser and the printer question; tests replace them. The chooser
    // returns true with the chosen departure.
    std::function<bool(CRoute&, double planned, double speed, double& chosen)> chooseDeparture;
    std::function<bool(QPrinter&)> askPrinter;

    int TideMode() const { return settings_.tideMode; }
    const PassagePlanSettings& Settings() const { return settings_; }
    const PassagePlanResult& Result() const { return result_; }
    const CRoute& WorkingRoute() const { return working_; }
    CMyListCtrl* Table() const { return table_; }
    QCheckBox* TidesCheck() const { return useTides_; }
    QRadioButton* ManualRadio() const { return manual_; }
    QRadioButton* AutomaticRadio() const { return automatic_; }
    QPushButton* BestDepartureButton() const { return bestDeparture_; }
    CEditSpeed* SpeedEdit() const { return speed_; }
    CEditGyro* SetEdit() const { return set_; }
    CEditSpeed* DriftEdit() const { return drift_; }
    QLabel* ArrivalDateLabel() const { return arrivalDate_; }
    QLabel* ArrivalTimeLabel() const { return arrivalTime_; }
    QLabel* TotalTimeLabel() const { return totalTime_; }
    QLabel* TidalGainLabel() const { return tidalGain_; }
    QLabel* WarningLabel() const { return warning_; }
    // Sets the departure as the pickers would and recomputes.
    void SetDeparture(double seconds);

private:
    void FillTable();
    void ShowResults();
    void BindPickers();

    CRoute* route_ = nullptr;
    CNP159* tides_ = nullptr;
    CTidalDiamond* diamonds_ = nullptr;
    CDatum* datum_ = nullptr;
    CMagVar* magVar_ = nullptr;
    CMagHdgDevnGraph* deviation_ = nullptr;

    CRoute working_;
    PassagePlanSettings settings_;
    DateTimeDef departure_{DateTimeDef::Empty{}};
    PassagePlanResult result_;

    CEditClock* date_ = nullptr;
    CEditClock* time_ = nullptr;
    CEditSpeed* speed_ = nullptr;
    QToolButton* spinUp_ = nullptr;
    QToolButton* spinDown_ = nullptr;
    QLabel* totalDistance_ = nullptr;
    QLabel* distanceUnit_ = nullptr;
    QLabel* totalTime_ = nullptr;
    QLabel* tidalGain_ = nullptr;
    QLabel* arrivalDate_ = nullptr;
    QLabel* arrivalTime_ = nullptr;
    QLabel* warning_ = nullptr;
    QCheckBox* useTides_ = nullptr;
    QRadioButton* manual_ = nullptr;
    QRadioButton* automatic_ = nullptr;
    CEditGyro* set_ = nullptr;
    CEditSpeed* drift_ = nullptr;
    QLabel* setLabel_ = nullptr;
    QLabel* driftLabel_ = nullptr;
    QPushButton* bestDeparture_ = nullptr;
    CMyListCtrl* table_ = nullptr;
    platform::qt::MessageMap* messages_ = nullptr;
    bool showing_ = false;
};
