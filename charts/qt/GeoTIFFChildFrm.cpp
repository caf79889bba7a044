#include "charts/qt/GeoTIFFChildFrm.h"

#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/GeoTIFFView.h"

#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QStyle>

namespace {

// The client area of the frame: it lays its children out through the frame on every resize.
class FrameClient : public QWidget {
public:
    explicit FrameClient(CGeoTIFFChildFrm* frame) : QWidget(frame), frame_(frame) {}

protected:
    void resizeEvent(QResizeEvent*) override { frame_->RecalcLayout(); }

private:
    CGeoTIFFChildFrm* frame_;
};

constexpr int kHorizontalBarId = 59904;
constexpr int kVerticalBarId = 59905;

}  // namespace

CGeoTIFFChildFrm::CGeoTIFFChildFrm(QWidget* parent)
    : QMdiSubWindow(parent), client_(new FrameClient(this))
{
    horizontal_ = new CExtScrollBar(Qt::Horizontal, client_);
    vertical_ = new CExtScrollBar(Qt::Vertical, client_);
    sizeBox_ = new QSizeGrip(client_);
    horizontal_->setObjectName(QString::number(kHorizontalBarId));
    vertical_->setObjectName(QString::number(kVerticalBarId));
    setWidget(client_);
    setAttribute(Qt::WA_DeleteOnClose);
}

CGeoTIFFChildFrm::~CGeoTIFFChildFrm()
{
    delete view_;  // the view goes before the document it draws
}

void CGeoTIFFChildFrm::SetDocument(std::unique_ptr<CGeoTIFFDoc> document)
{
    document_ = std::move(document);
}

void CGeoTIFFChildFrm::SetView(CGeoTIFFView* view)
{
    view_ = view;
    view->setParent(client_);
    view->show();
    view->lower();
    RecalcLayout();
}

QWidget* CGeoTIFFChildFrm::GetChartScrollBar(int which) const
{
    switch (which) {
    case 0: return horizontal_;
    case 1: return vertical_;
    case 8: return sizeBox_;
    default: return nullptr;
    }
}

void CGeoTIFFChildFrm::RecalcLayout()
{
    const QRect area = client_->rect();
    const int barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int barWidth = barHeight;
    const bool h = horizontal_->IsShown(), v = vertical_->IsShown();
    QRect viewRect = area;
    if (v) viewRect.setRight(viewRect.right() - barWidth);
    if (h) viewRect.setBottom(viewRect.bottom() - barHeight);
    if (view_) view_->setGeometry(viewRect);
    if (v) vertical_->setGeometry(area.right() - barWidth + 1, area.top(), barWidth, area.height() - (h ? barHeight : 0));
    if (h) horizontal_->setGeometry(area.left(), area.bottom() - barHeight + 1, area.width() - (v ? barWidth : 0), barHeight);
    sizeBox_->setVisible(h && v && !maximised_);
    if (h && v) sizeBox_->setGeometry(area.right() - barWidth + 1, area.bottom() - barHeight + 1, barWidth, barHeight);
}

void CGeoTIFFChildFrm::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    KeepNormalPlace();
}

void CGeoTIFFChildFrm::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    KeepNormalPlace();
    OnSize();
}

void CGeoTIFFChildFrm::KeepNormalPlace()
{
    // The sub-window takes its maximised or minimised state before it changes its geometry, so
    // the area or the icon is never taken for the window's own place.
    if (!isMaximized() && !isMinimized() && width() > 0 && height() > 0) normalPlace_ = geometry();
}

QRect CGeoTIFFChildFrm::NormalPlace() const
{
    return normalPlace_.isValid() ? normalPlace_ : geometry();
}

void CGeoTIFFChildFrm::ShowPlaced(const QRect& normal, bool maximised, bool minimised)
{
    if (isMaximized() || isMinimized()) showNormal();
    if (normal.isValid()) setGeometry(normal);
    // The sub-window returns to the geometry it had when it was maximised or minimised.
    if (maximised)
        showMaximized();
    else if (minimised)
        showMinimized();
}

void CGeoTIFFChildFrm::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) OnSize();
}

void CGeoTIFFChildFrm::OnSize()
{
    // A maximised frame shows no size grip in its corner.
    maximised_ = isMaximized() ? 1 : 0;
    if (view_) {
        view_->UpdateScrollBars();
        view_->update();
    }
    RecalcLayout();
}

void CGeoTIFFChildFrm::SetCaptionShown(bool shown)
{
    const uint8_t flag = shown ? 1 : 0;
    if (flag == captionShown_) return;
    captionShown_ = flag;
    ApplyCaptionStyle();
}

void CGeoTIFFChildFrm::ToggleCaption()
{
    captionShown_ = captionShown_ == 1 ? 0 : 1;
    ApplyCaptionStyle();
}

void CGeoTIFFChildFrm::ApplyCaptionStyle()
{
    const bool frameless = (windowFlags() & Qt::FramelessWindowHint) != 0;
    if ((captionShown_ == 0) == frameless)
        return;
    // The sub-window's own setWindowFlags redraws its title bar and frame (QWidget's does not).
    // Outside an MDI area the frame is a window of its own, which new flags hide; a frame comes
    // back as it was, and a hidden one stays hidden.
    const bool wasVisible = isVisible();
    const Qt::WindowFlags type = windowFlags() & Qt::WindowType_Mask;
    if (captionShown_ == 0)
        setWindowFlags(type | Qt::FramelessWindowHint);
    else  // no customising flag left: the standard caption and buttons again
        setWindowFlags(type);
    if (wasVisible && !isVisible())
        show();
}
