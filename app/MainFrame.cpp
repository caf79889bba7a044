#include "app/MainFrame.h"

#include "charts/ChartCatalogue.h"
#include "charts/qt/ChartWindows.h"
#include "controls/DockablePane.h"
#include "controls/MainWindow.h"
#include "foundation/RegisteredMessages.h"
#include "outside/dodi/Dodi.h"
#include "outside/notifex/Notifex.h"

#include <QChildEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), mdiArea_(new QMdiArea(this)), messages_(new platform::qt::MessageMap(this))
{
    setWindowTitle(QStringLiteral("Quorl"));
    mdiArea_->setViewMode(QMdiArea::TabbedView);
    mdiArea_->setTabsClosable(true);
    mdiArea_->setTabsMovable(true);
    mdiArea_->setDocumentMode(true);
    setCentralWidget(mdiArea_);
    resize(1024, 768);

    // Day, dusk and night for the whole program.
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    const char* modes[] = {"&Day", "D&usk", "&Night"};
    for (int mode = 0; mode < 3; ++mode)
        view->addAction(QString::fromLatin1(modes[mode]), this, [this, mode] { SwitchChartDisplayMode(mdiArea_, mode); });
    view->addSeparator();
    view->addAction(QStringLiteral("Zoom &In"), QKeySequence::ZoomIn, this, [this] { ZoomActiveChart(mdiArea_, -1); });
    view->addAction(QStringLiteral("Zoom &Out"), QKeySequence::ZoomOut, this, [this] { ZoomActiveChart(mdiArea_, 1); });
    view->addAction(QStringLiteral("Zoom &Rectangle"), this, [this] { ArmZoomRectangle(mdiArea_); });
    view->addSeparator();
    view->addAction(QStringLiteral("&Print..."), QKeySequence::Print, this, [this] { PrintActiveChart(mdiArea_); });

    // Without a coefficient file headings are shown without variation; a damaged one is said.
    if (magVar_.Initialise() != 1 && !magVar_.GetLoadError().empty())
        WarningMessage("The magnetic variation cannot be computed: " + magVar_.GetLoadError(), this);
    deviationTable_.LoadDeviationTable();

    SetMainWindow(this);
    messages_->On(UWM_QUORL_IDENTIFY_WINDOW, [this](const platform::RegisteredMessage& m) { return OnIdentifyWindow(m); });
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::OpenStartCharts()
{
    if (!catalogue_) catalogue_ = std::make_unique<CChartCatalogue>();
    LoadChartCatalogue(catalogue_.get(), this);
    const std::string number = StartChartNumber(*catalogue_);
    if (!number.empty()) OpenChartWindow(mdiArea_, catalogue_.get(), number);
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // A child is announced before it is fully made: it is looked at once it is.
        QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
        QTimer::singleShot(0, this, [this, child] {
            if (auto* pane = qobject_cast<QDockWidget*>(child.data()))
                KeepPaneDockingRule(this, pane);
        });
    }
    return QMainWindow::event(event);
}

std::intptr_t CMainFrame::OnIdentifyWindow(const platform::RegisteredMessage&)
{
    return UWM_QUORL_IDENTIFY_WINDOW;
}
