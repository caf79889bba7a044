#pragma once
// The Tide library's tide-curve pane: the predicted height curve of the current port over one
// day (the day of the pane's time, today by default), drawn in the frame's tide-curve pane.

#include <QWidget>

#include <vector>

class CNP159;
class CStandardPortList;
class CClearance;

class CTideCurvePane : public QWidget {
    Q_OBJECT
public:
    CTideCurvePane(CNP159* tides, CStandardPortList* standardPorts, CClearance* clearance,
                   QWidget* parent = nullptr);
    // The port whose curve is drawn (0-based in the tide data); an index outside the list
    // draws nothing.
    void SetCurrentPortNumber(int port);
    int CurrentPortNumber() const { return port_; }
    // The day drawn (1 = 1 January of the prediction year; 0: today).
    void SetDay(int dayOfYear);
    int Day() const;
    // The heights drawn, one each 10 minutes from 00:00 to 24:00 (145); empty without a port.
    std::vector<double> Samples() const;
    QString Caption() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CNP159* tides_;
    CStandardPortList* standardPorts_;
    CClearance* clearance_;
    int port_ = -1;
    int day_ = 0;
};
