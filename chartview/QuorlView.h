#pragma once
// The view of every chart window: the chart view base (scrolling, zoom rectangle, edge
// scrolling) plus the overlay painting through an off-screen picture, the refresh that the rest
// of the program calls after changing anything drawn, the program-wide mouse tool state and
// cursor, the capture of the mouse during tools, and the on-screen clock.

#include "charts/qt/GeoTIFFView.h"
#include "chartview/ChartTools.h"
#include "chartview/ChartViewLinks.h"
#include "chartview/ObjectPicking.h"
#include "chartview/OnScreenClock.h"
#include "foundation/XY.h"

#include <QImage>

#include <functional>
#include <optional>

class CCatalogueEntry;
class CChartBoundary;
class CContextMenu;
class CDatum;
class CChartLayerTable;
class CWaypoint;
class QPrinter;
struct PrintOptionsDef;
struct ChartLayerPass;

class CQuorlView : public CGeoTIFFView {
    Q_OBJECT
public:
    explicit CQuorlView(CGeoTIFFDoc* document, QWidget* parent = nullptr);
    ~CQuorlView() override;

    // Makes chart windows opened from now on use this view, and connects the layers the view
    // draws itself. Called once at start.
    static void UseForChartWindows();
    // The layers drawn from the view's own state and the program options: the wreck-search
    // circle, grid lines, scale bar and edge markers.
    static void ConnectViewLayers(CChartLayerTable& table);

    // ---- Tool state and cursor (one each for the whole program) ----
    static int GetToolState();
    static int SetToolState(int state);
    static int GetCursorShape();
    // Sets the program's cursor kind (remembering the previous one unless it was the wait
    // cursor), shows it on this view once the current event is done, and returns the
    // remembered kind.
    int SetCursorShape(int shape) override;
    int CursorShape() const override { return GetCursorShape(); }
    int PreviousCursorShape() const override;
    // The base view's mouse modes are the program's tool states. The base view leaves a mode
    // on its own (its window put behind another chart window, a zoom rectangle armed): a tool
    // that places or moves an object is then ended as CancelTool ends it, never only reset.
    int MouseMode() const override { return GetToolState(); }
    void SetMouseMode(int mode) override;

    // Ends the current tool, undoing its unfinished object, with the arrow cursor.
    void CancelTool();
    // The one way a tool ends without the click that places its object, shared by every way
    // out (Escape's cancel, a command, a chart window closed or put behind another, the
    // program closed): what was placed stays stored, a moved object goes back where it stood,
    // the object that followed the mouse goes, and the tool state becomes none. Needs no chart
    // window; `view`, when there is one, stops its edge scrolling and keeps its zoom rectangle.
    static void EndToolUnplaced(CQuorlView* view);
    // A move ended before a click on the chart placed it (another command, a chart window
    // closed, the program closed, a click off the chart): the moved waypoint, route point,
    // boundary mark, notice, notice corner or buoy goes back where it stood when the move
    // began, which is where its file holds it, so the screen and the file agree. Nothing for
    // the other tools; the tool state is left to the caller. Needs no chart window.
    static void PutBackMovedObject();
    // Ends the move of `state` (one of the move tools) with its object at `at`, or where it
    // stands without one: no list holds the object as dragged any more. Both the placing click
    // and the put back end a move through here, before anything is written, so that a save
    // never writes a placed object where it stood before its move.
    static void EndObjectMove(int state, const std::optional<tagXY>& at);

    // The chart's notes drawn with a bright ring that finds them on a busy chart (and drawn
    // even while the notice display is off).
    bool NotesHighlighted() const { return notesHighlighted_; }
    void SetNotesHighlighted(bool on) { notesHighlighted_ = on; }
    // Whether the running tool follows the pointer at `point` (a point of the view): while a tool
    // other than none and the zoom rectangle runs, only inside the view; with none, always. True
    // when the tool may go on (edge scrolling included). The view takes no hold on the mouse for
    // a tool: it sees the pointer by mouse tracking while the pointer is over it, and beyond it
    // only while a button pressed on it is down (the window system's own grab). So a press
    // anywhere else (a box, the window manager's title bar, close button or border, a dialog,
    // another program) is that window's, and the object stays where it last followed.
    bool FollowsPointerAt(const QPoint& point);

    // ---- Painting ----
    // The redraw request of the program: nothing while a zoom rectangle is dragged; otherwise
    // the chart's refresh (re-rendered when asked, at most once a second), the window
    // invalidated, and with `updateNow` painted at once.
    void Refresh(bool reRender, bool updateNow);
    // While one lives (on the user-interface thread), a Refresh asked to paint at once only
    // invalidates the window: the start, which opens and refreshes the chart windows at
    // several of its steps, has each drawn once, by the event loop when the start is done.
    class PaintAtOnceHeld {
    public:
        PaintAtOnceHeld();
        ~PaintAtOnceHeld();
        PaintAtOnceHeld(const PaintAtOnceHeld&) = delete;
        PaintAtOnceHeld& operator=(const PaintAtOnceHeld&) = delete;
    };
    // Update hints of the document: 1 redraw, 2 redraw with a new render of the chart.
    void OnUpdate(int hint);
    // One complete picture of the window: the chart and every layer, in order (ChartLayers).
    int DrawLayers(QPainter& painter);
    // Whether the print commands are enabled: the document's chart is open.
    bool CanPrint() const;

