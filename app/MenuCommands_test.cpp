// The main frame's menu families on the offscreen platform: each command changes what its rules
// say, and every action of the menu bar and the tool bars runs without a fault, with scripted
// answers for its message boxes and a timer that closes any dialog it opens.
#include "app/AppTestSupport.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/CommandRules.h"
#include "app/DatabaseCommands.h"
#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "app/OverlayRules.h"
#include "app/ProgramOptionsSheet.h"
#include "charts/ManualNotices.h"
#include "charts/NoticePages.h"
#include "controls/DockablePane.h"
#include "controls/SettingsForm.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/ReceiveBuffer.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DisplayMode.h"
#include "foundation/FileReadLimit.h"
#include "foundation/ProgramOptions.h"
#include "foundation/qt/Help.h"
#include "outside/notifex/Notifex.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "outside/print/PrinterSettings.h"
#include "routes/RouteList.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace menurules;

namespace {

std::vector<std::string> g_openedPages;
bool NoInternet() { return false; }
bool RecordPage(std::string_view address)
{
    g_openedPages.emplace_back(address);
    return true;
}

// Everything a menu walk needs: its own drive, no network, no browser, scripted boxes, and a
// timer that closes any modal window it finds.
struct MenuTestEnvironment {
    TestSettingsDrive drive;
    notifex::RecordingSink sink;
    ProgramOptionsDef savedOptions = ProgramOptions;
    int savedDisplayMode = CurrentDisplayMode;
    noticepages::InternetCheck check = noticepages::InstallInternetCheck(&NoInternet);
    noticepages::PageOpener opener = noticepages::InstallPageOpener(&RecordPage);
    std::vector<QUrl> helpPages;
    QTimer closer;

    MenuTestEnvironment()
    {
        SetHelpOpener([this](const QUrl& url) {
            helpPages.push_back(url);
            return true;
        });
        UseLoopbackUdpPort();
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        closer.start(20);
        g_openedPages.clear();
    }
    ~MenuTestEnvironment()
    {
        closer.stop();
        SetHelpOpener({});
        noticepages::InstallInternetCheck(check);
        noticepages::InstallPageOpener(opener);
        ProgramOptions = savedOptions;
        CurrentDisplayMode = savedDisplayMode;
    }
};

// The menu action of a command (the tool bars may hold a button of the same number).
QAction* MenuItem(CMainFrame& frame, int command)
{
    for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(command)))
        if (qobject_cast<QMenu*>(action->parent())) return action;
    return nullptr;
}

QMenu* MenuOf(QAction* action) { return action ? qobject_cast<QMenu*>(action->parent()) : nullptr; }

// Shows the menu's state as the user would see it, then chooses the item.
void Choose(CMainFrame& frame, int command)
{
    QAction* item = MenuItem(frame, command);
    ASSERT_NE(item, nullptr) << command;
    std::vector<QMenu*> chain;
    for (QMenu* menu = MenuOf(item); menu; menu = qobject_cast<QMenu*>(menu->parent())) chain.insert(chain.begin(), menu);
    for (QMenu* menu : chain) emit menu->aboutToShow();
    item->trigger();
}

menurules::ItemState Shown(CMainFrame& frame, int command)
{
    QAction* item = MenuItem(frame, command);
    EXPECT_NE(item, nullptr) << command;
    if (!item) return {};
    for (QMenu* menu = MenuOf(item); menu; menu = qobject_cast<QMenu*>(menu->parent())) emit menu->aboutToShow();
    return {item->isEnabled(), item->isChecked(), item->text().toStdString()};
}

}  // namespace

