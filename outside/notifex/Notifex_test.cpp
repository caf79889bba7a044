#include "outside/notifex/Notifex.h"
#include "outside/notifex/RecordingSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using notifex::Box;
using notifex::RecordingSink;

TEST(Notifex, EveryCallReachesTheSinkWithItsTextStyleAndButtons)
{
    RecordingSink sink;
    ErrorMessage("Sockets filed to initialise", nullptr, 0x300010);
    WarningMessage("Low battery");
    UserMessage("Route saved");
    GetYN("Delete route?");
    GetYNC("Save changes?");
    InformationBox("Wrecks", "12 wrecks found");
    MyMessageBox("Export", "Done", nullptr, 0x40);

    struct Expected {
        const char* title;
        const char* text;
        unsigned style;
        Box::Buttons buttons;
    };
    const Expected expected[] = {
        {"", "Sockets filed to initialise", 0x300010, Box::Buttons::Ok},
        {"", "Low battery", 0x300030, Box::Buttons::Ok},
        {"", "Route saved", 0x300030, Box::Buttons::Ok},
        {"", "Delete route?", 0x300020, Box::Buttons::YesNo},
        {"", "Save changes?", 0x300020, Box::Buttons::YesNoCancel},
        {"Wrecks", "12 wrecks found", 0x40, Box::Buttons::Ok},
        {"Export", "Done", 0x40, Box::Buttons::Ok},
    };
    ASSERT_EQ(sink.boxes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(sink.boxes[i].title, expected[i].title) << i;
        EXPECT_EQ(sink.boxes[i].text, expected[i].text) << i;
        EXPECT_EQ(sink.boxes[i].style, expected[i].style) << i;
        EXPECT_EQ(sink.boxes[i].buttons, expected[i].buttons) << i;
    }
}

TEST(Notifex, QuestionsTakeTheScriptedAnswersThenTheOnesThatDoNothing)
{
    RecordingSink sink;
    sink.Script({notifex::kYes, notifex::kNo, notifex::kCancel});
    EXPECT_EQ(GetYN("a?"), notifex::kYes);
    EXPECT_EQ(GetYNC("b?"), notifex::kNo);
    EXPECT_EQ(DoConfirmDatabaseOpen("No Route database open"), notifex::kCancel);
    EXPECT_EQ(GetYN("c?"), notifex::kNo);
    EXPECT_EQ(GetYNC("d?"), notifex::kCancel);
    EXPECT_EQ(ExitSoftwareYN(), notifex::kNo);
    EXPECT_EQ(sink.boxes[2].text.rfind("No Route database open", 0), 0u);
}

// A box that only says something (a port another program holds, at the start) asks nothing:
// the answer scripted for the exit question stays for the exit question.
TEST(Notifex, AnOkBoxLeavesTheScriptedAnswersForTheQuestions)
{
    RecordingSink sink;
    sink.Script({notifex::kYes});
    EXPECT_EQ(WarningMessage("The simulation input cannot listen on UDP port 1954"), notifex::kOk);
    EXPECT_EQ(ErrorMessage("cannot read"), notifex::kOk);
    EXPECT_EQ(ExitSoftwareYN(), notifex::kYes);
    EXPECT_EQ(sink.boxes.size(), 3u);
}

TEST(Notifex, FileAndChartErrorsNameTheFileAndTheFailure)
{
    RecordingSink sink;
    FileErrorMessage(-11, "/data/Routes/Solent.RTE");
    ChartErrorMessage(-130, "0001");
    ChartErrorMessage(-109, "2045");
    ThreadErrorMessage(-7);
    ASSERT_EQ(sink.boxes.size(), 4u);
    for (const auto& box : sink.boxes)
        EXPECT_EQ(box.style, notifex::kErrorStyle);
    EXPECT_NE(sink.boxes[0].text.find("/data/Routes/Solent.RTE"), std::string::npos);
    EXPECT_NE(sink.boxes[0].text.find("cannot be opened"), std::string::npos);
    EXPECT_NE(sink.boxes[1].text.find("0001"), std::string::npos);
    EXPECT_NE(sink.boxes[1].text.find("-130"), std::string::npos);
    EXPECT_NE(sink.boxes[2].text.find("not in the chart catalogue"), std::string::npos);
    EXPECT_NE(sink.boxes[3].text.find("thread"), std::string::npos);
}

TEST(Notifex, SinksNestAndRestore)
{
    RecordingSink outer;
    {
        RecordingSink inner;
        UserMessage("inner");
        EXPECT_EQ(inner.boxes.size(), 1u);
    }
    UserMessage("outer");
    ASSERT_EQ(outer.boxes.size(), 1u);
    EXPECT_EQ(outer.boxes[0].text, "outer");
}

