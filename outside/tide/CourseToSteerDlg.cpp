/*
 * Shows the course-to-steer model as one text label in a modeless window. Each setter passes its
 * values to the model and then calls Refresh, which rewrites the label's text and style from the
 * model's state.
 */
#include "outside/tide/CourseToSteerDlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "outside/panes/ValueRows.h"
#include "platform/qt/Text1252.h"

CCourseToSteerDlg::CCourseToSteerDlg(QWidget* parent) : CColourDialogEx(parent)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Course to Steer"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    layout->addWidget(text_);
    // Needs the label made above; with no waypoint set yet, the model's first text is "No Active
    // Waypoint".
    Refresh();
}

void CCourseToSteerDlg::SetTides(CNP159* tides, CTidalDiamond* diamonds)
{
    model_.SetTides(tides, diamonds);
    Refresh();
}

void CCourseToSteerDlg::SetVessel(const tagXY& position, double speed)
{
    model_.SetVessel(position, speed);
    Refresh();
}

void CCourseToSteerDlg::SetVesselLost()
{
    model_.SetVesselLost();
    Refresh();
}

void CCourseToSteerDlg::SetWaypoint(bool active, const std::string& name, const tagXY& position)
{
    model_.SetWaypoint(active, name, position);
    Refresh();
}

QString CCourseToSteerDlg::ShownText() const
{
    return text_->text();
}

bool CCourseToSteerDlg::ShowsLost() const
{
    // Refresh clears the style sheet whenever the vessel is not lost, so a sheet left on the label
    // marks the lost state.
    return !text_->styleSheet().isEmpty();
}

void CCourseToSteerDlg::Refresh()
{
    text_->setText(platform::qt::FromWindows1252(model_.Text()));
    text_->setStyleSheet(model_.IsVesselLost() ? panes::LostStyleSheet() : QString());
}
