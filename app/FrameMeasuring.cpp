#include "app/FrameMeasuring.h"

#include <QPointer>

#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "chartview/BearingLineDrawing.h"
#include "chartview/BearingLines.h"
#include "chartview/ChartLayers.h"
#include "chartview/QuorlView.h"
#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "geodesy/Spheroid.h"
#include "instruments/BaseStation.h"
#include "instruments/Vessel.h"

void ConnectFrameMeasuringLayers(CMainFrame& frame)
{
    // The view's position sources outlive the frame; once it is gone they give nothing.
    QPointer<CMainFrame> guarded(&frame);
    ConnectMeasuringLayers(ChartLayers(), *frame.GetDividerList(), GetEblList(), [guarded] {
        MeasuringSourcesDef s;
        if (!guarded) return s;
        const CVessel* vessel = guarded->GetVessel();
        s.vesselValid = vessel->HasPosition();
        s.vessel = vessel->position;
        s.baseStationValid = true;
        s.baseStation = guarded->GetBaseStation()->position;
        s.magVar = guarded->GetMagVar();
        s.deviation = guarded->GetDeviationTable();
        return s;
    });
    CQuorlView::SetVesselPositionSource([guarded]() -> std::optional<tagXY> {
        if (!guarded || !guarded->GetVessel()->HasPosition()) return std::nullopt;
        return guarded->GetVessel()->position;
    });
    CQuorlView::SetBaseStationPositionSource([guarded]() -> std::optional<tagXY> {
        if (!guarded) return std::nullopt;
        return guarded->GetBaseStation()->position;
    });
    // The cursor's position, with the range and bearing from the vessel when it has a fix.
    CQuorlView::SetCursorPositionReport([guarded](const std::optional<tagXY>& position) {
        if (!guarded || !guarded->GetStatusBar()) return;
        double range = kNoValue, bearing = kNoValue;
        const CVessel* vessel = guarded->GetVessel();
        if (position && vessel->HasPosition() &&
            GlobalSpheroid().GetCourse(vessel->position.x, vessel->position.y, position->x, position->y, &range,
                                       &bearing, nullptr, ProgramOptions.VesselToCursorComputeMode))
            bearing *= 180.0 / 3.14159265358979323846;
        else
            range = bearing = kNoValue;
        guarded->GetStatusBar()->SetCursorPanes(position ? &*position : nullptr, range, bearing);
    });
}
