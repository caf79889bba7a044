#pragma once
// The Tide library's tide-curve pane: the predicted height curve of the current port over one
// day (the day of the pane's time, today by default), drawn in the frame's tide-curve pane with
// the port's name, an hour axis, a height axis in metres, each high and low water marked with
// its time and height, the present moment while the day shown is today, and the height of
// tide the user's under-keel clearance needs while the clearance is switched on.

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <vector>

class CNP159;
class CStandardPortList;
class CClearance;

class CTideCurvePane : public QWidget {
    Q_OBJECT
public:
    // The colours of the marks, so that a look at the drawing can tell them apart.
    static constexpr QRgb kHighWaterColour = 0xFF0000C8;
    static constexpr QRgb kLowWaterColour = 0xFF008C00;
    static constexpr QRgb kNowColour = 0xFFDC0000;
    static constexpr QRgb kClearanceColour = 0xFFE07800;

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
    // The texts of the last drawing: the caption, the hour and height labels, the high and
    // low water labels, "Now" and the clearance, in drawing order.
    const QStringList& DrawnTexts() const { return drawnTexts_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The height of tide that gives the user's under-keel clearance, when it is switched on.
    bool ClearanceHeight(double& height) const;

    CNP159* tides_;
    CStandardPortList* standardPorts_;
    CClearance* clearance_;
    int port_ = -1;
    int day_ = 0;
    QStringList drawnTexts_;
};