    COnScreenClock& GetClock() { return clock_; }
    // Chart edges in view after the last pass: 1 left, 2 top, 4 right, 8 bottom.
    int GetEdgeFlags() const { return edgeFlags_; }
    // The last picture that was shown (the window keeps it when a pass fails).
    const QImage& LastPicture() const { return picture_; }

    // The wreck-search drag: centre where the search began and the current cursor point, their
    // positions, and the distance (metres) and course (radians) from the centre to the cursor.
    // `active` is set while the radius is dragged (the circle is drawn then).
    struct WreckSearchDef {
        bool active = false;
        QPoint centre;
        QPoint cursor;
        tagXY centrePosition;
        tagXY cursorPosition;
        double distance = 0.0;
        double course = 0.0;
    };
    WreckSearchDef& WreckSearch() { return wreckSearch_; }
    // The circle the running tool drags in this view, in window points: the wreck search's
    // (hatched) while its radius is dragged, or the anchor watch's radius being chosen, about
    // the vessel out to the mouse. None in any other view, and once the tool ends.
    struct ToolCircleDef {
        QPoint centre;
        int radius = 0;
        bool hatched = false;
    };
    std::optional<ToolCircleDef> ToolCircle() const;

    // The chart-outline settings every view draws the catalogue outlines with (the main
    // frame's); none draws no outlines.
    static void SetChartOutlineSettings(CChartBoundary* settings);
    static CChartBoundary* ChartOutlineSettings();
    // The datum every pass hands its layers (the main frame's).
    static void SetChartDatum(CDatum* datum);
    static CDatum* ChartDatum();
    // Told after every paint where the chart stands (scroll position x, y and zoom level), for
    // the second-monitor chart window.
    static void SetRemoteChartHook(std::function<void(int x, int y, int zoomLevel)> hook);

    // ---- Objects under the cursor, chart choice, menus (QuorlViewInput.cpp) ----
    // The kind of the object under the point (ObjectPicking.h): 0 nothing, 1 the chooser was
    // dismissed; index and sub-index -1 unless an object was chosen.
    int PickObject(const QPoint& point, int* index, int* subIndex, bool pointsOnly);
    // The families that other subsystems test at their place in the order (wind farms, wrecks,
    // tides, notices, vessel, AIS...); the view adds the program's lists from the tool objects.
    static PickSourcesDef& PickHooks();
    // The chooser of several objects and the way a context menu is shown; tests replace them.
    static void SetObjectChooser(ObjectChooser chooser);
    using ContextMenuRunner = std::function<int(const CContextMenu&, QWidget*)>;
    static void SetContextMenuRunner(ContextMenuRunner runner);

    // The position under a window point; with `insideChart` only on the chart's coverage.
    bool PositionAt(const QPoint& point, tagXY& position, bool insideChart) const;
    // The position of the last divider end placed or moved (where Go To starts).
    const std::optional<tagXY>& RememberedPosition() const { return rememberedPosition_; }
    // Sets the zoom level (0-18); when it changed, scroll bars, redraw. True when changed.
    bool SetZoom(int level);
    // The next chart of more (less) detail at the point, or one zoom level in (out).
    void ScaleIn(const QPoint& point);
    void ScaleOut(const QPoint& point);
    // The same about the vessel's window point, or the window centre.
    void ZoomIn();
    void ZoomOut();
    // Shows the position at the window centre, changing to a covering chart when needed.
    void GoToPosition(const tagXY& position);
    // The Go To command (Ctrl+F): ends the tool, asks for a position starting at the
    // remembered position or the window centre, and goes there.
    void OnGoTo();
    // Offers the catalogue charts of the chart favourites (current folio) and opens the chosen
    // one, centred on the point's position when a point on the chart is given.
    void SelectChartFromFolio(const std::string& folioName, const QPoint* point);
    // The catalogue charts at a point ("Charts Available"); the chosen one opens centred there.
    void ShowChartsAvailable(const QPoint& point);
    // The catalogue charts at a position, offered under the title; the chosen one opens there.
    void ShowChartsAt(const tagXY& position, const std::string& title);
    // Offers the AIS targets by name and centres on the chosen one.
    void CentreOnAisTarget();
    // The frame's objects and panes the view reaches (ChartViewLinks.h).
    static ChartViewLinksDef& Links();
    // The chart list chooser (title, current number in and chosen number out, the entries);
    // tests replace it. True when a chart was chosen.
    using ChartListChooser =
        std::function<bool(const std::string& title, std::string& number, const std::vector<CCatalogueEntry*>& entries)>;
    static void SetChartListChooser(ChartListChooser chooser);
    // The vessel's and the base station's positions (the main frame's); none without them.
    static void SetVesselPositionSource(std::function<std::optional<tagXY>()> source);
    static void SetBaseStationPositionSource(std::function<std::optional<tagXY>()> source);
    // Told the position under the cursor at every mouse move (none off the chart), for the
    // status bar.
    static void SetCursorPositionReport(std::function<void(const std::optional<tagXY>&)> report);

