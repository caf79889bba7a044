/*
 * Fills the chart view's table of callbacks with lambdas that act on the main frame, and keeps the
 * tide and course windows in step with the frame's data. No window pointer is stored: each helper
 * looks the window up by type among the frame's children, and the callbacks that open a lasting
 * window make it when the search finds none. The port windows share one piece of state, the
 * current port in the frame's NP159 object, so it has to be set before they are displayed.
 */
#include "app/FrameViewWindowLinks.h"

#include <QAction>
#include <QInputDialog>
#include <QPointer>

#include <cstdio>

#include "app/CommandRules.h"
#include "app/FrameLayout.h"
#include "app/FrameMonitors.h"
#include "app/MainFrame.h"
#include "charts/NoticeList.h"
#include "chartview/ChartViewLinks.h"
#include "instruments/Ais.h"
#include "instruments/Gps.h"
#include "charts/qt/NoticeWindow.h"
#include "controls/DockablePane.h"
#include "instruments/Vessel.h"
#include "outside/notifex/Notifex.h"
#include "outside/tide/CourseToSteerDlg.h"
#include "outside/tide/HighLowWaterDlg.h"
#include "outside/tide/SetAndDriftDlg.h"
#include "outside/tide/TidalDiamondDisplay.h"
#include "outside/tide/TidalPortProperties.h"
#include "outside/tide/TideCurvePane.h"
#include "outside/tide/TideTablesDlg.h"
#include "tides/NP159.h"
#include "tides/TidalPort.h"
#include "tides/TidalDiamond.h"
#include "tides/StandardPorts.h"
#include "routes/Waypoint.h"
#include "recorders/LogBook.h"
#include "app/LogNoteNotWritten.h"
#include "foundation/FileReadLimit.h"
#include "routes/RouteList.h"
#include "routes/qt/PositionEntryDlg.h"

namespace {

// The frame's one notice window, made on first use.
CNoticeWindow* NoticeWindow(CMainFrame& frame, bool make)
{
    // Only direct children are searched, so a new window must have the frame as its parent: that
    // is how the next call finds it, and how Qt comes to delete it with the frame.
    auto* window = frame.findChild<CNoticeWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window && make) window = new CNoticeWindow(&frame);
    return window;
}

CCourseToSteerDlg* CourseToSteerWindow(CMainFrame& frame)
{
    return frame.findChild<CCourseToSteerDlg*>(QString(), Qt::FindDirectChildrenOnly);
}

CHighLowWaterDlg* HighLowWaterWindow(CMainFrame& frame, bool make)
{
    auto* window = frame.findChild<CHighLowWaterDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window && make) window = new CHighLowWaterDlg(frame.GetNP159(), frame.GetStandardPortList(), &frame);
    return window;
}

bool IsStandardPort(CMainFrame& frame, int index)
{
    const auto& ports = frame.GetNP159()->ports;
    // The tests run left to right, so the entry is read only once the index is known to fit: with
    // three ports, index 3 stops at the size test. A null entry counts as not standard.
    if (index < 0 || index >= static_cast<int>(ports.size()) || !ports[static_cast<std::size_t>(index)]) return false;
    return frame.GetStandardPortList()->FindPort(ports[static_cast<std::size_t>(index)]->code) != nullptr;
}

}  // namespace

void ShowCurrentTidePort(CMainFrame& frame)
{
    const int index = frame.GetNP159()->currentPort;
    if (CTideCurvePane* curve = FrameTideCurvePane(frame)) curve->SetCurrentPortNumber(index);
    CHighLowWaterDlg* window = HighLowWaterWindow(frame, false);
    if (!window) return;
    // An open window cannot stay on a port that has no standard-port entry, so it is hidden. A
    // hidden window is left alone, as the "Hi/Low Water" command calls Display itself before
    // showing it.
    if (!IsStandardPort(frame, index)) {
        window->hide();
    } else if (window->isVisible()) {
        window->Display();
        window->raise();
    }
}