TEST(MenuCommands, ViewAndDisplayCommandsChangeWhatTheirRulesSay)
{
    MenuTestEnvironment environment;
    CMainFrame frame;
    ProgramOptions.ShowGridLines = false;
    ProgramOptions.ThickGridLines = true;
    Choose(frame, kThickGridLines);  // grid off: only switches it on
    EXPECT_TRUE(ProgramOptions.ShowGridLines);
    EXPECT_TRUE(ProgramOptions.ThickGridLines);
    Choose(frame, kThickGridLines);
    EXPECT_FALSE(ProgramOptions.ThickGridLines);
    EXPECT_EQ(Shown(frame, kThickGridLines).text, "Thin Grid Lines");
    Choose(frame, kShowScaleBar);
    EXPECT_EQ(Shown(frame, kShowScaleBar).checked, ProgramOptions.ShowScaleBar);

    const bool navAids = !frame.GetToolBar(framelayout::kNavAids)->isHidden();
    Choose(frame, kNavAidsToolbar);
    EXPECT_EQ(!frame.GetToolBar(framelayout::kNavAids)->isHidden(), !navAids);
    EXPECT_EQ(Shown(frame, kNavAidsToolbar).checked, !navAids);

    const bool statusBar = ProgramOptions.DisplayStatusBar;
    Choose(frame, kStatusBar);
    EXPECT_EQ(ProgramOptions.DisplayStatusBar, !statusBar);

    // Night, night again (nothing), then twilight: the colours follow the mode's factor.
    Choose(frame, kNight);
    EXPECT_EQ(CurrentDisplayMode, kDisplayModeNight);
    EXPECT_TRUE(Shown(frame, kNight).checked);
    EXPECT_TRUE(frame.FindCommand(kNightButton)->isChecked());
    Choose(frame, kNight);
    EXPECT_EQ(CurrentDisplayMode, kDisplayModeNight);
    frame.FindCommand(kTwilightButton)->trigger();
    EXPECT_EQ(CurrentDisplayMode, kDisplayModeDusk);
    EXPECT_EQ(frame.GetAis()->GetDisplayMode(), kDisplayModeDusk);
    Choose(frame, kDay);
    EXPECT_EQ(CurrentDisplayMode, kDisplayModeDay);

    // With every bar but the replay bar hidden, large icons cannot be chosen.
    for (int b = 0; b < framelayout::kToolBarCount; ++b) frame.GetToolBar(b)->setVisible(b == framelayout::kReplay);
    EXPECT_FALSE(Shown(frame, kLargeIcons).enabled);
    frame.GetToolBar(framelayout::kStandard)->show();
    Choose(frame, kLargeIcons);
    EXPECT_TRUE(Shown(frame, kLargeIcons).checked);

    frame.FindCommand(kChartBoundaries)->trigger();
    EXPECT_TRUE(frame.GetChartBoundary()->m_showRaster);
}

TEST(MenuCommands, InterfaceItemsFollowTheProgramMode)
{
    MenuTestEnvironment environment;
    CMainFrame frame;
    frame.show();
    ProgramOptions.ProgramMode = kOfflineMode;
    for (int command : {kGpsSetup, kSatelliteInfo, kGyroSetup, kAutopilotSetup, kAisProperties, kCommsSetup})
        EXPECT_FALSE(Shown(frame, command).enabled) << command;
    ProgramOptions.ProgramMode = kVesselMode;
    EXPECT_TRUE(Shown(frame, kGpsSetup).enabled);
    EXPECT_FALSE(Shown(frame, kAisActiveTarget).enabled);  // no target selected

    Choose(frame, kAisMonitor);
    EXPECT_FALSE(frame.GetPane(framelayout::kAisTargetsPane)->isHidden());
    EXPECT_TRUE(Shown(frame, kAisMonitor).checked);
    Choose(frame, kAisMonitor);
    EXPECT_TRUE(frame.GetPane(framelayout::kAisTargetsPane)->isHidden());
}

