#pragma once
// The view of a chart window: draws the document's chart without flicker through an off-screen
// image, keeps redraws to the program-wide one a second (delaying, never dropping, the last
// request of a burst), and scrolls the chart with the arrow keys, the frame's scroll bars, a
// drag with the left button and by itself while the cursor rests at an edge; the zoom rectangle
// zooms to what was drawn with the mouse.

#include "charts/GeoTiffChart.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

class CChartBoundary;
class CExtRectTracker;
class CGeoTIFFChildFrm;
class CGeoTIFFDoc;
class QPainter;

// Cursor kinds of the chart views: 0 arrow, 1 hand, 2 wait, 3 cross, 4 size-all.
enum ChartCursorShape : int { kCursorArrow, kCursorHand, kCursorWait, kCursorCross, kCursorSizeAll };
// Sets the widget's cursor for a kind: 1 for the kinds 1-4; 0 for the arrow, which it still
// sets, and for any other value, which changes nothing.
int ApplyCursorShape(QWidget* widget, int shape);

class CGeoTIFFView : public QWidget {
    Q_OBJECT
public:
    explicit CGeoTIFFView(CGeoTIFFDoc* document, QWidget* parent = nullptr);
    ~CGeoTIFFView() override;

    CGeoTIFFDoc* GetDocument() const { return document_; }
    CGeoTIFFChildFrm* GetParentFrame() const;

    // The one redraw request: at most one a second program-wide; a request within the second
    // is carried out when the second is over. The low byte of `rerender` asks for a re-render.
    virtual void RefreshChart(int rerender);
    // Carries out a delayed request (the delay timer calls it).
    void FlushPendingRefresh();
    // The request carried out now, with any delayed one, outside the second's count: for a
    // caller that has many requests make one drawing (the start).
    void RefreshChartUnthrottled(int rerender);
    bool HasPendingRefresh() const { return pendingRefresh_; }

    // Renders the chart into the painter and, with settings, the catalogue outlines by scale
    // band; the render's result.
    virtual int DrawChart(QPainter& painter, CChartBoundary* settings);
    void UpdateScrollBars();
    // Starts or stops the automatic scrolling for a cursor at (or leaving) an edge of the view.
    // The view calls it on mouse moves while a tool of the derived view is in use (mouse modes
    // other than 0, 1 and 3) and when the cursor leaves the view.
    void CheckEdgeScroll(const QPoint& point);
    bool IsEdgeScrolling() const { return edgeTimerRunning_ != 0; }
    // Activation of the chart window (connected to the MDI area by OpenChartWindow): active on
    // activation; deactivation in favour of another window stops the edge scrolling and drops
    // any armed mouse tool.
    void OnActivateView(bool activate);
    bool IsActive() const { return active_ != 0; }

    // Scroll codes of the frame's bars (0 line left/up ... 8 end of scroll).
    void OnHScroll(int code, int position);
    void OnVScroll(int code, int position);

    // The mouse tool (0 none, 1 zoom rectangle, 3 drag, others the derived view's tools) and
    // the cursor kind. A derived view may keep them elsewhere (one value for all its views).
    virtual int MouseMode() const { return mouseMode_; }
    virtual void SetMouseMode(int mode) { mouseMode_ = mode; }
    virtual int CursorShape() const { return cursorShape_; }
    // Sets the cursor kind, remembering the one before unless that was the wait cursor; returns
    // the remembered kind.
    virtual int SetCursorShape(int shape);
    virtual int PreviousCursorShape() const { return previousCursorShape_; }
    // True while a zoom rectangle is being dragged (redraws are held back).
    bool IsZoomRectangleInProgress() const { return refreshInhibited_ != 0; }
    // The window point the mouse was last seen at.
    QPoint LastMousePoint() const { return mousePoint_; }
    int PaintCount() const { return paintCount_; }
    bool ClosePosted() const { return closePosted_ != 0; }

protected:
    // Closes the window for a chart that cannot be drawn (once), and restores the cursor a
    // wait put up once the chart is drawn.
    void ReportChartPaintResult(int result);
    // Asked before every automatic edge-scroll step; the step is skipped when false.
    virtual bool AllowEdgeStep() { return true; }
    QImage& OffscreenImage() { return offscreen_; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void OnScroll(bool horizontal, int code, int position);
    void OnEdgeTimer();
    void StopEdgeTimer();
    void FinishZoomRectangle(const QRect& rect);
    int ClientToImage(int value) const;

    CGeoTIFFDoc* document_;
    uint8_t active_ = 0;
    uint8_t buttonDown_ = 0;
    int mouseMode_ = 0;
    uint8_t redrawRequested_ = 1;
    QRect clientRect_;
    uint8_t refreshArgument_ = 1;
    uint8_t busy_ = 0;
    uint8_t closePosted_ = 0;
    QPoint dragStart_;
    QPoint mousePoint_;
    POINT scrollAtDragStart_{};
    int cursorShape_ = kCursorArrow;
    int previousCursorShape_ = kCursorArrow;
    uint8_t leftHeld_ = 0, upHeld_ = 0, rightHeld_ = 0, downHeld_ = 0;
    int keyDirection_ = 0;
    uint8_t refreshInhibited_ = 0;
    uint8_t edgeTimerRunning_ = 0;
    uint8_t edgeStepAllowed_ = 1;
    int edgeDirection_ = 0;
    int edgeZone_ = 20;
    QImage offscreen_;
    QTimer edgeTimer_;
    QTimer refreshTimer_;
    bool pendingRefresh_ = false;
    int pendingArgument_ = 0;
    int paintCount_ = 0;
    std::unique_ptr<CExtRectTracker> tracker_;
};