CTideCurvePane* FrameTideCurvePane(CMainFrame& frame)
{
    CMyDockablePane* pane = frame.GetPane(framelayout::kTideCurvePane);
    if (!pane) return nullptr;
    auto* curve = qobject_cast<CTideCurvePane*>(pane->widget());
    // The cast gives null both for an empty pane and for a widget of another class, and either way
    // a new curve is put in. It starts on the current port, so a pane first opened late still
    // agrees with the rest. The pane itself is not shown here.
    if (!curve) {
        curve = new CTideCurvePane(frame.GetNP159(), frame.GetStandardPortList(), frame.GetClearance(), pane);
        curve->SetCurrentPortNumber(frame.GetNP159()->currentPort);
        pane->setWidget(curve);
    }
    return curve;
}

void UpdateCourseToSteerWindow(CMainFrame& frame)
{
    CCourseToSteerDlg* window = CourseToSteerWindow(frame);
    // Updating never creates the window; showCourseToSteer makes it first and then calls here to
    // fill it.
    if (!window) return;
    CVessel& vessel = *frame.GetVessel();
    // Nothing is worked from the last position of a lost fix.
    if (vessel.HasPosition() && frame.GetGps()->IsFixLost())
        window->SetVesselLost();
    else
        window->SetVessel(vessel.position, vessel.sog);
    if (const CWaypoint* waypoint = vessel.GetActiveWaypoint())
        window->SetWaypoint(true, waypoint->name, waypoint->position);
    else
        window->SetWaypoint(false, {}, {});
}