TEST(MenuCommands, TideAndCasualtyCommands)
{
    MenuTestEnvironment environment;
    CMainFrame frame;
    EXPECT_EQ(Shown(frame, kTideStatus), (ItemState{false, false, "No Tidal Data Loaded"}));
    EXPECT_FALSE(Shown(frame, kStandardPorts).enabled);

    const bool label = frame.GetNP159()->labelPorts;
    Choose(frame, kLabelPorts);
    EXPECT_EQ(frame.GetNP159()->labelPorts, !label);

    frame.GetChartBoundary()->m_showRaster = 1;
    Choose(frame, kTidalDiamonds);
    EXPECT_TRUE(frame.GetTidalDiamond()->IsModeOn(1));
    EXPECT_FALSE(frame.GetChartBoundary()->m_showRaster);
    EXPECT_TRUE(Shown(frame, kTidalDiamonds).checked);
    Choose(frame, kTidalDiamonds);
    EXPECT_FALSE(frame.GetTidalDiamond()->IsModeOn(1));

    // The casualty button does nothing outside program mode 2.
    ProgramOptions.ProgramMode = kVesselMode;
    const std::size_t casualties = frame.GetCasualty()->casualties.size();
    frame.FindCommand(33304)->trigger();
    EXPECT_EQ(frame.GetCasualty()->casualties.size(), casualties);
    frame.OnNewCasualtyAtCursor();
    EXPECT_EQ(frame.GetCasualty()->casualties.size(), casualties);

    // Without an internet connection the Thames page is not opened.
    Choose(frame, kThamesTides);
    EXPECT_TRUE(g_openedPages.empty());
    ASSERT_FALSE(environment.sink.boxes.empty());
    EXPECT_EQ(environment.sink.boxes.back().text, kNoInternetText);
}

TEST(MenuCommands, ChartNoticeAndVesselCommands)
{
    MenuTestEnvironment environment;
    CMainFrame frame;
    // Without a chart: no plans, and the notices item says so.
    EXPECT_FALSE(Shown(frame, kPlans).enabled);
    EXPECT_EQ(Shown(frame, kTemporaryNotices).text, "No NMs on this Chart");
    for (int command : {kRadioWarnings, kGermanWeather, kPlaNotices, kPlaRegulations, kDailyNotices, kWeeklyNotices,
                        kFileShareService}) {
        const std::size_t boxes = environment.sink.boxes.size();
        Choose(frame, command);
        ASSERT_EQ(environment.sink.boxes.size(), boxes + 1) << command;
        EXPECT_EQ(environment.sink.boxes.back().text, kNoInternetText);
    }
    EXPECT_TRUE(g_openedPages.empty());

    const std::size_t notices = frame.GetManualNtmList()->size();
    Choose(frame, kNoticeBoundary);
    ASSERT_EQ(frame.GetManualNtmList()->size(), notices + 1);
    EXPECT_EQ(frame.GetManualNtmList()->back()->m_name, "NTM:" + std::to_string(notices + 1));

    CVessel& vessel = *frame.GetVessel();
    vessel.recentreVesselOnScreen = true;
    frame.FindCommand(kRecentreOnButton)->trigger();  // sets, not flips
    EXPECT_TRUE(vessel.recentreVesselOnScreen);
    Choose(frame, kRecentreVessel);
    EXPECT_FALSE(vessel.recentreVesselOnScreen);
    EXPECT_FALSE(Shown(frame, kRecentreVessel).checked);
    frame.FindCommand(kRecentreOffButton)->trigger();
    EXPECT_FALSE(vessel.recentreVesselOnScreen);
}

TEST(MenuCommands, HelpContentsOpensTheProgramsPages)
{
    MenuTestEnvironment environment;
    CMainFrame frame;
    quorl::test::TempDir folder;
    const std::string root = folder.path().string() + "/";
    std::filesystem::create_directories(folder.path() / "Help");
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder.path() / "Help" / "index.html", "<html></html>"));
    std::vector<QUrl> opened;
    EXPECT_TRUE(ShowProgramHelpIn({root}, kHelpContentsName, [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    }));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("Help/index.html")));
}

TEST(MenuCommands, HelpContentsShowsThePagesInAHelpWindowWhenTheDesktopHasNoBrowser)
{
    MenuTestEnvironment environment;
    SetHelpOpener([](const QUrl&) { return false; });  // nothing on the desktop opens HTML
    std::string data;
    ASSERT_TRUE(CreateDataFolder(kMyDataFolder, data));
    std::filesystem::create_directories(data + "Help");
    ASSERT_TRUE(quorl::test::WriteFileBytes(data + "Help/index.html",
                                            "<html><body><h1>Quorl</h1><p>Getting started</p></body></html>"));
    CMainFrame frame;
    ASSERT_NE(frame.FindMenuCommand(32874), nullptr);
    frame.FindMenuCommand(32874)->trigger();
    QWidget* window = FindHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Getting started")));
    EXPECT_TRUE(environment.sink.boxes.empty());
    // The command again brings the same window forward.
    frame.FindMenuCommand(32874)->trigger();
    EXPECT_EQ(FindHelpWindow(), window);
    delete window;
}

