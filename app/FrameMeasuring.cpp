#include "app/FrameMeasuring.h"

#include <QPointer>

#include "app/ConsolePane.h"
#include "app/FrameLayout.h"
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "chartview/BearingLineDrawing.h"
#include "chartview/BearingLines.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/QuorlView.h"
#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "geodesy/Spheroid.h"
#include "app/ChartView.h"
#include "instruments/BaseStation.h"
#include "instruments/Gps.h"
#include "instruments/Vessel.h"

void ReportFrameCursor(CMainFrame& frame, const std::optional<tagXY>& position)
{
    frame.CursorPosition() = position;
    // Range and bearing are measured from the base station when only AIS is watched, else
    // from the vessel while it is active and has a fix. While that fix is lost nothing
    // measured from the vessel's last position is shown: the status bar's range and bearing
    // read "n/a" in the lost colour, as the console's cursor rows (which take their source's
    // state themselves) do.
    std::optional<tagXY> from;
    bool fromLostFix = false;
    if (ProgramOptions.ProgramMode == kAisMonitorMode)
        from = frame.GetBaseStation()->position;
    else if (const CVessel* vessel = frame.GetVessel(); vessel->active && vessel->HasPosition()) {
        from = vessel->position;
        fromLostFix = frame.GetGps()->IsFixLost();
    }
    ConsoleCursorDef cursor{kNoValue, kNoValue, kNoValue, kNoValue};
    if (position) {
        cursor.longitude = position->x;
        cursor.latitude = position->y;
        if (from && GlobalSpheroid().GetCourse(from->x, from->y, position->x, position->y, &cursor.range,
                                               &cursor.bearing, nullptr, ProgramOptions.VesselToCursorComputeMode))
            cursor.bearing *= 180.0 / 3.14159265358979323846;
        else
            cursor.range = cursor.bearing = kNoValue;
    }
    if (CQuorlStatusBar* statusBar = frame.GetStatusBar())
        statusBar->SetCursorPanes(position ? &*position : nullptr, cursor.range, cursor.bearing, fromLostFix);
    if (auto* console = qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane)))
        console->UpdateCursor(position ? &cursor : nullptr);
}

void RefreshFrameCursor(CMainFrame& frame)
{
    const std::optional<tagXY> position = frame.CursorPosition();
    ReportFrameCursor(frame, position);
}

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
    CQuorlView::SetCursorPositionReport([guarded](const std::optional<tagXY>& position) {
        if (guarded) ReportFrameCursor(*guarded, position);
    });
    // The chart panes report through the same path as the chart windows.
    CChartView::SetCursorReport([guarded](const std::optional<tagXY>& position) {
        if (guarded) ReportFrameCursor(*guarded, position);
    });
}
