#pragma once
// The frame of a chart window: an MDI child window holding the chart view with the chart's own
// horizontal and vertical scroll bars and a size box in the corner between them. It lays them
// out itself (RecalcLayout) from what each bar remembers of being shown, and can run with or
// without a caption.

#include "controls/ScrollBar.h"

#include <QMdiSubWindow>
#include <QRect>

#include <memory>

class CGeoTIFFDoc;
class CGeoTIFFView;
class QSizeGrip;

class CGeoTIFFChildFrm : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CGeoTIFFChildFrm(QWidget* parent = nullptr);
    ~CGeoTIFFChildFrm() override;

    // Puts the view into the frame (the frame takes it).
    void SetView(CGeoTIFFView* view);
    CGeoTIFFView* GetActiveView() const { return view_; }
    // The frame keeps the window's document for as long as the window lives.
    void SetDocument(std::unique_ptr<CGeoTIFFDoc> document);
    CGeoTIFFDoc* GetDocument() const { return document_.get(); }

    // 0 the horizontal bar, 1 the vertical bar, 8 the size box, anything else null.
    QWidget* GetChartScrollBar(int which) const;
    CExtScrollBar* HorizontalBar() const { return horizontal_; }
    CExtScrollBar* VerticalBar() const { return vertical_; }

    // Places the view, the shown bars and the size box in the frame's client area.
    void RecalcLayout();

    void SetCaptionShown(bool shown);
    void ToggleCaption();
    bool IsCaptionShown() const { return captionShown_ != 0; }
    bool IsMaximisedFlag() const { return maximised_ != 0; }

    // The place the window has when it is neither maximised nor minimised, also while it is
    // one of those (Qt keeps normalGeometry() for top-level windows only, so a sub-window keeps
    // its own). Before the window was ever normal, its geometry now.
    QRect NormalPlace() const;
    // Gives the window its normal place, then shows it maximised, minimised or normal.
    void ShowPlaced(const QRect& normal, bool maximised, bool minimised);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyCaptionStyle();
    void OnSize();
    void KeepNormalPlace();

    uint8_t maximised_ = 0;
    QRect normalPlace_;
    CExtScrollBar* horizontal_;
    CExtScrollBar* vertical_;
    QSizeGrip* sizeBox_;
    uint8_t captionShown_ = 1;
    QWidget* client_;
    CGeoTIFFView* view_ = nullptr;
    std::unique_ptr<CGeoTIFFDoc> document_;
};
