#pragma once
// The program's push button: drawn in its own colours (blue by default, brighter under the
// pointer, darker when latched), with an optional picture in place of its caption, and able to
// tell an owner when it goes down and comes up again (UM_BUTTON_DOWN), for buttons that act
// while held (nudging, zooming).
#include <QPixmap>
#include <QPushButton>
#include <cstdint>

class CColourButton : public QPushButton {
    Q_OBJECT
public:
    // Default colours, Windows colour values 0x00BBGGRR.
    static constexpr std::uint32_t kNormalBackground = 0xCC7B00;
    static constexpr std::uint32_t kLatchedBackground = 0x800000;
    static constexpr std::uint32_t kNormalText = 0xFFFFFF;
    static constexpr std::uint32_t kHoverBackground = 0xFF0000;
    static constexpr std::uint32_t kHoverText = 0xFFFFFF;
    static constexpr std::uint32_t kPressedBackground = 0xCC7B00;
    static constexpr std::uint32_t kDisabledBackground = 0x808080;
    static constexpr std::uint32_t kDisabledText = 0xC0C0C0;

    explicit CColourButton(QWidget* parent = nullptr);
    CColourButton(const QString& caption, QWidget* parent = nullptr);

    // Colours when the pointer is away and while it is over the button, and while held down.
    void SetColours(std::uint32_t normalBackground, std::uint32_t normalText,
                    std::uint32_t hoverBackground, std::uint32_t hoverText);
    void SetLatchedBackground(std::uint32_t colour);
    void SetPressedBackground(std::uint32_t colour);

    // Pictures shown instead of the caption: normal, under the pointer, latched and disabled.
    // A button with a normal picture shows a picture; the others are used when set.
    void SetBitmaps(const QPixmap& normal, const QPixmap& hover = {}, const QPixmap& latched = {},
                    const QPixmap& disabled = {});

    // 1 = latched (drawn on the latched background); 0 = not.
    void SetLatched(int latched);
    int Latched() const { return latched_; }

    // The window that receives UM_BUTTON_DOWN (wParam = value, lParam 1 on going down and 0
    // on coming up), and the value. No window: nothing is posted.
    void SetNotify(QObject* window, int value);
    QObject* NotifyWindow() const { return notify_; }

    // Whether the pointer is over the button (kept by the enter and leave events, so a button
    // whose hover colour equals its normal one still knows).
    bool IsHover() const { return hover_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // The pressed state as last seen; posts UM_BUTTON_DOWN when it differs from the state last
    // reported, so an owner hears each press and each release exactly once.
    void NoteDownState(bool down);

private:
    void Init();
    const QPixmap* ChoosePicture() const;

    std::uint32_t normalBackground_ = kNormalBackground;
    std::uint32_t latchedBackground_ = kLatchedBackground;
    std::uint32_t normalText_ = kNormalText;
    std::uint32_t hoverBackground_ = kHoverBackground;
    std::uint32_t hoverText_ = kHoverText;
    std::uint32_t currentBackground_ = kNormalBackground;
    std::uint32_t pressedBackground_ = kPressedBackground;
    std::uint32_t currentLatchedBackground_ = kLatchedBackground;
    std::uint32_t currentText_ = kNormalText;
    QPixmap normalBitmap_, hoverBitmap_, latchedBitmap_, disabledBitmap_;
    int latched_ = 0;
    int value_ = 0;
    QObject* notify_ = nullptr;
    bool pressed_ = false;
    bool hover_ = false;
};
