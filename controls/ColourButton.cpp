/*
 * Draws a push button in its own colours and reports its down state to an owner window. The enter
 * and leave events copy the hover or the normal set into the current colours, and painting picks
 * from these by state. Colours are stored as day values and converted for the display mode while
 * painting, so a mode change needs no more than a repaint. Presses are noted from Qt's signals and
 * from painting, and NoteDownState removes the repeats.
 */
#include "controls/ColourButton.h"

#include "controls/ApplicationColours.h"
#include "controls/ScreenGeometry.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Margin around the picture and the focus frame, and at the sides of the caption; it leaves the
// two-pixel edge uncovered.
constexpr int kInset = 5;

// A raised or sunken edge two pixels wide around the rectangle, in the manner of the platform.
void DrawEdge(QPainter& painter, const QRect& rect, bool sunken)
{
    const QColor light = DisplayModeQColor(0xFFFFFF);
    const QColor midLight = DisplayModeQColor(0xE3E3E3);
    const QColor shadow = DisplayModeQColor(0xA0A0A0);
    const QColor dark = DisplayModeQColor(0x696969);
    const QRect outer = rect.adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    // Draws the bottom and right lines last, so the corners at bottom left and top right take the
    // second colour.
    auto frame = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    // Light is taken to come from the top left: a sunken edge has its dark shades there, a raised
    // one its light shades.
    if (sunken) {
        frame(outer, shadow, light);
        frame(inner, dark, midLight);
    } else {
        frame(outer, midLight, dark);
        frame(inner, light, shadow);
    }
}

}  // namespace

CColourButton::CColourButton(QWidget* parent) : QPushButton(parent)
{
    Init();
}

CColourButton::CColourButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    Init();
}

void CColourButton::Init()
{
    setAttribute(Qt::WA_Hover);
    // Pressing and releasing are reported even when the button is not repainted (hidden or
    // covered), not only while drawing.
    connect(this, &QPushButton::pressed, this, [this] { NoteDownState(true); });
    connect(this, &QPushButton::released, this, [this] { NoteDownState(false); });
    // With the button as context, the connection ends when the button is destroyed.
    connect(&DisplayModeNotifier::Instance(), &DisplayModeNotifier::DisplayModeChanged, this,
            [this](int) { update(); });
}

void CColourButton::SetColours(std::uint32_t normalBackground, std::uint32_t normalText,
                               std::uint32_t hoverBackground, std::uint32_t hoverText)
{
    const bool hover = IsHover();
    normalBackground_ = normalBackground;
    normalText_ = normalText;
    hoverBackground_ = hoverBackground;
    hoverText_ = hoverText;
    // When the pointer is already over the button, no enter event will come to fetch the new hover
    // colours, so the current ones are chosen here.
    currentBackground_ = hover ? hoverBackground_ : normalBackground_;
    currentText_ = hover ? hoverText_ : normalText_;
    update();
}

void CColourButton::SetLatchedBackground(std::uint32_t colour)
{
    const bool hover = IsHover();
    latchedBackground_ = colour;
    // Under the pointer a latched button shows the hover colour too; the new colour then appears
    // when the pointer leaves.
    currentLatchedBackground_ = hover ? hoverBackground_ : latchedBackground_;
    update();
}

void CColourButton::SetPressedBackground(std::uint32_t colour)
{
    pressedBackground_ = colour;
    update();
}

void CColourButton::SetBitmaps(const QPixmap& normal, const QPixmap& hover, const QPixmap& latched,
                               const QPixmap& disabled)
{
    // The normal picture decides whether pictures are used at all: while it is null the caption is
    // drawn, even if the others are set.
    normalBitmap_ = normal;
    hoverBitmap_ = hover;
    latchedBitmap_ = latched;
    disabledBitmap_ = disabled;
    update();
}

void CColourButton::SetLatched(int latched)
{
    latched_ = latched;
    update();
}

void CColourButton::SetNotify(QObject* window, int value)
{
    // The window is not owned, and the pointer is not cleared when the window goes; call this with
    // null before that happens.
    notify_ = window;
    value_ = value;
}

void CColourButton::NoteDownState(bool down)
{
    // A press posts 1 from the signal, and the repaint that follows brings the same state and
    // stops here; the release posts 0. Without a window the state is not recorded either, so a
    // window set while the button is held hears of it at the next paint.
    if (!notify_ || down == pressed_)
        return;
    pressed_ = down;
    platform::qt::PostRegisteredMessage(notify_, UM_BUTTON_DOWN, static_cast<std::uintptr_t>(value_),
                                        down ? 1 : 0);
}

void CColourButton::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    currentBackground_ = hoverBackground_;
    currentLatchedBackground_ = hoverBackground_;
    currentText_ = hoverText_;
    update();
    QPushButton::enterEvent(event);
}

void CColourButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    currentBackground_ = normalBackground_;
    currentLatchedBackground_ = latchedBackground_;
    currentText_ = normalText_;
    update();
    QPushButton::leaveEvent(event);
}

const QPixmap* CColourButton::ChoosePicture() const
{
    // The first state with a picture wins: disabled, then hover, then latched. A disabled button
    // without a disabled picture goes on to the other tests, and a latched one under the pointer
    // shows the hover picture.
    if (!isEnabled() && !disabledBitmap_.isNull())
        return &disabledBitmap_;
    if (IsHover() && !hoverBitmap_.isNull())
        return &hoverBitmap_;
    if (latched_ == 1 && !latchedBitmap_.isNull())
        return &latchedBitmap_;
    return &normalBitmap_;
}

void CColourButton::paintEvent(QPaintEvent*)
{
    // Catches changes that send no signal, such as setDown(true) called by the program.
    NoteDownState(isDown());

    QPainter painter(this);
    const QRect item = rect();
    const bool down = isDown();
    std::uint32_t background = currentBackground_;
    // Disabled comes before latched and latched before down, so holding a latched button changes
    // just its edge, not its background.
    if (!isEnabled())
        background = kDisabledBackground;
    else if (latched_ == 1)
        background = currentLatchedBackground_;
    else if (down)
        background = pressedBackground_;
    painter.fillRect(item, DisplayModeQColor(background));
    DrawEdge(painter, item, down);

    if (!normalBitmap_.isNull()) {
        const QRect area = item.adjusted(kInset, kInset, -kInset, -kInset);
        const QPixmap& picture = *ChoosePicture();
        // The right and bottom edges are built from the width and height because QRect's right()
        // is the last pixel, one less. A button of 80 by 40 gives 5, 5, 75, 35.
        const ScreenRect fitted = FitPictureInRect({area.left(), area.top(), area.left() + area.width(),
                                                    area.top() + area.height()},
                                                   picture.width(), picture.height());
        painter.drawPixmap(QRect(fitted.left, fitted.top, fitted.Width(), fitted.Height()), picture);
    } else {
        // Inset at the sides only, which leaves a wrapped caption the full height.
        const QRect area = item.adjusted(kInset, 0, -kInset, 0);
        painter.setPen(DisplayModeQColor(isEnabled() ? currentText_ : kDisabledText));
        painter.setFont(font());
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Set after initFrom, which fills in the whole widget's rectangle.
        focus.rect = item.adjusted(kInset, kInset, -kInset, -kInset);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
