// The set-up and properties dialogs of the Interface and Vessel menus and the tool bars: what
// their OK accepts is what the next start reads. When the settings file cannot be written, for
// real (a folder where the file goes, the process's file-size limit, a file where the settings
// folder goes), the change lasts for the run, one box says the file and the system's reason,
// and the next start, which reads the file again, has the settings the file held before.
#include "app/CommandRules.h"
#include "app/ConsoleOptions.h"
#include "app/OverlayRules.h"
#include "charts/ChartBoundary.h"
#include "instruments/BaseStation.h"
#include "overlays/SeaAreas.h"
#include "app/DemoFrameTestSupport.h"
#include "app/DialogFieldsForTests.h"
#include "app/FrameLayout.h"
#include "app/FrameStartTest.h"
#include "app/MainFrame.h"
#include "foundation/ConfigFile.h"
#include "charts/ManualNotices.h"
#include "foundation/DataFolders.h"
#include "instruments/Ais.h"
#include "instruments/Arpa.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/InputTestSupport.h"
#include "instruments/Sms.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "outside/helmsby/AutoPilot.h"
#include "outside/print/PrinterSettings.h"
#include "recorders/LogBook.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "platform/Files.h"
#include "tests/support/FileSizeLimit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using dialog_test::ChangeEveryField;
using dialog_test::Fields;
using dialog_test::FieldsOf;
using dialog_test::Listed;

// The frame started as the program starts it, with one serial port (COM1) on the fake system,
// so that the port lists and the commands that need a port are offered.
class DialogSavesThatFail : public FrameStartTest {
protected:
    void SetUp() override
    {
        FrameStartTest::SetUp();
        serial.Add("/dev/fake-com1")->anyRate = true;
        input_test::WritePortFile(1, "/dev/fake-com1", 4800, true);
    }
    // The one box that begins with `said`; no other box names `path`. Empty when there is not
    // exactly one.
    std::string SaidOnce(const std::string& said, const std::string& path)
    {
        std::vector<std::string> boxes;
        for (const notifex::Box& box : sink.boxes) {
            if (box.text.rfind(said, 0) == 0)
                boxes.push_back(box.text);
            else
                EXPECT_EQ(box.text.find(path), std::string::npos) << box.text;
        }
        EXPECT_EQ(boxes.size(), 1u) << said;
        return boxes.size() == 1 ? boxes[0] : std::string();
    }
    std::unique_ptr<CMainFrame> Start()
    {
        // The sea areas are the process's own, read at their first use: a start reads them as
        // a new process does.
        GetSeaAreas().ReadSettings();
        auto frame = MakeFrame();
        EXPECT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        return frame;
    }
};

enum class Obstacle { kFolderAtFile, kFileSizeLimit, kFileAtSettingsFolder };

// Writes fail for real while it lives: what stands in the way of the settings file at `path`.
class WritesFail {
public:
    WritesFail(Obstacle obstacle, const std::string& path) : obstacle_(obstacle)
    {
        const std::string folder = GetMySettingsFolder();
        switch (obstacle) {
        case Obstacle::kFolderAtFile:
            // A file there already is kept aside, and is there again afterwards.
            path_ = path;
            held_ = std::filesystem::exists(path_);
            if (held_) std::filesystem::rename(path_, path_ + ".away");
            std::filesystem::create_directories(path_);
            break;
        case Obstacle::kFileSizeLimit:
            // A few bytes: every settings file is larger, so its write stops part way.
            limit_.emplace(16);
            break;
        case Obstacle::kFileAtSettingsFolder:
            path_ = folder.substr(0, folder.size() - 1);
            std::filesystem::rename(path_, path_ + ".away");
            std::ofstream(path_) << "not a folder";
            break;
        }
    }
    ~WritesFail()
    {
        switch (obstacle_) {
        case Obstacle::kFolderAtFile:
            std::filesystem::remove_all(path_);
            if (held_) std::filesystem::rename(path_ + ".away", path_);
            break;
        case Obstacle::kFileSizeLimit: limit_.reset(); break;
        case Obstacle::kFileAtSettingsFolder:
            std::filesystem::remove(path_);
            std::filesystem::rename(path_ + ".away", path_);
            break;
        }
    }

private:
    Obstacle obstacle_;
    std::string path_;
    bool held_ = false;
    std::optional<quorl::test::FileSizeLimit> limit_;
};