void ConnectFrameViewWindowLinks(CMainFrame& frame, ChartViewLinksDef& links)
{
    // Each lambda holds its own copy of this pointer, which Qt clears when the frame is destroyed.
    // A callback that outlives the frame then does nothing, or returns false where a result is
    // due.
    QPointer<CMainFrame> guarded(&frame);
    links.showNotice = [guarded](const CNtmList& notices, int index, int position) {
        if (!guarded || index < 0 || index >= static_cast<int>(notices.size()) || !notices[index]) return;
        NoticeWindow(*guarded, true)->Show(*notices[static_cast<std::size_t>(index)], position);
    };
    links.hideNotice = [guarded] {
        if (!guarded) return;
        // Passing false avoids building a window just to hide it.
        if (CNoticeWindow* window = NoticeWindow(*guarded, false)) window->hide();
    };
    links.showAisPane = [guarded](bool show) {
        if (guarded) guarded->ShowAisPane(show);
    };
    links.aisPaneVisible = [guarded] { return guarded && guarded->AisPaneVisible(); };
    // Notes need both the logbook and its event rows.
    links.logNotesAllowed = [guarded] {
        if (!guarded) return false;
        const LogBookSettings& settings = guarded->GetLogBook()->Settings();
        return settings.useLogBook && settings.logEvents;
    };
    links.logAisNote = [guarded](int index, QWidget* parent) {
        if (!guarded) return;
        const CAisTarget* target = guarded->GetAis()->GetTarget(index);
        CLogBook& logBook = *guarded->GetLogBook();
        // The same two settings as logNotesAllowed are tested again, so a caller that did not ask
        // first still cannot open the note box.
        if (!target || !logBook.Settings().useLogBook || !logBook.Settings().logEvents) return;
        bool ok = false;
        const QString text = QInputDialog::getMultiLineText(parent, QStringLiteral("Log Note"), QStringLiteral("Note"),
                                                            {}, &ok);
        // Cancelling and accepting an empty note both end here, with nothing logged.
        if (!ok || text.isEmpty()) return;
        char source[16];
        // The number is padded with zeros to nine digits, so 2320001 becomes "002320001"; with its
        // terminator that takes 10 of the 16 bytes.
        std::snprintf(source, sizeof source, "%09ld", static_cast<long>(target->MMSI));
        ReadRefusalsHere logSays;
        const bool written = logBook.LogNote("AIS", source, target->position, target->accuracy, target->heading,
                                             target->SOG, target->COG, text.toStdString());
        SayLogNoteNotWritten(written, logSays.Take(), logBook.GetLogPath(), parent);
    };
    links.reloadRollingRoad = [guarded] {
        // The leading :: picks the program-wide route list, not a member of the frame.
        if (guarded && guarded->GetMonitors()) guarded->GetMonitors()->LoadRollingRoadLegs(::GetRouteList());
    };
    // The port's tide curve is the frame's tide-curve pane command; its high and low waters and
    // tide tables (standard ports only) the Tide library's windows; its properties the Tide
    // library's port table. "Show" follows a clicked port. Its labels are the Tide menu's Label
    // Tidal Ports, which keeps them in the tide settings.
    links.tidePortCommand = [guarded](int index, const std::string& command, QWidget* parent) {
        if (!guarded) return;
        if (command == "Tidal Curve") {
            if (QAction* curve = guarded->FindMenuCommand(menurules::kTideCurve)) curve->trigger();
        } else if (command == "Label Tidal Ports") {
            if (QAction* labels = guarded->FindMenuCommand(menurules::kLabelPorts)) labels->trigger();
        } else if (command == "Show") {
            // The index is not used here: the port shown is NP159's currentPort, which the caller
            // must already have set.
            ShowCurrentTidePort(*guarded);
        } else if (command == "Hi/Low Water") {
            if (!IsStandardPort(*guarded, index)) return;
            // Display takes no port argument, so the current port is set before the window is made
            // or refreshed.
            guarded->GetNP159()->currentPort = index;
            CHighLowWaterDlg* window = HighLowWaterWindow(*guarded, true);
            window->Display();
            window->show();
            window->raise();
        } else if (command == "Tide Tables") {
            if (!IsStandardPort(*guarded, index)) return;
            guarded->GetNP159()->currentPort = index;
            CTideTablesPrintPreviewDlg tables(guarded->GetNP159(), guarded->GetStandardPortList(), parent);
            tables.exec();
        } else if (command == "Properties") {
            const auto& ports = guarded->GetNP159()->ports;
            // Any listed port has properties, standard or not, so only the range and a null entry
            // are checked.
            if (index >= 0 && index < static_cast<int>(ports.size()) && ports[static_cast<std::size_t>(index)])
                ViewTidalPort(*ports[static_cast<std::size_t>(index)], guarded->GetDatum(), parent);
        }
    };
    links.showCourseToSteer = [guarded] {
        if (!guarded) return;
        CCourseToSteerDlg* window = CourseToSteerWindow(*guarded);
        if (!window) {
            // The tide data is handed over once, when the window is made; later calls refresh only
            // the vessel and waypoint.
            window = new CCourseToSteerDlg(guarded);
            window->SetTides(guarded->GetNP159(), guarded->GetTidalDiamond());
        }
        UpdateCourseToSteerWindow(*guarded);
        window->show();
        window->raise();
    };
    // A diamond's "Set and Drift" shows its stream now; "Properties" (and a click on it) the
    // frame's tidal-diamond window.
    links.tidalDiamondCommand = [guarded](int index, const std::string& command, QWidget*) {
        if (!guarded) return;
        const auto& diamonds = guarded->GetTidalDiamond()->diamonds;
        // This check covers both commands below, which therefore use the index without testing it
        // again.
        if (index < 0 || index >= static_cast<int>(diamonds.size()) || !diamonds[static_cast<std::size_t>(index)]) return;
        if (command == "Set and Drift") {
            auto* drift = guarded->findChild<CSetAndDriftDlg*>(QString(), Qt::FindDirectChildrenOnly);
            if (!drift) drift = new CSetAndDriftDlg(guarded->GetTidalDiamond(), guarded);
            drift->SetTidalDiamond(index);
            drift->show();
            drift->raise();
            return;
        }
        // Any other command text is ignored.
        if (command != "Properties") return;
        auto* window = guarded->findChild<CTidalDiamondDisplay*>(QString(), Qt::FindDirectChildrenOnly);
        if (!window) window = new CTidalDiamondDisplay(guarded);
        window->Update(diamonds[static_cast<std::size_t>(index)].get());
        window->show();
        window->raise();
    };
    links.editPosition = [guarded](tagXY& position, QWidget* parent) {
        if (!guarded) return false;
        // Only a result of 1 is reported as true; the position is passed by reference for the
        // dialog to work on.
        return PositionEntry("Enter Position", position, nullptr, nullptr, nullptr, guarded->GetDatum(), parent) == 1;
    };
}
