#pragma once
// The dialog "Best Departure Date / Time": 25 departures from twelve hours before to twelve
// hours after the planned one, each timed through the tidal streams, with the shortest passage
// selected. "Ok", a double click or "Select" on a row's menu chooses that departure.

#include "controls/ColourDialogEx.h"
#include "routes/PassagePlan.h"

class CMyListCtrl;
class QLabel;
class CNP159;
class CRoute;
class CTidalDiamond;

class CBestDepartureTimeSelectDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 272;

    // Times the 25 passages at once (writing their timing into the route's points).
    CBestDepartureTimeSelectDlg(CRoute& route, const LegStreamSource& streams, double plannedDeparture,
                                double speedKnots, QWidget* parent = nullptr);

    const DepartureTable& Table() const { return table_; }
    CMyListCtrl* List() const { return list_; }
    // The note on legs without a known stream (hidden when every leg knew its stream).
    QLabel* StreamNote() const { return streamNote_; }
    // The departure number of the selected row; -1 none.
    int SelectedDeparture() const;
    // Takes the selected row and closes with Accepted; nothing without a selection.
    void OnOk();
    void OnHeaderClicked(int column);
    // The chosen departure (program-clock seconds), once accepted.
    double Chosen() const { return chosen_; }

private:
    void FillRows();

    DepartureTable table_;
    double planned_;
    CMyListCtrl* list_ = nullptr;
    QLabel* streamNote_ = nullptr;
    double chosen_;
};

// Shows the dialog; 1 (Ok) with `chosen` set when the user chose a departure, otherwise 0.
int SelectBestDepartureTime(CRoute& route, CNP159& tides, CTidalDiamond& diamonds, double plannedDeparture,
                            double speedKnots, double& chosen, QWidget* parent = nullptr);
