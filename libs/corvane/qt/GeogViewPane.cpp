/*
 * Hosts a chart view inside a dock widget and passes the host's calls on to it. Create sets up the
 * dock and then, through OnCreate, builds the view that the remaining methods share. Until that
 * succeeds the forwarding setters do nothing and keep nothing, so the host has to attach its data
 * after Create returns 1. Attaching data does not repaint; Update does.
 */
#include "libs/corvane/qt/GeogViewPane.h"

#include <QMainWindow>
#include <QSettings>

#include "libs/corvane/qt/GeogView.h"

namespace corvane {

namespace {
constexpr const char* kPaneName = "Grid View Pane";
constexpr const char* kViewSettings = "Geog View Pane";
}  // namespace

CGeogViewPane::CGeogViewPane() = default;

CGeogViewPane::~CGeogViewPane() = default;

int CGeogViewPane::Create(QWidget* parent, int id)
{
    // A null parent is refused before any state changes, so the result 0 leaves the pane as
    // constructed.
    if (!parent)
        return 0;
    m_parent = parent;
    m_id = id;
    setParent(parent);
    setObjectName(QString::fromLatin1(kPaneName));
    setWindowTitle(QString::fromLatin1(kPaneName));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setGeometry(0, 0, 200, 200);
    if (!OnCreate())
        return 0;
    // The workspace state the host keeps of its panes; a pane never saved starts hidden.
    const QSettings profile;  // read-bounded: the host's profile, sized by the host at its start
    // The default -1 marks a missing entry: for id 5 without "Workspace/BasePane-5/IsVisible" the
    // pane hides, while a stored 0 or 1 leaves its visibility alone here.
    if (profile.value(QStringLiteral("Workspace/BasePane-%1/IsVisible").arg(id), -1).toInt() == -1)
        hide();
    AdjustLayout();
    return 1;
}

bool CGeogViewPane::OnCreate()
{
    m_view = new CGeogView();  // reads "GeogPlot"
    if (!m_view->Create(this)) {
        // Clearing the pointer after the delete keeps the null tests in the other methods valid.
        delete m_view;
        m_view = nullptr;
        return false;
    }
    setWidget(m_view);
    // A second settings read, from the pane's own section, after the one in the view's
    // constructor.
    m_view->ReadSettings(kViewSettings);
    return true;
}

void CGeogViewPane::AdjustLayout()
{
    // Resize events can arrive before the view exists.
    if (!m_view)
        return;
    // A hidden pane skips the resize and only requests a repaint.
    if (QWidget* client = widget(); client == m_view && m_view->size() != contentsRect().size() && isVisible())
        m_view->resize(contentsRect().size());
    m_view->update();
}

void CGeogViewPane::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    AdjustLayout();
}

void CGeogViewPane::Update()
{
    if (m_view)
        m_view->update();
}

bool CGeogViewPane::GetNightMode() const
{
    // Without a view the answer is false, the same as for daylight.
    return m_view ? m_view->GetNightMode() : false;
}

void CGeogViewPane::SetDaylightMode()
{
    if (m_view)
        m_view->SetDaylightMode();
}

void CGeogViewPane::SetNightMode(bool night)
{
    if (m_view)
        m_view->SetNightMode(night);
}

void CGeogViewPane::SetStatusBar(CCorvaneStatusBar* bar)
{
    if (m_view)
        m_view->SetStatusBar(bar);
}

void CGeogViewPane::SetDatum(CDatum* datum)
{
    if (m_view)
        m_view->SetDatum(datum);
}

void CGeogViewPane::SetShapeFileList(CShapeFileList* list)
{
    if (m_view)
        m_view->SetShapeFileList(list);
}

void CGeogViewPane::SetBuoys(CBuoys* buoys)
{
    if (m_view)
        m_view->SetBuoys(buoys);
}

void CGeogViewPane::SetWaypointList(CWaypointList* list)
{
    if (m_view)
        m_view->SetWaypointList(list);
}

void CGeogViewPane::SetRouteList(tessaly::CRouteList* list)
{
    if (m_view)
        m_view->SetRouteList(list);
}

void CGeogViewPane::SetBoundaryList(CBoundaryList* list)
{
    if (m_view)
        m_view->SetBoundaryList(list);
}

void CGeogViewPane::SetVessel(CTarget* vessel)
{
    if (m_view)
        m_view->SetVessel(vessel);
}

void CGeogViewPane::SetTrail(CXYArray* trail)
{
    if (m_view)
        m_view->SetTrail(trail);
}

void CGeogViewPane::SetSoundings(CSoundings* soundings, std::vector<SoundingsDataDef>* records)
{
    if (m_view)
        m_view->SetSoundings(soundings, records);
}

}  // namespace corvane