// The help window reads its page through the one reader: a page of the help page's limit
// shows; one a byte past it, or a named pipe in its place (which no program writes), is
// refused by its name and kind, and the window shows nothing of it.
TEST(MenuCommands, HelpContentsReadsItsPageWithinTheHelpPageLimit)
{
    const std::string head = "<html><body><h1>Quorl</h1><p>Getting started</p><!-- ";
    const std::string tail = " --></body></html>";
    const auto page = [&](std::uint64_t bytes) {
        return [&, bytes](const std::string& path) {
            return quorl::test::WriteFileBytes(path, head + std::string(bytes - head.size() - tail.size(), 'x') + tail);
        };
    };
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        const char* refusal;  // how the refusal goes on after the page's name; none: shown
    } cases[] = {
        {"a page of the limit's bytes", page(kMostHelpPageBytes), nullptr},
        {"a page a byte past the limit", page(kMostHelpPageBytes + 1), " holds 1048577 bytes, more than a help page may hold"},
        {"a named pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
         " is a named pipe, not a file: it is no help page."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuTestEnvironment environment;
        RefusalsInBoxes refusals;
        SetHelpOpener([](const QUrl&) { return false; });  // nothing on the desktop opens HTML
        std::string data;
        ASSERT_TRUE(CreateDataFolder(kMyDataFolder, data));
        std::filesystem::create_directories(data + "Help");
        const std::string path = data + "Help/index.html";
        ASSERT_TRUE(c.make(path));
        CMainFrame frame;
        ASSERT_NE(frame.FindMenuCommand(32874), nullptr);
        frame.FindMenuCommand(32874)->trigger();
        QWidget* window = FindHelpWindow();
        ASSERT_NE(window, nullptr);
        auto* browser = window->findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->toPlainText().contains(QStringLiteral("Getting started")), c.refusal == nullptr);
        int said = 0;
        for (const notifex::Box& box : environment.sink.boxes)
            said += box.text.find(path) != std::string::npos;
        if (c.refusal) {
            ASSERT_EQ(said, 1);
            const std::string prefix = "The help page \"" + path + "\"" + c.refusal;
            bool found = false;
            for (const notifex::Box& box : environment.sink.boxes)
                found = found || box.text.rfind(prefix, 0) == 0;
            EXPECT_TRUE(found) << environment.sink.boxes.front().text;
        } else {
            EXPECT_EQ(said, 0);
        }
        delete window;
    }
}

// Every action of the menu bar and the tool bars, triggered as the menus show it, and once more
// enabled: nothing faults, nothing waits on a dialog, no web page is opened without a connection.
TEST(MenuCommands, EveryMenuAndToolBarActionRuns)
{
    MenuTestEnvironment environment;
    CMainFrame frame;
    frame.show();
    std::vector<QAction*> actions = MenuCommandItems(frame);
    for (int b = 0; b < framelayout::kToolBarCount; ++b)
        for (QAction* action : frame.GetToolBar(b)->actions())
            if (!action->isSeparator()) actions.push_back(action);
    ASSERT_GT(actions.size(), 100u);
    for (int mode : {kVesselMode, kAisMonitorMode}) {
        ProgramOptions.ProgramMode = mode;
        for (QAction* action : actions) {
            SCOPED_TRACE(action->text().toStdString());
            action->trigger();
            action->setEnabled(true);
            action->trigger();
            QCoreApplication::processEvents();
        }
    }
    EXPECT_TRUE(g_openedPages.empty());
    EXPECT_FALSE(environment.helpPages.empty());
    frame.StopEverything();
}

