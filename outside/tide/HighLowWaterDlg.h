#pragma once
// The Tide library's high and low water window: today's and tomorrow's high and low waters at
// the current port of the tide data. Modeless; closing it only hides it.

#include "controls/ColourDialogEx.h"

class CNP159;
class CStandardPortList;
class QLabel;

class CHighLowWaterDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CHighLowWaterDlg(CNP159* tides, CStandardPortList* standardPorts, QWidget* parent = nullptr);
    // Shows the current port's high and low waters from day `dayOfYear` (0: today) for two days.
    void Display(int dayOfYear = 0);
    QString ShownText() const;

private:
    CNP159* tides_;
    CStandardPortList* standardPorts_;
    QLabel* text_;
};
