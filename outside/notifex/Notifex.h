#pragma once
// Message boxes and questions. Every box of the program goes through these calls, and every
// call through one replaceable Sink: the program's sink shows a QMessageBox; tests install a
// RecordingSink that keeps the boxes and gives scripted answers, so no test waits on a dialog.
//
// This header includes no Qt header, so code below the user interface can report through it.
// Texts are 8-bit Windows-1252 strings, as everywhere in the program. The style word keeps the
// Windows value: 0x300010 errors, 0x300030 warnings and notices, 0x300020 questions; its low
// byte is the icon (0x10 stop, 0x20 question, 0x30 exclamation, 0x40 information).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace notifex {

// The answers, with their Windows values.
enum Answer : int { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

inline constexpr unsigned kErrorStyle = 0x300010;
inline constexpr unsigned kWarningStyle = 0x300030;
inline constexpr unsigned kQuestionStyle = 0x300020;
// Added to a question's style: the second button (No) is the default, for questions whose Yes
// replaces or deletes the user's data.
inline constexpr unsigned kDefaultSecondButton = 0x100;

// What one box shows and which answers it offers.
struct Box {
    enum class Buttons { Ok, YesNo, YesNoCancel };
    std::string title;  // empty: the sink chooses one for the icon
    std::string text;
    unsigned style = 0;
    Buttons buttons = Buttons::Ok;
    QWidget* parent = nullptr;
};

// Shows boxes. Show returns kOk for an Ok box, kYes or kNo for YesNo, and kYes, kNo or kCancel
// for YesNoCancel; it waits for the answer (a modal box). Called on the user-interface thread.
//
// Post shows a box the program raised on its own (kept by a hold or a deferral, below) without
// waiting for it: the program goes on, its keys, menus and close work, and the box stands until
// the user answers it, in front of the program's windows: the program's sink gives a box raised
// without a parent the main window for one, so that no click on the program's windows puts it
// behind them. The sink calls BoxAnswered(id) once the box is gone (answered, closed or
// freed with its parent); a sink that keeps no box standing shows it as Show does and calls
// BoxAnswered at once, as the default does. Repeated tells a standing box it was raised again
// `times` times since it came (said in its text, not as another box).
class Sink {
public:
    virtual ~Sink() = default;
    virtual int Show(const Box& box) = 0;
    virtual void Post(int id, const Box& box);
    virtual void Repeated(int id, const Box& box, int times);
};

// A posted box is gone: the same box may come again as a new one.
void BoxAnswered(int id);

// The most boxes raised by the program on its own that stand (or wait to be shown) at once.
// One more stands for the boxes beyond them: it says that further messages went to the error
// stream only, and how many.
inline constexpr int kMostStandingBoxes = 32;

// The program's own sink, which shows boxes in windows. `anyPlatform`: on a platform without a
// screen as well (offscreen), for tests that press keys beside a standing box.
std::unique_ptr<Sink> MakeWindowSink(bool anyPlatform);

// The boxes that stand now, posted or waiting to be (their texts), and how many boxes beyond
// the most were written to the error stream only since the program started.
std::vector<std::string> StandingBoxTexts();
int BoxesNotShown();

// Closes every posted box that still stands (the program's close: none outlives the frame).
void CloseStandingBoxes();

// Installs a sink for this module and returns the one it replaces; nullptr restores the
// program's own (QMessageBox). The caller keeps ownership.
Sink* InstallSink(Sink* sink);

// Holding boxes back. While a hold is in force, a box that offers only OK (an error, a
// warning, a notice) is kept instead of shown, and gets OK at once; the kept boxes are posted,
// in the order they came, when the last hold ends. Questions are shown at once: their answer
// is needed now. The program holds its boxes while it starts, so that no box waits for its OK
// before the position inputs are open (a wheelhouse PC restarted with nobody at it must keep
// its fixes). Boxes kept from any thread are shown on the thread that ends the hold.
class BoxHold {
public:
    BoxHold();
    ~BoxHold();  // Release()
    BoxHold(const BoxHold&) = delete;
    BoxHold& operator=(const BoxHold&) = delete;
    // Ends this hold (once); when it was the last, shows the kept boxes.
    void Release();

private:
    bool held_ = true;
};

// Deferring boxes. While a deferral is in force, nobody is waited for: a box that offers only
// OK is kept, its caller getting OK at once, and posted (Sink::Post) from the event loop once
// the last deferral has ended, in the order they came (while the user has a menu open, once it
// has closed: a window coming up would close it under the pointer); a question gets the answer it gets when
// nobody can give one (below), and is written to the error stream. The program defers its
// boxes while it handles what arrives by itself (received lines, device time-outs, worker
// messages, its timers): a box raised there (a log that cannot be written, an SMS alarm that
// cannot be sent) is not the answer to anything the user did, and must hold neither the
// reception nor the user: while it stands, the chart, the keys (Man Overboard first), the
// menus and the close work. A box kept or posted that would repeat one still standing (same
// title, text and style) is not added: the standing one counts it. Made and ended on the
// user-interface thread.
class BoxDeferral {
public:
    BoxDeferral();
    ~BoxDeferral();
    BoxDeferral(const BoxDeferral&) = delete;
    BoxDeferral& operator=(const BoxDeferral&) = delete;
};

// Shows at once the boxes whose deferral has ended but whose turn in the event loop has not
// come yet; none while a hold or a deferral is in force. For a sink about to go (a test's
// RecordingSink), so that a box raised while it was installed never reaches the next one.
void ShowDeferredBoxesNow();

// The answer a box gets when nobody can give one (no display, or off the user-interface
// thread): Ok, No for a yes/no question, Cancel for yes/no/cancel, so nothing is done.
int UnattendedAnswer(Box::Buttons buttons);

// Text of a negative file-operation code and of a chart-opening status code.
std::string FileErrorText(int code, std::string_view path);
std::string ChartErrorText(int code, std::string_view chart);

}  // namespace notifex

// The calls the program makes, by their own names. Results as the answers above.
int ErrorMessage(std::string_view text, QWidget* parent = nullptr, unsigned style = notifex::kErrorStyle);
int WarningMessage(std::string_view text, QWidget* parent = nullptr, unsigned style = notifex::kWarningStyle);
int UserMessage(std::string_view text, QWidget* parent = nullptr, unsigned style = notifex::kWarningStyle);
// kYes when the user answered yes; anything else is no.
int GetYN(std::string_view question, QWidget* parent = nullptr, unsigned style = notifex::kQuestionStyle);
// kYes, kNo or kCancel.
int GetYNC(std::string_view question, QWidget* parent = nullptr, unsigned style = notifex::kQuestionStyle);
// kYes when the user confirms leaving the program.
int ExitSoftwareYN();
// kYes: open an existing database; kNo: create a new one; kCancel.
int DoConfirmDatabaseOpen(std::string_view kindOfDatabase);
// A box with the caller's title; style 0x30 exclamation, 0x40 information, 0 plain.
int MyMessageBox(std::string_view title, std::string_view message, QWidget* parent = nullptr, unsigned style = 0);
int InformationBox(std::string_view title, std::string_view message);
// The navigational warning: the program is an aid to navigation, not a replacement for the
// official charts and a proper lookout.
int NavigationWarning(QWidget* parent = nullptr);
int FileErrorMessage(int code, std::string_view path, QWidget* parent = nullptr);
int ThreadErrorMessage(int code, QWidget* parent = nullptr);
int ChartErrorMessage(int code, std::string_view chart);
int ResourceErrorMessage(int code, QWidget* parent = nullptr);
int DoMemAllocErrMsg();
