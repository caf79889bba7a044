#include "app/FrameMeasuring.h"

#include <QPointer>

#include "app/MainFrame.h"
#include "chartview/BearingLineDrawing.h"
#include "chartview/BearingLines.h"
#include "chartview/ChartLayers.h"
#include "chartview/QuorlView.h"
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
}