// How the user opens a dialog: its menu item, its tool bar button, or the button of a pane's
// own tool bar (the console's, found by its caption).
enum class Way { kMenu, kToolBar, kConsolePane };

constexpr int kSetUpDatum = 33297;  // File > Geodetic > Set up Datum

bool Choose(CMainFrame& frame, int command, Way way)
{
    if (way == Way::kMenu) return ChooseMenuCommand(frame, command);
    if (way == Way::kConsolePane) {
        auto* pane = frame.GetPane(framelayout::kConsolePane);
        for (QToolBar* bar : pane ? pane->findChildren<QToolBar*>() : QList<QToolBar*>())
            for (QAction* button : bar->actions())
                if (button->text() == QStringLiteral("Console Options") && button->isEnabled()) {
                    button->trigger();
                    return true;
                }
        return false;
    }
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        for (QAction* button : bar->actions())
            if (button->data().toInt() == command && button->isEnabled()) {
                button->trigger();
                return true;
            }
    return false;
}

// Opens the dialog of `command` and hands it to `answer`, which ends it. False when it did not
// open.
bool Answer(CMainFrame& frame, int command, Way way, const std::function<void(QDialog&)>& answer)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown = true;
        answer(*dialog);
    });
    return Choose(frame, command, way) && shown;
}


// The program mode a dialog's command is offered in, saved for the starts: the AIS base station
// only in AIS monitor mode, every other in the default mode.
bool UseModeOf(int command)
{
    ProgramOptions.ProgramMode = command == menurules::kAisBaseStation ? kAisMonitorMode : ProgramOptionsDef{}.ProgramMode;
    return SaveProgramOptions();
}

// Every set-up and properties dialog that a menu or tool bar button opens and that keeps
// settings. (Magnetic Variation computes the variation at a position and keeps nothing.)
struct SetupDialog {
    const char* name;
    int command;
    Way way;
};
constexpr SetupDialog kSetupDialogs[] = {
    {"GPS Setup", menurules::kGpsSetup, Way::kMenu},
    {"Gyro / Compass Setup", menurules::kGyroSetup, Way::kMenu},
    {"Gyro Setup (tool bar)", menurules::kGyroSetupButton, Way::kToolBar},
    {"Echo Sounder Set up", menurules::kEchoSounderSetup, Way::kMenu},
    {"Auto Pilot Setup", menurules::kAutopilotSetup, Way::kMenu},
    {"Auto Pilot Setup (tool bar)", menurules::kAutopilotSetupButton, Way::kToolBar},
    {"AIS Properties", menurules::kAisProperties, Way::kMenu},
    {"ARPA Properties", menurules::kArpaProperties, Way::kMenu},
    {"ARPA Properties (tool bar)", menurules::kArpaProperties, Way::kToolBar},
    {"Comms Setup", menurules::kCommsSetup, Way::kMenu},
    {"Comms Setup (tool bar)", menurules::kCommsSetup, Way::kToolBar},
    {"SMS", menurules::kSmsSetup, Way::kMenu},
    {"Vessel Properties", menurules::kVesselProperties, Way::kMenu},
    {"Tender Tracking", menurules::kTenderTracking, Way::kMenu},
    {"Logbook Properties", framelayout::kLogBookPropertiesCommand, Way::kMenu},
    {"AIS Base Station", menurules::kAisBaseStation, Way::kMenu},
    {"Under Keel Clearance", menurules::kUnderKeelClearance, Way::kMenu},
    {"Wind Farms", menurules::kWindFarmProperties, Way::kMenu},
    {"Sea Areas", menurules::kSeaAreas, Way::kMenu},
    {"Set up Datum", kSetUpDatum, Way::kMenu},
    {"Chart Boundaries", menurules::kChartBoundariesDialog, Way::kMenu},
    {"Console Options (console pane)", 0, Way::kConsolePane},
};

}  // namespace

