#include "app/ChartToolGate.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <iterator>

#include "app/ChartView.h"
#include "app/ChartWindowRules.h"
#include "app/CommandRules.h"
#include "app/MainFrame.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"

namespace {

// The tool bar's zoom buttons.
constexpr int kZoomInButton = 32900;
constexpr int kZoomOutButton = 32901;

constexpr int kShowingCommands[] = {
    kCmdZoomIn, kCmdZoomOut, kCmdZoomOneToOne, kCmdCentreOnVessel, kCmdCentreOnTender, kCmdHighlightNotes,
    kZoomInButton, kZoomOutButton,
    CChartView::kZoomSmaller, CChartView::kZoomOneToOne, CChartView::kZoomLarger,
    menurules::kStandardToolbar, menurules::kLoggingToolbar, menurules::kVesselToolbar,
    menurules::kInterfacingToolbar, menurules::kAisToolbar, menurules::kArpaToolbar, menurules::kNavAidsToolbar,
    menurules::kWrecksToolbar, menurules::kTideToolbar, menurules::kReplayToolbar, menurules::kLargeIcons,
    menurules::kNavigationConsole, menurules::kRollingRoad, menurules::kLeftRightIndicator, menurules::kStatusBar,
    menurules::kDay, menurules::kTwilight, menurules::kNight, menurules::kDayButton, menurules::kTwilightButton,
    menurules::kNightButton, menurules::kChartBoundaries,
    // The chart furniture, the pictures and notices shown on the charts, the tidal streams and
    // ports drawn, and the vessel kept on the screen.
    menurules::kShowGridLines, menurules::kThickGridLines, menurules::kShowScaleBar, menurules::kPlans,
    menurules::kPhotographs, menurules::kTemporaryNotices, menurules::kTemporaryNoticesButton,
    menurules::kTidalDiamonds, menurules::kDiamondsWithIndex, menurules::kRealTimeStreams, menurules::kSetAndDrift,
    menurules::kStandardPorts, menurules::kSecondaryPorts, menurules::kLabelPorts, menurules::kPortSymbolsButton,
    menurules::kRecentreVessel, menurules::kRecentreOffButton, menurules::kRecentreOnButton,
    // The chart panes and the arrangement of the chart windows, which keep the window in front.
    kCmdChartPaneOne, kCmdChartPaneTwo, kCmdSecondMonitor, kCmdTabStyle, kCmdCaption, kCmdTileHorizontal,
    kCmdTileVertical,
};

class ChartToolGate : public QObject {
public:
    explicit ChartToolGate(CMainFrame& frame) : QObject(&frame), frame_(&frame)
    {
        // The application sees an action added to any widget before the widget itself does,
        // so the gate is the first to hear the action's trigger: before the caller that added
        // it connects its handler, and before a menu passes the trigger on.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ActionAdded && BelongsToFrame(watched))
            if (QAction* action = static_cast<QActionEvent*>(event)->action())
                connect(action, &QAction::triggered, this, &ChartToolGate::BeforeCommand, Qt::UniqueConnection);
        return false;
    }

private:
    bool BelongsToFrame(const QObject* object) const
    {
        for (; object; object = object->parent())
            if (object == frame_) return true;
        return false;
    }

    void BeforeCommand()
    {
        if (!frame_ || !ToolHoldsAnObject(CQuorlView::GetToolState())) return;
        const auto* action = qobject_cast<const QAction*>(sender());
        if (action && action->data().isValid() && RunsUnderChartTool(action->data().toInt())) return;
        frame_->CancelActiveViewTool();
    }

    QPointer<CMainFrame> frame_;
};

}  // namespace

bool RunsUnderChartTool(int command)
{
    return std::find(std::begin(kShowingCommands), std::end(kShowingCommands), command) != std::end(kShowingCommands);
}

void GateFrameCommands(CMainFrame& frame) { new ChartToolGate(frame); }
