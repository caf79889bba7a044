#pragma once
// The Tide library's course-to-steer window: modeless, showing what CCourseToSteer computes
// for the vessel and its active waypoint each time either is set.

#include "controls/ColourDialogEx.h"
#include "outside/tide/CourseToSteer.h"

class QLabel;

class CCourseToSteerDlg : public CColourDialogEx {
    Q_OBJECT
public:
    explicit CCourseToSteerDlg(QWidget* parent = nullptr);

    void SetTides(CNP159* tides, CTidalDiamond* diamonds);
    void SetVessel(const tagXY& position, double speed);
    // The vessel's fix is lost: the window reads "n/a" in red for it and all worked from it.
    void SetVesselLost();
    void SetWaypoint(bool active, const std::string& name, const tagXY& position);

    const CCourseToSteer& Model() const { return model_; }
    QString ShownText() const;
    // Whether the text is shown in the lost colour.
    bool ShowsLost() const;

private:
    void Refresh();
    CCourseToSteer model_;
    QLabel* text_;
};