TEST(Notifex, WithoutAScreenTheProgramsOwnBoxesNeverWait)
{
    // The test program runs on the offscreen platform, where no one could press a button.
    EXPECT_EQ(GetYN("Exit?"), notifex::kNo);
    EXPECT_EQ(GetYNC("Save?"), notifex::kCancel);
    EXPECT_EQ(ErrorMessage("Nothing to see"), notifex::kOk);
}

// While a hold is in force, boxes that need only an OK are kept and shown in order when the
// last hold ends, with their parent while it lives; questions are asked at once.
TEST(Notifex, HeldBoxesComeUpInOrderWhenTheLastHoldEndsAndQuestionsAtOnce)
{
    RecordingSink sink;
    sink.Script({notifex::kYes});
    auto* parent = new QWidget;
    auto* gone = new QWidget;
    {
        notifex::BoxHold outer;
        {
            notifex::BoxHold inner;
            EXPECT_EQ(FileErrorMessage(-18, "/data/Passage.RTE", parent), notifex::kOk);
            EXPECT_EQ(ThreadErrorMessage(-7, gone), notifex::kOk);
            EXPECT_EQ(GetYN("Delete them now?"), notifex::kYes);
            EXPECT_EQ(sink.boxes.size(), 1u);
            inner.Release();
            inner.Release();  // once only
        }
        EXPECT_EQ(sink.boxes.size(), 1u);
        WarningMessage("The settings file");
        delete gone;
        outer.Release();
    }
    ASSERT_EQ(sink.boxes.size(), 4u);
    EXPECT_EQ(sink.boxes[0].text, "Delete them now?");
    EXPECT_EQ(sink.boxes[1].text.rfind("/data/Passage.RTE", 0), 0u);
    EXPECT_EQ(sink.boxes[1].parent, parent);
    EXPECT_EQ(sink.boxes[2].text, "A worker thread cannot be created (code -7).");
    EXPECT_EQ(sink.boxes[2].parent, nullptr);
    EXPECT_EQ(sink.boxes[3].text, "The settings file");
    UserMessage("After");
    EXPECT_EQ(sink.boxes.size(), 5u);
    delete parent;
}

// A box raised while a deferral is in force is not shown there: its caller gets OK at once,
// and the box comes from the event loop after the last deferral ended. Kept boxes come one
// at a time, a box kept while one waits for its OK after that one; a question gets the answer
// that does nothing, nobody being waited for.
TEST(Notifex, DeferredBoxesComeFromTheEventLoopOneAtATimeAndQuestionsAreNotAsked)
{
    // Each box stands while the event loop runs, as a modal box does; a box that comes while
    // another stands is counted.
    class StandingSink : public RecordingSink {
    public:
        int Show(const Box& box) override
        {
            overlapped += standing ? 1 : 0;
            const int answer = RecordingSink::Show(box);
            standing = true;
            if (box.text == "The raw log cannot be written") {
                notifex::BoxDeferral nextTurn;
                WarningMessage("No SMS alarm can be sent");
            }
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            standing = false;
            return answer;
        }
        bool standing = false;
        int overlapped = 0;
    } sink;
    sink.Script({notifex::kYes});
    {
        notifex::BoxDeferral turn;
        {
            notifex::BoxDeferral inner;
            EXPECT_EQ(WarningMessage("The raw log cannot be written"), notifex::kOk);
        }
        EXPECT_EQ(GetYN("Delete them now?"), notifex::kNo);
        EXPECT_EQ(ErrorMessage("The GSM modem did not answer"), notifex::kOk);
        QCoreApplication::processEvents();
        EXPECT_TRUE(sink.boxes.empty()) << "shown within the deferral";
    }
    EXPECT_TRUE(sink.boxes.empty()) << "shown inside the turn that raised it";
    QCoreApplication::processEvents();
    ASSERT_EQ(sink.boxes.size(), 3u);
    EXPECT_EQ(sink.boxes[0].text, "The raw log cannot be written");
    EXPECT_EQ(sink.boxes[1].text, "The GSM modem did not answer");
    EXPECT_EQ(sink.boxes[2].text, "No SMS alarm can be sent");
    EXPECT_EQ(sink.overlapped, 0);
    // The scripted answer is left for a question asked where someone may answer it.
    EXPECT_EQ(GetYN("Exit?"), notifex::kYes);
}