// OK on the options sheet puts the program's mode into force: tool bars, buttons and console.
TEST(MenuCommands, ProgramOptionsOkPutsTheNewModeIntoForce)
{
    MenuTestEnvironment environment;
    environment.closer.stop();
    CMainFrame frame;
    frame.show();
    ProgramOptions.ProgramMode = kVesselMode;
    frame.UpdateToolBarsForMode();
    ASSERT_FALSE(frame.FindCommand(33304)->isVisible());
    for (bool ok : {false, true}) {
        QTimer::singleShot(0, [ok] {
            auto* sheet = qobject_cast<CProgramOptionsSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            sheet->SetActivePage(0);
            sheet->Page(0)->EnsureCreated();
            sheet->Page(0)->findChild<QRadioButton*>(QStringLiteral("ctl7304"))->click();  // AIS Monitor
            if (ok)
                sheet->accept();
            else
                sheet->reject();
        });
        Choose(frame, 32860);
        EXPECT_EQ(ProgramOptions.ProgramMode, ok ? kAisMonitorMode : kVesselMode);
    }
    EXPECT_TRUE(frame.GetToolBar(framelayout::kVessel)->isHidden());
    EXPECT_TRUE(frame.FindCommand(33304)->isVisible());  // the casualty button of the mode
    frame.StopEverything();
}

// While the gyro's set-up window is open it is shown the lines received; after it closes the
// frame no longer holds it.
TEST(MenuCommands, AnOpenSetUpWindowIsShownTheReceivedLines)
{
    MenuTestEnvironment environment;
    environment.closer.stop();
    CMainFrame frame;
    ProgramOptions.ProgramMode = kVesselMode;
    QString shown;
    auto deliver = [&frame](const std::string& line) {
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(line + "\r\n");
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 3, 0, std::any(ReceiveBufferPtr(buffer)));
    };
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<CSettingsForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        deliver("$HEHDT,12.5,T*2A");
        shown = form->findChild<QPlainTextEdit*>(QStringLiteral("RawData"))->toPlainText();
        form->reject();
    });
    Choose(frame, kGyroSetup);
    EXPECT_EQ(shown, QStringLiteral("3: $HEHDT,12.5,T*2A"));
    deliver("$HEHDT,13.5,T*2A");  // nobody to show it: nothing happens
    frame.StopEverything();
}

// Saves that cannot be written are said with the file's path, never passed over: the manual
// notices (list window closed, boundary created) and the printer settings. The files are made
// unwritable by a folder standing where each file goes, which holds for root too.
TEST(MenuCommands, NoticeAndPrintSetupSavesThatFailAreSaid)
{
    MenuTestEnvironment environment;
    CMainFrame frame;
    auto notice = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*notice);
    notice->m_name = "NTM:1";
    notice->m_points.push_back({0.0, 0.0});
    frame.GetManualNtmList()->push_back(std::move(notice));
    const std::string noticesPath = frame.GetManualNtmList()->GetFilePath();
    const std::string printerPath = CConfigFile().MakeFilePath(CPrinterSettings::kSettingsName);
    for (const std::string& path : {noticesPath, printerPath}) {
        std::filesystem::remove(path);
        ASSERT_TRUE(std::filesystem::create_directories(path + "/blocked")) << path;
    }
    const auto saidOnce = [&](const std::string& path) {
        int said = 0;
        for (const auto& box : environment.sink.boxes)
            said += box.text.find(path) != std::string::npos && ((box.style & 0xFF) == 0x10 || (box.style & 0xFF) == 0x30);
        return said == 1;
    };
    for (int command : {kManualNotice, kNoticeBoundary, kPrintSetup}) {
        SCOPED_TRACE(command);
        environment.sink.boxes.clear();
        Choose(frame, command);
        std::string all;
        for (const auto& box : environment.sink.boxes) all += std::to_string(box.style) + ": " + box.text + "\n";
        EXPECT_TRUE(saidOnce(command == kPrintSetup ? printerPath : noticesPath)) << all;
    }
}