TEST_F(DialogSavesThatFail, EveryFieldTheOkAcceptsIsWhatTheNextStartShows)
{
    for (const SetupDialog& d : kSetupDialogs) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(UseModeOf(d.command));
        Fields before, shown;
        {
            auto frame = Start();
            sink.boxes.clear();
            ASSERT_TRUE(Answer(*frame, d.command, d.way, [&](QDialog& dialog) {
                before = FieldsOf(dialog);
                ChangeEveryField(dialog);
                shown = FieldsOf(dialog);
                dialog.accept();
            }));
            std::string said;
            for (const notifex::Box& box : sink.boxes) said += box.text + "\n";
            EXPECT_TRUE(sink.boxes.empty()) << said;
            frame->StopEverything();
        }
        // Every field was changed.
        ASSERT_FALSE(shown.empty());
        for (const auto& [name, value] : shown) EXPECT_NE(before[name], value) << name;
        // The receiver and the vessel are switched on at every start in GPS mode, whatever
        // their files hold.
        const bool startSwitchesOn = d.command == menurules::kGpsSetup || d.command == menurules::kVesselProperties;
        if (startSwitchesOn) shown.erase("QCheckBox Active");
        // A start without charts switches the chart boundaries off.
        const bool noChartsSwitchOff = d.command == menurules::kChartBoundariesDialog;
        if (noChartsSwitchOff) shown.erase("QCheckBox Show chart boundaries");

        auto next = Start();
        Fields read;
        ASSERT_TRUE(Answer(*next, d.command, d.way, [&](QDialog& dialog) {
            read = FieldsOf(dialog);
            dialog.reject();
        }));
        if (startSwitchesOn) read.erase("QCheckBox Active");
        if (noChartsSwitchOff) read.erase("QCheckBox Show chart boundaries");
        EXPECT_EQ(read, shown) << "read:\n" << Listed(read) << "shown:\n" << Listed(shown);
        next->StopEverything();
    }
}

