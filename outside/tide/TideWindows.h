#pragma once
// The Tide library's windows the program opens: the under-keel clearance dialog, the tide
// listing (the ports of the tide tables) and the tidal clock, a window that sets the time the
// tidal streams are computed for (real time or a chosen time).
#include "controls/ColourDialogEx.h"

#include <functional>

class CClearance;
class CNP159;
class CTidalStreamThread;
class QCheckBox;
class QDateTimeEdit;

// Modal; true when the user chose OK and the clearance holds the changes (the caller saves).
bool DoClearanceDlg(CNP159& tides, CClearance& clearance, QWidget* parent);
// Modal list of the loaded ports with each port's high and low waters of today (times and
// heights); the current port is shown in bold. A double click on a port hands its index to
// `choose` (which makes it the current port) and marks it current in the list.
void DoTidalListingDlg(CNP159& tides, QWidget* parent, const std::function<void(int port)>& choose = {});

class CTidalClockDlg : public CColourDialogEx {
    Q_OBJECT
public:
    explicit CTidalClockDlg(QWidget* parent = nullptr);
    // The thread whose time the window sets; may be null (the window then only shows).
    void SetThread(CTidalStreamThread* thread);

private:
    void Apply();
    CTidalStreamThread* thread_ = nullptr;
    QCheckBox* realTime_;
    QDateTimeEdit* time_;
};
