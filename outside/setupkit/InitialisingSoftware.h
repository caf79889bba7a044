#pragma once
// The Setupkit library's start-up windows: the splash picture, shown while the program starts,
// and the start-up progress window, which says what the start is doing with a picture of it.
//
// The pictures are the program's own, drawn at build time (tools/start-pictures) as
// "Start<number>.png" beside the program, or in "../share/quorl" of an installed program. A
// picture that cannot be found leaves its place empty; the start goes on.
#include <QPixmap>
#include <QWidget>

#include <string>

class QLabel;

// The start picture of a number (476 the splash, 1029, 22106, 22103 the progress pictures); a
// null pixmap when it is not installed.
QPixmap StartPicture(int number);

// Shows the splash picture centred over the parent's screen. It stays until a progress window
// is created, or until CloseSplash; a second splash replaces the first.
void DoSplash(QWidget* parent, int picture);
void CloseSplash();
// The splash shown now (null when none), for the windows that check what the user sees.
QWidget* CurrentSplash();

class CInitialisingSoftware : public QWidget {
    Q_OBJECT
public:
    // The object name of the label that shows the message.
    static constexpr const char* kMessageLabel = "StartUpMessage";

    explicit CInitialisingSoftware(QWidget* parent = nullptr);
    ~CInitialisingSoftware() override;

    // Makes the window over `parent` (the splash goes) with the version text and shows it at
    // once, before the event loop runs. `style` and the last two values are kept for callers
    // of earlier versions and change nothing. True when the window is shown.
    bool Create(QWidget* parent, int style, const std::string& version, int, int);
    // The message, painted at once.
    void SetMessage(const std::string& text);
    // Paints the window now with the picture of m_picture.
    void OnPaint();
    QString Message() const;

    int m_picture = 0;

private:
    QLabel* picture_ = nullptr;
    QLabel* message_ = nullptr;
    int shownPicture_ = 0;
};
