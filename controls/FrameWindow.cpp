#include "controls/FrameWindow.h"

#include "controls/BitmapResources.h"
#include "controls/MonitorHelpers.h"
#include "foundation/ConfigFile.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr const char* kPlacementKey = "Window Placement";

std::string PlacementGroup(const std::string& name)
{
    return name + " Position";
}

}  // namespace

bool ReadWindowPlacement(WindowPlacement& placement, const std::string& name)
{
    CConfigFile file;
    if (!file.OpenForRead(PlacementGroup(name)))
        return false;
    const auto read = ParseWindowPlacement(file.ReadText());
    if (!read)
        return false;
    placement = BringPlacementOnScreen(*read, GetMonitorWorkAreas());
    return true;
}

bool WriteWindowPlacement(const WindowPlacement& placement, const std::string& name)
{
    CConfigFile file;
    if (!file.OpenForWrite(PlacementGroup(name)))
        return false;
    // The commas stay commas: the text is read back whole and people read the file.
    file.WriteString(std::string(kPlacementKey) + " = " + FormatWindowPlacement(placement) + "\n");
    return file.Close();
}

WindowPlacement GetWindowPlacement(const QWidget* window)
{
    WindowPlacement placement;
    placement.showCommand = window->isMaximized()   ? kShowMaximised
                            : window->isMinimized() ? kShowMinimised
                            : window->isVisible()   ? kShowNormal
                                                    : kShowHide;
    placement.minimisedX = placement.minimisedY = -1;
    placement.maximisedX = placement.maximisedY = -1;
    // A maximised or minimised window keeps the rectangle it returns to.
    const QRect normal = window->isMaximized() || window->isMinimized() ? window->normalGeometry()
                                                                         : window->geometry();
    placement.normal = ToScreenRect(normal.isValid() ? normal : window->geometry());
    return placement;
}

void ShowWindowAs(QWidget* window, std::uint32_t showCommand)
{
    switch (showCommand) {
    case kShowHide:
        window->hide();
        break;
    case kShowMinimised:
    case 6:  // minimise
    case 7:  // minimised, not activated
        window->showMinimized();
        break;
    case kShowMaximised:
        window->showMaximized();
        break;
    default:
        window->showNormal();
        break;
    }
}

void SetWindowPlacement(QWidget* window, const WindowPlacement& placement)
{
    window->setGeometry(ToQRect(placement.normal));
    ShowWindowAs(window, placement.showCommand);
}

CMyFrameWnd::CMyFrameWnd(QWidget* parent)
    : QWidget(parent, Qt::Window), messages_(new platform::qt::MessageMap(this))
{
    // Outside libraries ask the frame to repaint itself with UM_PAINT_WINDOW.
    messages_->On(UM_PAINT_WINDOW, [this](const platform::RegisteredMessage&) -> std::intptr_t {
        if (isVisible())
            update();
        return 0;
    });
}

CMyFrameWnd::~CMyFrameWnd() = default;

bool CMyFrameWnd::CreateFrame(QWidget* owner, int iconId, const std::string& settingsName,
                              const QString& title)
{
    owner_ = owner;
    if (!settingsName.empty())
        settingsName_ = settingsName;

    CConfigFile file;
    captionShown_ = file.OpenForRead(settingsName_) ? file.ReadBool(true) : true;

    iconId_ = iconId;
    setWindowTitle(title);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect all = screen->geometry();
        setGeometry(all.left(), all.top(), all.width() / 3, all.height() / 2);
    }
    if (iconId_ != 0)
        if (const QIcon icon = LoadIconResource(iconId_); !icon.isNull())
            setWindowIcon(icon);
    ApplyTrackLimits();
    ApplyCaptionStyle();

    WindowPlacement placement;
    if (ReadWindowPlacement(placement, settingsName_)) {
        // The saved show command applies to a frame that would open normally; a frame told to
        // open hidden, minimised or maximised opens so.
        if (showCommand_ != kShowNormal)
            placement.showCommand = showCommand_;
        SetWindowPlacement(this, placement);
    } else {
        ShowWindowAs(this, showCommand_);
    }
    return true;
}

void CMyFrameWnd::ApplyCaptionStyle()
{
    const bool frameless = (windowFlags() & Qt::FramelessWindowHint) != 0;
    if (captionShown_ != frameless)
        return;
    // Changing the flags hides a window; it comes back as it was.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, !captionShown_);
    ApplyTrackLimits();
    if (wasVisible)
        show();
}

void CMyFrameWnd::SetTrackLimits(const TrackLimits& limits)
{
    trackLimits_ = limits;
    ApplyTrackLimits();
}

void CMyFrameWnd::ApplyTrackLimits()
{
    // The limits are for the whole window with its caption; Qt's are for the area inside the
    // window system's frame, so with a caption the frame comes off first.
    const TrackLimits l = ComputeTrackLimits(trackLimits_, captionShown_);
    const int frame = captionShown_ ? 2 * kSizingFrameHeight + kCaptionHeight : 0;
    setMinimumSize(l.minWidth, std::max(l.minHeight - frame, 0));
    setMaximumSize(l.maxWidth > 0 ? l.maxWidth : QWIDGETSIZE_MAX,
                   l.maxHeight > 0 ? std::max(l.maxHeight - frame, 0) : QWIDGETSIZE_MAX);
}

void CMyFrameWnd::SetChildView(QWidget* view)
{
    childView_ = view;
    if (childView_ && childView_->parentWidget() != this)
        childView_->setParent(this);
    LayoutChildView();
}

void CMyFrameWnd::SetMargins(int top, int bottom, int left, int right)
{
    marginTop_ = top;
    marginBottom_ = bottom;
    marginLeft_ = left;
    marginRight_ = right;
    LayoutChildView();
}

void CMyFrameWnd::LayoutChildView()
{
    if (!childView_ || !isVisible() || width() <= 0 || height() <= 0)
        return;
    childView_->setGeometry(marginLeft_, marginTop_, width() - marginRight_ - marginLeft_,
                            height() - marginBottom_ - marginTop_);
}

void CMyFrameWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    LayoutChildView();
}

void CMyFrameWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutChildView();
}

void CMyFrameWnd::closeEvent(QCloseEvent* event)
{
    if (closeDestroys_) {
        QWidget::closeEvent(event);
        return;
    }
    // Closing only hides the window; its owner shows it again later.
    event->ignore();
    hide();
}

WindowPlacement CMyFrameWnd::GetPlacement() const
{
    return GetWindowPlacement(this);
}

bool CMyFrameWnd::SavePlacement() const
{
    return WriteWindowPlacement(GetPlacement(), settingsName_);
}