namespace {

std::string Canonical(const QString& folder) { return QDir(folder).canonicalPath().toStdString(); }
std::string Canonical(const std::string& folder) { return Canonical(QString::fromStdString(folder)); }

// The folders in which the file dialogs of a command start, with the program started from a
// folder of its own: the command's dialog, when it opens one, has each of its buttons named
// `browse` pressed in turn, and every file dialog is cancelled. `prepare` readies the frame
// (opens a database) before the command is chosen.
std::vector<std::string> FileDialogFolders(int command, const QStringList& browse,
                                           const std::function<void(CMainFrame&)>& prepare = {})
{
    quorl::test::TempDir elsewhere;
    const QString started = QDir::currentPath();
    EXPECT_TRUE(QDir::setCurrent(QString::fromStdString(elsewhere.path().string())));
    CMainFrame frame;
    if (prepare) prepare(frame);
    std::vector<std::string> folders;
    std::vector<QPushButton*> pressed;
    QTimer recorder;
    QObject::connect(&recorder, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            folders.push_back(Canonical(dialog->directory().absolutePath()));
            dialog->reject();
            return;
        }
        if (!modal) return;
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (!browse.contains(button->text()) || std::count(pressed.begin(), pressed.end(), button)) continue;
            pressed.push_back(button);
            // Pressed from the event loop: the file dialog's own loop then runs this timer.
            QTimer::singleShot(0, button, &QPushButton::click);
            return;
        }
        modal->close();
    });
    recorder.start(10);
    Choose(frame, command);
    recorder.stop();
    QDir::setCurrent(started);
    return folders;
}

}  // namespace

TEST(MenuCommands, InstallNoticesFromZipOpensInTheNoticesFolderNotWhereTheProgramWasStarted)
{
    MenuTestEnvironment environment;
    environment.closer.stop();
    const std::vector<std::string> folders = FileDialogFolders(kInstallNtmZip, {});
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0], Canonical(GetNoticesToMarinersFolder()));
}

// A notices zip file far past its limit, chosen in the command's file dialog: its refusal is the
// one box (none says the file cannot be read) and nothing is installed.
TEST(MenuCommands, InstallNoticesFromAZipRefusedForItsSizeSaysOnlyTheRefusal)
{
    MenuTestEnvironment environment;
    environment.closer.stop();
    const RefusalsInBoxes refusalsInBoxes;
    const std::string path = GetNoticesToMarinersFolder() + "Week 12.zip";
    MakeSparseFile(path, off_t{2} << 30);
    CMainFrame frame;
    QTimer picker;
    QObject::connect(&picker, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            quorl::test::ChooseFileIn(*dialog, QString::fromStdString(path));
        }
    });
    picker.start(10);
    Choose(frame, kInstallNtmZip);
    picker.stop();
    ASSERT_EQ(environment.sink.boxes.size(), 1u);
    EXPECT_EQ(environment.sink.boxes[0].text.rfind("The notices zip file \"" + path + "\" holds ", 0), 0u)
        << environment.sink.boxes[0].text;
    EXPECT_FALSE(std::filesystem::exists(GetNtmFolder() + "Week 12"));
}

// On first use, with nothing chosen before, each file dialog opens in the data folder of its
// kind of file.
TEST(MenuCommands, FileDialogsOfOverlaysPlnAndCsvImportOpenInTheirDataFoldersOnFirstUse)
{
    MenuTestEnvironment environment;
    environment.closer.stop();
    const auto openRoutes = [](CMainFrame& frame) { frame.GetRouteList()->SetFileName("Passage"); };
    struct Case {
        int command;
        QStringList browse;
        std::string (*folder)();
        std::size_t dialogs;
        std::function<void(CMainFrame&)> prepare;
    };
    const Case cases[] = {
        {objcommands::kLoadPlnFile, {QStringLiteral("Load")}, &GetRoutesFolder, 1, {}},
        {kCsvOverlayLoad, {QStringLiteral("Load")}, &GetOverlaysFolder, 1, {}},
        {kShapeImport, {QStringLiteral("Select File")}, &GetOverlaysFolder, 1, {}},
        // FishSAFE and KIS-ORCA each choose their file.
        {kFishingPlotterSetup, {QStringLiteral("Select File")}, &GetOverlaysFolder, 2, {}},
        {dbcommands::CommandOf(dbcommands::Kind::Routes, dbcommands::Item::ImportCsv), {QStringLiteral("Select File")},
         &GetRoutesFolder, 1, openRoutes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::vector<std::string> folders = FileDialogFolders(c.command, c.browse, c.prepare);
        ASSERT_EQ(folders.size(), c.dialogs);
        for (const std::string& folder : folders) EXPECT_EQ(folder, Canonical(c.folder()));
    }
    ::GetRouteList().SetFileName("");
}