TEST_F(DialogSavesThatFail, TheOkSaysTheFileAndReasonOnceAndTheNextStartHasTheSettingsTheFileHeld)
{
    const auto file = [](std::string_view name) { return CConfigFile().MakeFilePath(std::string(name)); };
    const std::string port = GetMySettingsFolder("COM_Ports") + "COM01.INI";
    const std::string gps = file("Gps"), gyro = file(CGyro::kSettingsName),
                      sounder = file(CBathyUnit::kEchoSounderSettingsName), vessel = file(CTarget::kSettingsName);
    const std::string settingsFolder = GetMySettingsFolder();
    const std::string folderAtFile = "a folder stands where the file goes", tooLarge = "File too large",
                      fileAtFolder = "a file stands where its folder \"" +
                                     settingsFolder.substr(0, settingsFolder.size() - 1) + "\" goes";
    const struct {
        const char* name;
        int command;
        Way way;
        std::string path;
        Obstacle obstacle;
        const char* said;
        std::string reason;
        // The dialog's own file was written; what failed is another file its OK saves.
        bool fieldsWritten = false;
        // A field kept in that other file: the next start shows it as it was.
        const char* fieldNotWritten = nullptr;
    } cases[] = {
        {"GPS Setup, a folder where its file goes", menurules::kGpsSetup, Way::kMenu, gps, Obstacle::kFolderAtFile,
         "The GPS settings could not be saved", folderAtFile},
        {"GPS Setup, the file-size limit", menurules::kGpsSetup, Way::kMenu, gps, Obstacle::kFileSizeLimit,
         "The GPS settings could not be saved", tooLarge},
        {"Gyro Setup, a folder where its file goes", menurules::kGyroSetup, Way::kMenu, gyro, Obstacle::kFolderAtFile,
         "The gyro settings could not be saved", folderAtFile},
        {"Gyro Setup (tool bar), the file-size limit", menurules::kGyroSetupButton, Way::kToolBar, gyro,
         Obstacle::kFileSizeLimit, "The gyro settings could not be saved", tooLarge},
        {"Echo Sounder Set up, a folder where its file goes", menurules::kEchoSounderSetup, Way::kMenu, sounder,
         Obstacle::kFolderAtFile, "The echo sounder settings could not be saved", folderAtFile},
        {"Echo Sounder Set up, a file where the settings folder goes", menurules::kEchoSounderSetup, Way::kMenu,
         sounder, Obstacle::kFileAtSettingsFolder, "The echo sounder settings could not be saved", fileAtFolder},
        {"Auto Pilot Setup, a folder where its file goes", menurules::kAutopilotSetup, Way::kMenu,
         file(AutopilotSettings::kSettingsName), Obstacle::kFolderAtFile, "The autopilot settings could not be saved",
         folderAtFile},
        {"Auto Pilot Setup, the file-size limit", menurules::kAutopilotSetup, Way::kMenu,
         file(AutopilotSettings::kSettingsName), Obstacle::kFileSizeLimit, "The autopilot settings could not be saved",
         tooLarge},
        {"Auto Pilot Setup, a file where the settings folder goes", menurules::kAutopilotSetup, Way::kMenu,
         file(AutopilotSettings::kSettingsName), Obstacle::kFileAtSettingsFolder,
         "The autopilot settings could not be saved", fileAtFolder},
        {"AIS Properties, a folder where its file goes", menurules::kAisProperties, Way::kMenu,
         file(CAis::kSettingsName), Obstacle::kFolderAtFile, "The AIS settings could not be saved", folderAtFile},
        {"AIS Properties, the file-size limit", menurules::kAisProperties, Way::kMenu, file(CAis::kSettingsName),
         Obstacle::kFileSizeLimit, "The AIS settings could not be saved", tooLarge},
        {"ARPA Properties, a file where the settings folder goes", menurules::kArpaProperties, Way::kMenu,
         file(CArpa::kSettingsName), Obstacle::kFileAtSettingsFolder, "The ARPA settings could not be saved",
         fileAtFolder},
        {"Comms Setup (tool bar), the file-size limit", menurules::kCommsSetup, Way::kToolBar, port,
         Obstacle::kFileSizeLimit, "The serial port settings could not be saved", tooLarge},
        {"SMS, a folder where its file goes", menurules::kSmsSetup, Way::kMenu, file("SMS"), Obstacle::kFolderAtFile,
         "The SMS settings could not be saved", folderAtFile},
        {"Vessel Properties, a folder where the vessel's file goes", menurules::kVesselProperties, Way::kMenu, vessel,
         Obstacle::kFolderAtFile, "The vessel settings could not be saved", folderAtFile},
        {"Vessel Properties, a folder where the GPS's file goes", menurules::kVesselProperties, Way::kMenu, gps,
         Obstacle::kFolderAtFile, "The vessel settings could not be saved", folderAtFile, true},
        {"Tender Tracking, the file-size limit", menurules::kTenderTracking, Way::kMenu,
         file(CTender::kSettingsName), Obstacle::kFileSizeLimit, "The tender settings could not be saved", tooLarge},
        // Its OK writes the logbook's, the raw log's, the snapshots' and the screen recorder's
        // files: with no settings folder none is written.
        {"Logbook Properties, a file where the settings folder goes", framelayout::kLogBookPropertiesCommand,
         Way::kMenu, file(CLogBook::kSettingsName), Obstacle::kFileAtSettingsFolder,
         "The logging settings could not be saved", fileAtFolder},
        // The trail's switch is kept in the vessel's file: said in the same box as the rest.
        {"Logbook Properties, a folder where the vessel's file goes", framelayout::kLogBookPropertiesCommand,
         Way::kMenu, vessel, Obstacle::kFolderAtFile, "The logging settings could not be saved", folderAtFile, true,
         "QCheckBox Vessel Trail"},
        {"AIS Base Station, a folder where its file goes", menurules::kAisBaseStation, Way::kMenu,
         file(CBaseStation::kSettingsName), Obstacle::kFolderAtFile, "The base station settings could not be saved",
         folderAtFile},
        {"Under Keel Clearance, the file-size limit", menurules::kUnderKeelClearance, Way::kMenu, file("Clearance"),
         Obstacle::kFileSizeLimit, "The under keel clearance settings could not be saved", tooLarge},
        {"Wind Farms, the file-size limit", menurules::kWindFarmProperties, Way::kMenu, file("Wind Farm Boundaries"),
         Obstacle::kFileSizeLimit, "The wind-farm settings could not be saved", tooLarge},
        {"Wind Farms (tool bar), a file where the settings folder goes", menurules::kWindFarmButton, Way::kToolBar,
         file("Turbines"), Obstacle::kFileAtSettingsFolder, "The wind-farm settings could not be saved", fileAtFolder},
        {"Sea Areas, a folder where its file goes", menurules::kSeaAreas, Way::kMenu, file("Sea Areas"),
         Obstacle::kFolderAtFile, "The sea-area settings could not be saved", folderAtFile},
        {"Set up Datum, the file-size limit", kSetUpDatum, Way::kMenu, file("Datum"), Obstacle::kFileSizeLimit,
         "The datum settings could not be saved", tooLarge},
        {"Chart Boundaries, a folder where its file goes", menurules::kChartBoundariesDialog, Way::kMenu,
         file(kChartBoundarySettings), Obstacle::kFolderAtFile, "The chart boundary settings could not be saved",
         folderAtFile},
        {"Console Options (console pane), the file-size limit", 0, Way::kConsolePane, file(kConsoleOptionsSettings),
         Obstacle::kFileSizeLimit, "The console options could not be saved", tooLarge},
        {"Console Options (console pane), a folder where its file goes", 0, Way::kConsolePane,
         file(kConsoleOptionsSettings), Obstacle::kFolderAtFile, "The console options could not be saved",
         folderAtFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(UseModeOf(c.command));
        Fields before, shown;
        {
            auto frame = Start();
            sink.boxes.clear();
            {
                const WritesFail writesFail(c.obstacle, c.path);
                ASSERT_TRUE(Answer(*frame, c.command, c.way, [&](QDialog& dialog) {
                    before = FieldsOf(dialog);
                    ChangeEveryField(dialog);
                    shown = FieldsOf(dialog);
                    dialog.accept();
                }));
            }
            std::string all;
            for (const notifex::Box& box : sink.boxes) all += box.text + "\n";
            // Said once, by the dialog's box; another save the limit stops meanwhile (the tool
            // bar layout's) is said by its own file.
            const std::string text = SaidOnce(c.said, c.path);
            EXPECT_NE(text.find("\"" + c.path + "\": "), std::string::npos) << all;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
            // The change lasts for the run.
            Fields now;
            ASSERT_TRUE(Answer(*frame, c.command, c.way, [&](QDialog& dialog) {
                now = FieldsOf(dialog);
                dialog.reject();
            }));
            EXPECT_EQ(now, shown) << "now:\n" << Listed(now) << "shown:\n" << Listed(shown);
            frame->StopEverything();
        }
        // The next start reads the file again.
        auto next = Start();
        Fields read;
        ASSERT_TRUE(Answer(*next, c.command, c.way, [&](QDialog& dialog) {
            read = FieldsOf(dialog);
            dialog.reject();
        }));
        Fields expected = c.fieldsWritten ? shown : before;
        if (c.fieldNotWritten) expected[c.fieldNotWritten] = before[c.fieldNotWritten];
        // The receiver and the vessel are switched on at every start in GPS mode.
        if (c.command == menurules::kGpsSetup || c.command == menurules::kVesselProperties) {
            read.erase("QCheckBox Active");
            expected.erase("QCheckBox Active");
        }
        EXPECT_EQ(read, expected) << "read:\n" << Listed(read) << "expected:\n" << Listed(expected);
        next->StopEverything();
    }
}

// The chart and notices commands whose OK writes a file: a failed write is said once with the
// file and the reason; what the file held before is what the next start has.
TEST_F(DialogSavesThatFail, ANoticeOrPrintSettingThatCannotBeSavedIsSaidWithTheFileAndReason)
{
    const struct {
        const char* name;
        int command;
        const char* said;
        std::function<std::string(CMainFrame&)> path;
        // What the next start has of it.
        std::function<std::size_t(CMainFrame&)> count;
    } cases[] = {
        {"NtMs > Manual notice", menurules::kManualNotice, "The manual notices could not be saved:",
         [](CMainFrame& f) { return f.GetManualNtmList()->GetFilePath(); },
         [](CMainFrame& f) { return f.GetManualNtmList()->size(); }},
        {"Charts > Print Setup", menurules::kPrintSetup, "The print settings could not be saved:",
         [](CMainFrame&) { return CConfigFile().MakeFilePath(CPrinterSettings::kSettingsName); },
         [](CMainFrame&) { return std::size_t(std::filesystem::exists(
                               CConfigFile().MakeFilePath(CPrinterSettings::kSettingsName))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path;
        std::size_t before = 0;
        {
            auto frame = Start();
            path = c.path(*frame);
            before = c.count(*frame);
            sink.boxes.clear();
            {
                const WritesFail writesFail(Obstacle::kFileSizeLimit, path);
                ASSERT_TRUE(Answer(*frame, c.command, Way::kMenu, [](QDialog& dialog) { dialog.accept(); }));
            }
            std::string all;
            for (const notifex::Box& box : sink.boxes) all += box.text + "\n";
            const std::string text = SaidOnce(c.said, path);
            EXPECT_NE(text.find("\"" + path + "\": the system said \"File too large\"."), std::string::npos) << all;
            EXPECT_NE(text.find("the next start "), std::string::npos) << text;
            frame->StopEverything();
        }
        auto next = Start();
        EXPECT_EQ(c.count(*next), before);
        next->StopEverything();
    }
}

// Found by the effect, whatever dialog a later change adds: every action of the menus, the tool
// bars and the panes' own tool bars, with every dialog it opens answered OK, while no file can
// be written beyond a few bytes. Each settings file a dialog's OK failed to save is named in a
// box, with the reason, and no box says a failed save without its file.
TEST_F(DialogSavesThatFail, EveryDialogOfTheFrameNamesTheSettingsFileItCouldNotSave)
{
    auto frame = Start();
    const RefusalsInBoxes refusalsInBoxes;  // what the program says of settings it keeps by itself
    std::vector<QAction*> actions = MenuCommandItems(*frame);
    // The frame's tool bars and those of its panes (the console's).
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && !action->menu()) actions.push_back(action);
    ASSERT_GT(actions.size(), 100u);

    // Each dialog is answered OK once; one that stays open (a file chooser, a field refused) is
    // then cancelled.
    std::vector<QDialog*> answered;
    int dialogs = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (qobject_cast<QFileDialog*>(dialog) || std::ranges::find(answered, dialog) != answered.end()) {
            dialog->reject();
            return;
        }
        answered.push_back(dialog);
        ++dialogs;
        dialog->accept();
    });
    answer.start(10);

    const std::string settingsFolder = GetMySettingsFolder();
    sink.boxes.clear();
    std::string named;  // every box of the run: a failure said once a run was said earlier
    const quorl::test::FileSizeLimit limit(16);
    std::size_t withDialog = 0;
    for (QAction* action : actions) {
        if (!action->isEnabled()) continue;
        SCOPED_TRACE(action->text().toStdString());
        const std::size_t before = sink.boxes.size();
        dialogs = 0;
        answered.clear();
        platform::FailedSaveRecord failures;
        action->trigger();
        QCoreApplication::processEvents();
        for (std::size_t i = before; i < sink.boxes.size(); ++i) {
            const std::string& text = sink.boxes[i].text;
            named += text + "\n";
            if (text.find("could not be saved") != std::string::npos)
                EXPECT_NE(text.find("\"/"), std::string::npos) << text;  // a file by its path
        }
        if (dialogs == 0) continue;
        ++withDialog;
        for (const platform::FailedSave& failed : failures.Take())
            if (failed.path.rfind(settingsFolder, 0) == 0)
                EXPECT_NE(named.find("\"" + failed.path + "\""), std::string::npos)
                    << failed.path << " (" << failed.reason << ") was not said";
    }
    answer.stop();
    EXPECT_GT(withDialog, 20u);
    frame->StopEverything();
}
