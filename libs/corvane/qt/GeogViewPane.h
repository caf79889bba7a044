#pragma once
// The dockable pane that carries one geographic view for a host and forwards the host's data
// to it. A host constructs the pane, creates it in its main window, hands it the status bar
// and the data, docks it, and calls Update after changing anything the view draws.

#include <QDockWidget>
#include <vector>

#include "foundation/XY.h"
#include "libs/corvane/Export.h"
#include "libs/corvane/qt/Soundings.h"

class CBuoys;
class CDatum;
class CShapeFileList;
class CTarget;
class CWaypointList;
class CBoundaryList;

namespace tessaly {
class CRouteList;
}

namespace corvane {

class CCorvaneStatusBar;
class CGeogView;

class CORVANE_EXPORT CGeogViewPane : public QDockWidget {
    Q_OBJECT
public:
    CGeogViewPane();
    ~CGeogViewPane() override;

    // Creates the pane ("Grid View Pane") in the parent with its view, which then keeps its
    // settings under "Geog View Pane". A pane whose state the host never saved starts hidden.
    // 1 when created, 0 otherwise.
    int Create(QWidget* parent, int id);
    // The view's window fills the pane, and is redrawn.
    void AdjustLayout();
    // Redraws the view.
    void Update();
    CGeogView* GetView() const { return m_view; }
    int GetPaneId() const { return m_id; }

    bool GetNightMode() const;
    void SetDaylightMode();
    void SetNightMode(bool night);

    // Forwarded to the view; nothing before Create.
    void SetStatusBar(CCorvaneStatusBar* bar);
    void SetDatum(CDatum* datum);
    void SetShapeFileList(CShapeFileList* list);
    void SetBuoys(CBuoys* buoys);
    void SetWaypointList(CWaypointList* list);
    void SetRouteList(tessaly::CRouteList* list);
    void SetBoundaryList(CBoundaryList* list);
    void SetVessel(CTarget* vessel);
    void SetTrail(CXYArray* trail);
    void SetSoundings(CSoundings* soundings, std::vector<SoundingsDataDef>* records);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes the view inside the pane; false when it could not be made.
    bool OnCreate();

    QWidget* m_parent = nullptr;
    int m_id = 0;
    CGeogView* m_view = nullptr;
};

}  // namespace corvane
