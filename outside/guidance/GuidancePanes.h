#pragma once
// The steering panes of the Guidance library: the left-right indicator (how far the vessel is
// off its track to the active waypoint, and to which side) and the rolling road (the route's
// legs ahead as a road, with the vessel on it). Both are painted in the application palette, so
// they follow the day, dusk and night modes; port and starboard keep red and green, dimmed by
// the mode.
#include <QWidget>

#include <string>
#include <vector>

// Full scale of the indicator: the smallest of 0.1, 0.2, 0.5, 1, 2, 5, ... at or above |value|.
double GuidanceFullScale(double value);

class CLeftRightIndicatorView : public QWidget {
public:
    explicit CLeftRightIndicatorView(QWidget* parent = nullptr);
    // The waypoint steered to, the cross-track error (negative: the vessel is to port of the
    // track) in the unit whose abbreviation is given. An empty waypoint clears the indicator;
    // an unset cross-track error (the largest double, or NaN) shows "n/a" and no mark.
    void Update(const std::string& waypoint, double crossTrack, const std::string& unit);
    // The vessel's fix is lost: "<waypoint>  n/a" in the lost colour and no mark, until the
    // next Update.
    void ShowLost(const std::string& waypoint);
    // "<waypoint>  0.12 NM L" (L: the vessel is to port, R: to starboard); empty when cleared.
    const QString& Caption() const { return caption_; }
    double CrossTrack() const { return crossTrack_; }
    bool CrossTrackKnown() const { return crossTrackKnown_; }
    bool IsLost() const { return lost_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    double crossTrack_ = 0.0;
    bool crossTrackKnown_ = false;
    bool lost_ = false;
};

class CRollingRoadPane : public QWidget {
public:
    explicit CRollingRoadPane(QWidget* parent = nullptr);
    struct Leg {
        std::string name;  // the waypoint the leg ends at
        double length;     // metres
        double bearing;    // degrees
    };
    void ResetLegs();
    void LoadLeg(const std::string& name, double length, double bearing);
    const std::vector<Leg>& Legs() const { return legs_; }
    // The distance run along the leg (metres), the cross-track error (metres, negative to port)
    // and the vessel's heading or course (degrees).
    void Update(double legDistance, double crossTrack, double direction);
    // The vessel's fix (or, steering by heading, its heading) is lost: no vessel on the road,
    // "n/a" in the lost colour for its direction, until the next Update.
    void ShowLost();
    bool IsLost() const { return lost_; }
    double Direction() const { return direction_; }
    double CrossTrack() const { return crossTrack_; }
    double LegDistance() const { return legDistance_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<Leg> legs_;
    double legDistance_ = 0.0;
    double crossTrack_ = 0.0;
    double direction_ = -1.0;
    bool lost_ = false;
};