// A sink that goes before the event loop showed a deferred box gets it as it goes: the next
// sink never sees a box of the one before.
TEST(Notifex, ABoxDeferredWhileASinkWasInstalledNeverReachesTheNextSink)
{
    RecordingSink next;
    {
        RecordingSink first;
        {
            notifex::BoxDeferral turn;
            WarningMessage("The logbook cannot be written");
        }
        EXPECT_TRUE(first.boxes.empty());
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(next.boxes.empty()) << next.boxes.front().text;
}

namespace {

// The program's own sink, showing its windows on the test's offscreen platform too.
class WindowBoxes {
public:
    WindowBoxes() : previous_(notifex::InstallSink(windows_.get())) {}
    ~WindowBoxes()
    {
        notifex::CloseStandingBoxes();
        Settle();
        notifex::InstallSink(previous_);
    }
    WindowBoxes(const WindowBoxes&) = delete;
    WindowBoxes& operator=(const WindowBoxes&) = delete;

    // The event loop's turn, and the windows closed in it freed.
    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The boxes on screen.
    static std::vector<QMessageBox*> Shown()
    {
        std::vector<QMessageBox*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                shown.push_back(box);
        return shown;
    }

private:
    std::unique_ptr<notifex::Sink> windows_ = notifex::MakeWindowSink(true);
    notifex::Sink* previous_;
};

void RaisedOnItsOwn(const std::string& text, QWidget* parent = nullptr)
{
    notifex::BoxDeferral turn;
    EXPECT_EQ(WarningMessage(text, parent), notifex::kOk);
}

}  // namespace

// A box the program raised on its own stands in a window of its own that blocks nothing; the
// same box raised again while it stands is counted in its text, not shown again; once it is
// answered, the next one comes as a new box.
TEST(Notifex, ABoxRaisedOnItsOwnStandsWithoutBlockingAndARepeatIsCountedInIt)
{
    WindowBoxes windows;
    QWidget frame;
    frame.show();
    const std::string text = "The logbook cannot be written";
    RaisedOnItsOwn(text, &frame);
    RaisedOnItsOwn(text, &frame);
    EXPECT_TRUE(WindowBoxes::Shown().empty()) << "shown inside the turn that raised it";
    WindowBoxes::Settle();
    ASSERT_EQ(WindowBoxes::Shown().size(), 1u);
    QMessageBox* box = WindowBoxes::Shown().front();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->parentWidget(), &frame);
    EXPECT_EQ(box->text().toStdString(), text + "\n\n(Raised again 1 time while this box stood.)");
    RaisedOnItsOwn(text, &frame);
    WindowBoxes::Settle();
    ASSERT_EQ(WindowBoxes::Shown().size(), 1u);
    EXPECT_EQ(box->text().toStdString(), text + "\n\n(Raised again 2 times while this box stood.)");
    EXPECT_EQ(notifex::StandingBoxTexts(), std::vector<std::string>{text});

    box->button(QMessageBox::Ok)->click();
    WindowBoxes::Settle();
    EXPECT_TRUE(WindowBoxes::Shown().empty());
    EXPECT_TRUE(notifex::StandingBoxTexts().empty());
    RaisedOnItsOwn(text, &frame);
    WindowBoxes::Settle();
    ASSERT_EQ(WindowBoxes::Shown().size(), 1u);
    EXPECT_EQ(WindowBoxes::Shown().front()->text().toStdString(), text);
}

// However many different boxes come while nobody answers, no more than the most stand; one
// more says that the others went to the error stream only and counts them.
TEST(Notifex, BoxesBeyondTheMostAreCountedInOneBox)
{
    WindowBoxes windows;
    const int before = notifex::BoxesNotShown();
    const int raised = notifex::kMostStandingBoxes + 12;
    for (int i = 0; i < raised; ++i)
        RaisedOnItsOwn("The modem on port " + std::to_string(i) + " did not answer");
    WindowBoxes::Settle();
    EXPECT_EQ(notifex::BoxesNotShown() - before, 12);
    const std::vector<QMessageBox*> shown = WindowBoxes::Shown();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(notifex::kMostStandingBoxes) + 1);
    int beyond = 0;
    for (QMessageBox* box : shown)
        if (box->text().startsWith(QStringLiteral("More messages came than can stand at once"))) {
            ++beyond;
            EXPECT_TRUE(box->text().endsWith(QStringLiteral("(Raised again 11 times while this box stood.)")))
                << box->text().toStdString();
        }
    EXPECT_EQ(beyond, 1);
    notifex::CloseStandingBoxes();
    WindowBoxes::Settle();
    EXPECT_TRUE(WindowBoxes::Shown().empty());
    EXPECT_TRUE(notifex::StandingBoxTexts().empty());
}