    // ---- Printing (QuorlViewPrint.cpp) ----
    // The print commands: the window's part or the complete chart.
    void OnPrintChartWindow() { PrintChart(false); }
    void OnPrintCompleteChart() { PrintChart(true); }
    // Ends the tool, asks for the print options (saved after OK) and the printer, prints one
    // page per copy and reports a failure. 1 printed, 0 nothing to print or cancelled, else the
    // failure.
    int PrintChart(bool completeChart);
    // The print options dialog and the printer dialog; tests replace them.
    using PrintOptionsRunner = std::function<bool(PrintOptionsDef&)>;
    using PrinterDialogRunner = std::function<bool(QPrinter&)>;
    static void SetPrintDialogs(PrintOptionsRunner options, PrinterDialogRunner printer);
    // The printer the program prints on: the choices of the last print dialog are kept for the run.
    static QPrinter& ProgramPrinter();

    // Opens a waypoint's attached file: pictures in a preview window, other documents with the
    // program the desktop has for them; the user is told when it cannot be opened.
    static void ShowWaypointAttachment(const CWaypoint& waypoint, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    bool AllowEdgeStep() override;

private:
    bool notesHighlighted_ = false;
    // The press now arriving brings this view's window forward from behind another chart
    // window: it does that and nothing else.
    bool pressBringsForward_ = false;
    bool following_ = false;  // the running tool followed the pointer at the last look (FollowsPointerAt)
    void PaintBuffered(QPainter& target);
    // Input helpers (QuorlViewInput.cpp).
    bool ChartReady() const;
    std::optional<tagXY> VesselPosition() const;
    void RedrawThis();
    void RedrawAll();
    QPoint ZoomPoint() const;
    bool OpenChartAt(const std::string& number, const tagXY& centre);
    bool OpenChartAt(const std::string& number, const std::optional<tagXY>& centre, bool memoryMessage);
    void PostControlsUpdate();
    void ConnectOwnPickFamilies(PickSourcesDef& sources);
    // Saves the file of the object a move tool of `state` placed (the casualties keep none).
    void SaveMovedObjectDatabase(int state);
    void SetAnchorRadiusTo(const tagXY& position);
    void DragWreckSearchTo(const QPoint& point, const tagXY& position);
    void FinishWreckSearch();
    bool NewManualNoticeAt(const QPoint& point);
    void EscapeIdle();
    void UpdateScalePane();
    bool ChooseChart(const std::string& title, std::string& number, const std::vector<CCatalogueEntry*>& entries);
    void StepScale(const QPoint& point, bool moreDetail);
    bool OpenAdjoiningChart(const QPoint& point);
    bool IdleClick(const QPoint& point);
    void ToolClick(const QPoint& point);
    static bool PlacedWhereFollowed(bool onChart, const tagXY& following, tagXY& here);
    void FollowMouse(const QPoint& point);
    void FinishTool(bool byDoubleClick);
    // Two positions fall on the same window point, within the distance a double click may
    // wander.
    bool SameWindowPoint(const tagXY& a, const tagXY& b) const;
    void ShowContextMenu(const QPoint& point);
    void RunObjectMenu(int kind, int index, int subIndex, const QPoint& point);
    void CarryOutObjectMenu(int kind, int index, int subIndex, const QPoint& point);
    void RunRouteMenu(int kind, int index, int subIndex, const QPoint& point);
    void RunBoundaryMenu(int kind, int index, int subIndex, const QPoint& point);
    void RunNoticeMenu(int kind, int index, int subIndex, const QPoint& point);
    int EditWaypointProperties(CWaypoint& waypoint, bool full);
    bool ChooseAttachment(CWaypoint& waypoint);
    int EditManualNotice(ManualNtmDef& notice, int number);
    enum CentreOnKind { CentreOnWaypointKind, CentreOnRouteKind, CentreOnBoundaryKind };
    void CentreOnListObject(int which);
    static std::optional<int> ChooseFromList(const std::string& title, const std::vector<std::string>& labels);
    int RunPass(QPainter& painter, int* chartResult);
    void FillSwitches(ChartLayerPass& pass) const;

    COnScreenClock clock_;
    WreckSearchDef wreckSearch_;
    QPoint anchorCursor_;  // where the mouse left the anchor watch's radius being chosen
    int edgeFlags_ = 0;
    std::optional<tagXY> rememberedPosition_;
    bool clockOnly_ = false;  // the only repaint asked for since the last paint is the clock's
    QImage buffer_;   // the picture being drawn
    QImage picture_;  // the last complete picture
};
