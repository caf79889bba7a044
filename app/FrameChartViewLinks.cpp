#include "app/FrameChartViewLinks.h"

#include <QPointer>

#include "app/FramePrintLayers.h"
#include "app/MainFrame.h"
#include "charts/ChartFavourites.h"
#include "chartview/LabelDrawing.h"
#include "chartview/QuorlView.h"
#include "foundation/AngleText.h"
#include "outside/declinor/Declinor.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/PositionEntryDlg.h"
#include "foundation/DateTime.h"
#include "foundation/ProgramOptions.h"
#include "tides/Casualty.h"
#include "tides/CasualtyEditor.h"
#include "tides/qt/CasualtyDialogs.h"

void ConnectFrameChartViewLinks(CMainFrame& frame)
{
    // The current folio, read once at start like the frame's other settings.
    static CChartFavourites favourites;
    QPointer<CMainFrame> guarded(&frame);
    ChartViewLinksDef& links = CQuorlView::Links();
    links.favourites = &favourites;
    links.ais = frame.GetAis();
    links.manualNotices = frame.GetManualNtmList();
    links.casualties = frame.GetCasualty();
    links.printOptions = frame.GetPrintOptions();
    links.scalePaneUpdate = [guarded] {
        if (guarded) guarded->UpdateScalePane();
    };
    links.goToRecorded = [guarded](const tagXY& position) {
        if (guarded) guarded->SetGoToPosition(position);
    };
    // A casualty picked on the chart: its dialog on the list's record, which is put back as it
    // was when the dialog is cancelled; a delete request removes it.
    links.editCasualty = [guarded](int index, QWidget* parent) {
        if (!guarded) return false;
        CCasualty& list = *guarded->GetCasualty();
        if (index < 0 || index >= static_cast<int>(list.casualties.size())) return false;
        const CasualtyDef kept = list.casualties[static_cast<std::size_t>(index)];
        CCasualtyEditor editor(list, guarded->GetDatum(), static_cast<std::size_t>(index), true,
                               [] { return GetLocalSeconds(); });
        CCasualtyDlg dialog(editor, {}, parent);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (accepted) return true;
        if (dialog.Deleted()) {
            list.casualties.erase(list.casualties.begin() + index);
            return true;
        }
        list.casualties[static_cast<std::size_t>(index)] = kept;
        return false;
    };
    // Go To asks with the position entry dialog, offering the waypoints, routes and AIS targets.
    links.positionEntry = [guarded](const tagXY& start) -> std::optional<tagXY> {
        if (!guarded) return std::nullopt;
        tagXY position = start;
        if (PositionEntry("Enter Position", position, &::GetWaypointList(), &::GetRouteList(), guarded->GetAis(),
                          guarded->GetDatum(), guarded) != 1)
            return std::nullopt;
        return position;
    };
    links.magneticVariation = [guarded](const tagXY& position) {
        if (!guarded) return;
        const std::string where =
            FormatUserAngle(position.y, ANGLE_LATITUDE) + "  " + FormatUserAngle(position.x, ANGLE_LONGITUDE);
        ShowMagVarAtLocation(*guarded->GetMagVar(), position, where, guarded);
    };
    links.savePrintOptions = [](const PrintOptionsDef& options) { return SavePrintOptions(options); };
    ConnectFramePrintLayers(frame);
    QObject::connect(&frame, &QObject::destroyed, [] {
        ChartViewLinksDef& gone = CQuorlView::Links();
        gone.ais = nullptr;
        gone.manualNotices = nullptr;
        gone.casualties = nullptr;
        gone.printOptions = nullptr;
    });
}
