// The database commands of the Routes, Waypoints and Boundaries menus, each run with scripted
// answers (names entered, lists chosen, questions answered) and checked by the files of the
// database folder, the open database and the boxes shown afterwards.

#include "app/DatabaseCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <QApplication>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/gridlane/ListSelectDlg.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/zadov/Zadov.h"
#include "platform/qt/Text1252.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/TextExport.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dbcommands;
using activation_test::At;
using Names = std::vector<std::string>;
constexpr int Y = notifex::kYes, N = notifex::kNo, C = notifex::kCancel;

// Names entered (nullopt cancels) and list choices (nullopt cancels) given in order.
struct Scripted : zadov::Asker, gridlane::Chooser {
    Scripted() : previousAsker(zadov::InstallAsker(this)), previousChooser(gridlane::InstallChooser(this)) {}
    ~Scripted() override
    {
        zadov::InstallAsker(previousAsker);
        gridlane::InstallChooser(previousChooser);
    }
    bool Ask(std::string_view title, std::string& name, QWidget*) override
    {
        asked.push_back(std::string(title) + ":" + name);
        if (names.empty() || !names.front()) {
            if (!names.empty()) names.pop_front();
            return false;
        }
        name = *names.front();
        names.pop_front();
        return true;
    }
    bool Choose(const gridlane::ListChoice& choice, std::vector<int>& chosen) override
    {
        offered.push_back(choice.names);
        chosen.clear();
        if (picks.empty() || !picks.front()) {
            if (!picks.empty()) picks.pop_front();
            return false;
        }
        for (const std::string& pick : *picks.front())
            for (std::size_t i = 0; i < choice.names.size(); ++i)
                if (choice.names[i] == pick) chosen.push_back(static_cast<int>(i));
        picks.pop_front();
        return !chosen.empty();
    }
    std::deque<std::optional<std::string>> names;
    std::deque<std::optional<Names>> picks;
    Names asked;
    std::vector<Names> offered;
    zadov::Asker* previousAsker;
    gridlane::Chooser* previousChooser;
};

class DatabaseCommandsTest : public ::testing::Test {
protected:
    DatabaseCommandsTest()
    {
        SetWaypointDatabaseFolder(GetWaypointsFolder());
        SetRouteDatabaseFolder(GetRoutesFolder());
        SetBoundaryFolder(GetBoundariesFolder());
    }
    ~DatabaseCommandsTest() override
    {
        SetWaypointDatabaseFolder("");
        SetRouteDatabaseFolder("");
        SetBoundaryFolder("");
    }
    // A waypoint database file of `count` waypoints.
    void MakeWaypointFile(const std::string& name, int count)
    {
        CWaypointList list;
        list.name = name;
        for (int i = 1; i <= count; ++i)
            list.Add(At(name + "-" + std::to_string(i), 50.0 + i * 0.1, -1.0));
        ASSERT_EQ(list.Write(), 1);
    }
    Names Files() { return ListDatabases(*MakeDatabase(waypoints)); }
    Hooks MakeHooks()
    {
        Hooks hooks;
        hooks.redraw = [this] { ++redraws; };
        hooks.clearActiveObject = [this] { ++cleared; };
        hooks.busy = [this](bool on) { busyDepth += on ? 1 : -1, busyCalls += on ? 1 : 0; };
        hooks.chooseExportFile = [this](const std::string& initial, std::string& path) {
            exportInitial = initial;
            if (chosenPath.empty()) return false;
            path = chosenPath;
            return true;
        };
        hooks.chooseImportFile = [this](std::string& path) {
            if (chosenPath.empty()) return false;
            path = chosenPath;
            return true;
        };
        return hooks;
    }
    Names BoxTexts() const
    {
        Names texts;
        for (const auto& box : sink.boxes)
            texts.push_back(box.text);
        return texts;
    }

    TestSettingsDrive drive;
    notifex::RecordingSink sink;
    Scripted script;
    CWaypointList waypoints;
    int redraws = 0, cleared = 0, busyDepth = 0, busyCalls = 0;
    std::string chosenPath, exportInitial;
};

TEST(DatabaseCommandRules, EnableAndTextRulesOfEveryKind)
{
    struct Case {
        Kind kind;
        Item item;
        std::string open;
        int objects;
        bool enabled;
        std::string text;
    } cases[] = {
        {Kind::Routes, Item::New, "", 0, true, ""},
        {Kind::Routes, Item::Open, "", 0, true, ""},
        {Kind::Boundaries, Item::Import, "", 0, true, ""},
        {Kind::Routes, Item::Close, "", 3, false, ""},
        {Kind::Waypoints, Item::Close, "W", 0, true, ""},
        {Kind::Boundaries, Item::Delete, "B", 0, true, ""},
        {Kind::Waypoints, Item::Save, "W", 0, false, ""},
        {Kind::Waypoints, Item::SaveAs, "W", 1, true, ""},
        {Kind::Routes, Item::SaveAs, "", 1, false, ""},
        {Kind::Routes, Item::Export, "", 2, true, ""},
        {Kind::Routes, Item::Export, "R", 0, false, ""},
        {Kind::Waypoints, Item::Export, "", 2, false, ""},
        {Kind::Waypoints, Item::Export, "W", 2, true, ""},
        {Kind::Boundaries, Item::Export, "", 2, true, ""},
        {Kind::Routes, Item::ImportCsv, "", 0, false, ""},
        {Kind::Routes, Item::ImportCsv, "R", 0, true, ""},
        {Kind::Waypoints, Item::ExportCsv, "", 1, true, ""},
        {Kind::Boundaries, Item::ExportCsv, "", 1, false, ""},
        {Kind::Boundaries, Item::ExportCsv, "B", 1, true, ""},
        {Kind::Routes, Item::View, "Solent", 2, true, "View Solent Database"},
        {Kind::Routes, Item::View, "Solent", 0, false, "View Solent Database"},  // made, still empty
        {Kind::Waypoints, Item::View, "", 4, false, "No Valid Waypoint Database"},
        {Kind::Boundaries, Item::View, "", 0, false, "No Valid Boundary Database"},
    };
    for (const Case& c : cases) {
        const menurules::ItemState state = ItemRule(c.kind, c.item, c.open, c.objects);
        EXPECT_EQ(state.enabled, c.enabled) << CommandOf(c.kind, c.item);
        EXPECT_EQ(state.text, c.text) << CommandOf(c.kind, c.item);
    }
}

TEST(DatabaseCommandRules, CommandNumbersNameOneItemEach)
{
    EXPECT_EQ(CommandOf(Kind::Routes, Item::New), 32815);
    EXPECT_EQ(CommandOf(Kind::Waypoints, Item::View), 32888);
    EXPECT_EQ(CommandOf(Kind::Boundaries, Item::ExportCsv), 33070);
    for (Kind kind : {Kind::Routes, Kind::Waypoints, Kind::Boundaries})
        for (Item item : kItems) {
            Kind k{};
            Item i{};
            ASSERT_TRUE(ItemOf(CommandOf(kind, item), k, i));
            EXPECT_EQ(k, kind);
            EXPECT_EQ(i, item);
        }
    Kind k{};
    Item i{};
    EXPECT_FALSE(ItemOf(33355, k, i));
}

TEST(DatabaseCommandRules, DeleteQuestionNamesTheOpenDatabaseFirst)
{
    EXPECT_EQ(DeleteQuestion(Kind::Routes, {"A"}, "A"),
              "A is the active route database.\nAre you sure you want to delete this database?");
    EXPECT_EQ(DeleteQuestion(Kind::Routes, {"A"}, "B"), "Are you sure you want to delete the database A?");
    EXPECT_EQ(DeleteQuestion(Kind::Waypoints, {"A", "B", "C"}, "B"),
              "The list includes the active waypoint database - B.\nAre you sure you want to delete the following "
              "databases?\n\n - A\n - B\n - C\n");
    EXPECT_EQ(DeleteQuestion(Kind::Boundaries, {"A", "C"}, ""),
              "Are you sure you want to delete the following databases?\n\n - A\n - C\n");
}

TEST(DatabaseCommandRules, ImportedNamesAreCleanedFileTitles)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/x/Passage.rte", "Passage"},
        {"C:\\Data\\Passage.route", "Passage"},   // any length of extension
        {"/tmp/x/Solent", "Solent"},
        {"/tmp/x/.rte", ".rte"},                  // a dot file keeps its whole name
        {"/tmp/x/..rte", "Imported"},
        {"/tmp/x/a:b?.rte", "a_b_"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(ImportedDatabaseName(path), name) << path;
}

TEST_F(DatabaseCommandsTest, NewAsksAgainOnNoAndDeletesTheFileOnYes)
{
    MakeWaypointFile("WDB1", 1);
    MakeWaypointFile("WDB2", 2);
    waypoints.name = "WDB2";
    waypoints.Add(At("A", 50, -1));
    auto db = MakeDatabase(waypoints);
    // The proposed name is taken (another database): No proposes again; then the open
    // database's own name, answered Yes.
    script.names = {"WDB1", "WDB2"};
    sink.Script({N, Y});
    EXPECT_TRUE(NewDatabase(*db, MakeHooks()));
    EXPECT_EQ(script.asked, (Names{"New Waypoint Database:WDB3", "New Waypoint Database:WDB3"}));
    EXPECT_EQ(BoxTexts(), (Names{"A database with the name - \"WDB1\" already exists.\nAre you sure you want to overwrite "
                                 "the existing database?",
                                 "\"WDB2\" - Is the active waypoint database.\nAre you sure you want to overwrite the "
                                 "active waypoint database?"}));
    EXPECT_EQ(Files(), Names{"WDB1"});
    EXPECT_EQ(waypoints.name, "WDB2");
    EXPECT_EQ(waypoints.GetCount(), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(redraws, 1);
}

TEST_F(DatabaseCommandsTest, CommandsThatAreCancelledChangeNothing)
{
    MakeWaypointFile("WDB1", 2);
    waypoints.name = "WDB1";
    waypoints.Add(At("A", 50, -1));
    auto db = MakeDatabase(waypoints);
    struct Case {
        const char* what;
        bool (*command)(Database&, const Hooks&);
        std::deque<std::optional<std::string>> names;
        std::deque<std::optional<Names>> picks;
        std::vector<int> answers;
    } cases[] = {
        {"new, no name", &NewDatabase, {std::nullopt}, {}, {}},
        {"new, cancel", &NewDatabase, {"WDB1"}, {}, {C}},
        {"open, cancel", &OpenDatabase, {}, {std::nullopt}, {}},
        {"save as, no name", &SaveDatabaseAs, {std::nullopt}, {}, {}},
        {"delete, cancel", &DeleteDatabases, {}, {std::nullopt}, {}},
        {"delete, no", &DeleteDatabases, {}, {Names{"WDB1"}}, {N}},
        {"export, cancel", &ExportDatabase, {}, {}, {}},
        {"import, cancel", &ImportDatabase, {}, {}, {}},
    };
    for (Case& c : cases) {
        script.names = c.names;
        script.picks = c.picks;
        for (int answer : c.answers)
            sink.Script({answer});
        sink.boxes.clear();
        EXPECT_FALSE(c.command(*db, MakeHooks())) << c.what;
        EXPECT_EQ(sink.boxes.size(), c.answers.size()) << c.what;
        EXPECT_EQ(waypoints.name, "WDB1") << c.what;
        EXPECT_EQ(waypoints.GetCount(), 1) << c.what;
        EXPECT_EQ(Files(), Names{"WDB1"}) << c.what;
    }
    EXPECT_EQ(redraws, 0);
}

TEST_F(DatabaseCommandsTest, OpenReadsTheChosenDatabaseOrSaysItIsOpen)
{
    MakeWaypointFile("WDB1", 2);
    MakeWaypointFile("WDB2", 3);
    waypoints.name = "WDB1";
    auto db = MakeDatabase(waypoints);
    script.picks = {Names{"WDB1"}, Names{"WDB2"}};
    EXPECT_FALSE(OpenDatabase(*db, MakeHooks()));
    EXPECT_EQ(BoxTexts(), Names{"Database: \"WDB1\" is already open."});
    EXPECT_TRUE(OpenDatabase(*db, MakeHooks()));
    EXPECT_EQ(script.offered.back(), (Names{"WDB1", "WDB2"}));
    EXPECT_EQ(waypoints.name, "WDB2");
    EXPECT_EQ(waypoints.GetCount(), 3);
    EXPECT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(redraws, 1);
}

// Databases named after files "Tromsø" and "Île de Ré": the program's own list dialog shows
// each as its file name reads, the box that names one reads the same, and a name typed into
// the name entry (the program's Windows-1252 text) names the file of that name.
TEST_F(DatabaseCommandsTest, NamesBeyondAsciiShowAsTheirFilesReadAndTypedOnesNameTheirFiles)
{
    const std::string tromso = "Troms\xC3\xB8", ile = "\xC3\x8Ele de R\xC3\xA9";
    const QString tromsoShown = QString::fromUtf8(tromso.c_str()), ileShown = QString::fromUtf8(ile.c_str());
    MakeWaypointFile(tromso, 2);
    MakeWaypointFile(ile, 3);
    auto db = MakeDatabase(waypoints);
    gridlane::Chooser* scripted = gridlane::InstallChooser(nullptr);
    QStringList shown;
    const auto choose = [&shown](const QString& wanted) {
        QTimer::singleShot(0, [&shown, wanted] {
            auto* dialog = dynamic_cast<CListSelectDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown.clear();
            for (int row = 0; row < dialog->List()->count(); ++row)
                shown << dialog->List()->item(row)->text();
            dialog->List()->setCurrentRow(static_cast<int>(shown.indexOf(wanted)));
            dialog->accept();
        });
    };
    choose(ileShown);
    EXPECT_TRUE(OpenDatabase(*db, MakeHooks()));
    EXPECT_TRUE(shown.contains(tromsoShown) && shown.contains(ileShown)) << shown.join(" | ").toStdString();
    EXPECT_EQ(waypoints.name, ile);
    EXPECT_EQ(waypoints.GetCount(), 3);
    choose(ileShown);
    EXPECT_FALSE(OpenDatabase(*db, MakeHooks()));
    gridlane::InstallChooser(scripted);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(platform::qt::FromWindows1252(sink.boxes[0].text), "Database: \"" + ileShown + "\" is already open.");

    // Save As proposes the open name as it reads; "Tromsø 2" typed names the file "Tromsø 2".
    script.names = {std::string("Troms\xF8 2")};
    EXPECT_TRUE(SaveDatabaseAs(*db, MakeHooks()));
    ASSERT_FALSE(script.asked.empty());
    EXPECT_TRUE(script.asked.back().ends_with(":\xCEle de R\xE9")) << script.asked.back();
    EXPECT_EQ(waypoints.name, tromso + " 2");
    EXPECT_TRUE(std::filesystem::exists(GetWaypointsFolder() + tromso + " 2.WPT") ||
                std::filesystem::exists(GetWaypointsFolder() + tromso + " 2.WPL"));
    const Names files = Files();
    EXPECT_NE(std::find(files.begin(), files.end(), tromso + " 2"), files.end());
}

// A database file whose extension is in other letters ("Trip.wpt", copied from a card written
// on Windows) is the database the Open list shows: Open reads it, Save writes it and no second
// file beside it, and Delete removes it.
TEST_F(DatabaseCommandsTest, ADatabaseFileWithItsExtensionInOtherLettersIsTheOneListed)
{
    MakeWaypointFile("Trip", 2);
    const std::string upper = GetWaypointsFolder() + "Trip.WPT", lower = GetWaypointsFolder() + "Trip.wpt";
    std::filesystem::rename(upper, lower);
    auto db = MakeDatabase(waypoints);
    ASSERT_EQ(Files(), Names{"Trip"});
    script.picks = {Names{"Trip"}};
    EXPECT_TRUE(OpenDatabase(*db, MakeHooks()));
    EXPECT_EQ(waypoints.GetCount(), 2);
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();

    waypoints.Add(At("Third", 50.5, -1));
    SaveDatabase(*db, MakeHooks());
    EXPECT_FALSE(std::filesystem::exists(upper));
    CWaypointList again;
    again.name = "Trip";
    ASSERT_EQ(again.Read(), 1);
    EXPECT_EQ(again.GetCount(), 3);

    script.picks = {Names{"Trip"}};
    sink.Script({Y});
    EXPECT_TRUE(DeleteDatabases(*db, MakeHooks()));
    EXPECT_FALSE(std::filesystem::exists(lower));
    EXPECT_TRUE(Files().empty());
}

TEST_F(DatabaseCommandsTest, CloseAndDeleteOfTheOpenDatabaseEmptyTheList)
{
    for (const char* name : {"A", "B", "C"})
        MakeWaypointFile(name, 1);
    waypoints.name = "B";
    waypoints.Add(At("X", 50, -1));
    auto db = MakeDatabase(waypoints);
    script.picks = {Names{"A", "B", "C"}};
    sink.Script({Y});
    EXPECT_TRUE(DeleteDatabases(*db, MakeHooks()));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text.substr(0, 43), "The list includes the active waypoint datab");
    EXPECT_EQ(Files(), Names{});
    EXPECT_EQ(waypoints.name, "");
    EXPECT_EQ(waypoints.GetCount(), 0);

    MakeWaypointFile("D", 1);
    waypoints.name = "D";
    waypoints.Add(At("X", 50, -1));
    EXPECT_TRUE(CloseDatabase(*db, MakeHooks()));
    EXPECT_EQ(waypoints.name, "");
    EXPECT_EQ(waypoints.GetCount(), 0);
    EXPECT_EQ(Files(), Names{"D"});  // nothing saved, nothing deleted
    EXPECT_EQ(redraws, 2);
}

TEST_F(DatabaseCommandsTest, SaveAsWritesTheNewNameAndKeepsTheOldFile)
{
    MakeWaypointFile("Old", 1);
    MakeWaypointFile("Taken", 4);
    waypoints.name = "Old";
    waypoints.Add(At("A", 50, -1));
    waypoints.Add(At("B", 51, -1));
    auto db = MakeDatabase(waypoints);
    script.names = {"Taken"};
    sink.Script({Y});
    EXPECT_TRUE(SaveDatabaseAs(*db, MakeHooks()));
    EXPECT_EQ(waypoints.name, "Taken");
    CWaypointList read;
    read.name = "Taken";
    ASSERT_EQ(read.Read(), 1);
    EXPECT_EQ(read.GetCount(), 2);
    EXPECT_EQ(Files(), (Names{"Old", "Taken"}));
}

TEST_F(DatabaseCommandsTest, SaveAsThatCannotWriteKeepsTheOldFileAndSaysSo)
{
    MakeWaypointFile("Taken", 4);
    const std::string taken = DatabaseFileOf(*MakeDatabase(waypoints), "Taken");
    const std::string before = quorl::test::ReadFileBytes(taken);
    // The tests run as root, so the write is made to fail by a folder that is a regular file.
    const std::string blocker = GetWaypointsFolder() + "blocker";
    ASSERT_TRUE(quorl::test::WriteFileBytes(blocker, "x"));
    waypoints.name = "Old";
    waypoints.Add(At("A", 50, -1));
    auto db = MakeDatabase(waypoints);
    SetWaypointDatabaseFolder(blocker + "/");
    script.names = {"New"};
    EXPECT_FALSE(SaveDatabaseAs(*db, MakeHooks()));
    EXPECT_EQ(waypoints.name, "Old");
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].style & 0xFF, 0x10u);
    EXPECT_EQ(quorl::test::ReadFileBytes(taken), before);
}

// A database named after the file "Tromsø": a save that fails (a folder standing where its file
// goes) and an open of its damaged file say the file as its name reads, never its UTF-8 bytes.
TEST_F(DatabaseCommandsTest, AFailureOfADatabaseNamedBeyondAsciiSaysItsFileAsItsNameReads)
{
    const std::string tromso = "Troms\xC3\xB8";
    MakeWaypointFile(tromso, 4);
    auto db = MakeDatabase(waypoints);
    const std::string file = DatabaseFileOf(*db, tromso);
    const std::string shown = "Troms\xF8";
    const auto expectSaid = [&](const std::string& what) {
        ASSERT_EQ(sink.boxes.size(), 1u) << what;
        const std::string& text = sink.boxes[0].text;
        EXPECT_EQ(sink.boxes[0].style & 0xFF, 0x10u) << what;
        EXPECT_NE(text.find(shown), std::string::npos) << what << ": " << text;
        EXPECT_EQ(text.find(tromso), std::string::npos) << what << ": " << text;
        sink.boxes.clear();
    };

    // Open of the file cut short: the read error names it.
    const std::string whole = quorl::test::ReadFileBytes(file);
    ASSERT_TRUE(quorl::test::WriteFileBytes(file, whole.substr(0, whole.size() / 2)));
    script.picks = {Names{tromso}};
    EXPECT_FALSE(OpenDatabase(*db, MakeHooks()));
    expectSaid("open");

    // Save with a folder where the file goes (the tests run as root): said with the file and
    // the system's reason, and that reason reads whole.
    ASSERT_TRUE(std::filesystem::remove(file));
    ASSERT_TRUE(std::filesystem::create_directory(file));
    waypoints.name = tromso;
    waypoints.Add(At("A", 50, -1));
    EXPECT_FALSE(SaveDatabase(*db, MakeHooks()));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes[0].text.find("\"" + platform::qt::ToWindows1252(platform::qt::FromFileName(file)) + "\" could not be written: "),
              std::string::npos)
        << sink.boxes[0].text;
    expectSaid("save");
    script.names = {std::string("Troms\xF8 2")};
    ASSERT_TRUE(std::filesystem::create_directory(DatabaseFileOf(*db, tromso + " 2")));
    EXPECT_FALSE(SaveDatabaseAs(*db, MakeHooks()));
    expectSaid("save as");
    EXPECT_EQ(waypoints.name, tromso);

    // The database folder "Tromsø folder" a link that leads nowhere: the reason names the
    // folder that cannot be made.
    const std::string blocker = GetWaypointsFolder() + tromso + " folder";
    std::filesystem::create_symlink(GetWaypointsFolder() + "gone/" + tromso, blocker);
    SetWaypointDatabaseFolder(blocker + "/");
    waypoints.name = "Plain";
    EXPECT_FALSE(SaveDatabase(*db, MakeHooks()));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes[0].text.find(": its folder \"" + platform::qt::ToWindows1252(platform::qt::FromFileName(blocker))),
              std::string::npos)
        << sink.boxes[0].text;
    expectSaid("folder");
}

TEST_F(DatabaseCommandsTest, SaveAsOverAnExistingFileThatCannotBeWrittenLeavesItWhole)
{
    MakeWaypointFile("Taken", 4);
    const std::string taken = DatabaseFileOf(*MakeDatabase(waypoints), "Taken");
    const std::string before = quorl::test::ReadFileBytes(taken);
    waypoints.name = "Old";
    for (int i = 0; i < 40; ++i)
        waypoints.Add(At("P" + std::to_string(i), 50, -1));
    auto db = MakeDatabase(waypoints);
    script.names = {"Taken"};
    sink.Script({Y});
    // A file size limit below the new file's size makes its write fail part way.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_as = SaveDatabaseAs(*db, MakeHooks());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved_as);
    EXPECT_EQ(waypoints.name, "Old");
    ASSERT_EQ(sink.boxes.size(), 2u);  // the question, then the failure
    EXPECT_EQ(sink.boxes[1].style & 0xFF, 0x10u);
    EXPECT_EQ(quorl::test::ReadFileBytes(taken), before);
    EXPECT_EQ(Files(), Names{"Taken"});
}

TEST_F(DatabaseCommandsTest, ExportAndImportGoThroughTheTextFile)
{
    MakeWaypointFile("Passage", 1);
    waypoints.name = "Bay";
    waypoints.Add(At("A", 50, -1));
    waypoints.Add(At("B", 51, -2));
    auto db = MakeDatabase(waypoints);
    quorl::test::TempDir elsewhere;
    chosenPath = elsewhere.folder() + "Passage.wpt";
    EXPECT_FALSE(ExportDatabase(*db, MakeHooks()));
    EXPECT_EQ(exportInitial, "Exported Bay");
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Database Export");
    EXPECT_EQ(sink.boxes[0].text, "Waypoints Database Export Success!\nYour database has been successfully exported.");

    // Passage exists in the folder: No, then the name Passage2 is entered.
    sink.boxes.clear();
    script.names = {"Passage2"};
    sink.Script({N});
    EXPECT_TRUE(ImportDatabase(*db, MakeHooks()));
    EXPECT_EQ(script.asked, Names{"Enter an alternative waypoint database name:WDB2"});
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].text, "A waypoint database with the name - \"Passage\" already exists.\nDo you want to "
                                  "replace the existing waypoint database?");
    EXPECT_EQ(sink.boxes[1].title, "Database Import");
    EXPECT_EQ(waypoints.name, "Passage2");
    EXPECT_EQ(Files(), (Names{"Passage", "Passage2"}));
    CWaypointList read;
    read.name = "Passage2";
    ASSERT_EQ(read.Read(), 1);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(2)->name, "B");

    // A failed read reports the read's result and names the new database.
    chosenPath = elsewhere.folder() + "missing.wpt";
    sink.boxes.clear();
    EXPECT_FALSE(ImportDatabase(*db, MakeHooks()));
    EXPECT_EQ(waypoints.name, "Passage2");  // still open, its two waypoints kept
    EXPECT_EQ(waypoints.GetCount(), 2);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].style & 0xFF, 0x10u);
    EXPECT_EQ(Files(), (Names{"Passage", "Passage2"}));
    // The export and the two imports ran under the wait cursor, which is off again.
    EXPECT_EQ(busyCalls, 3);
    EXPECT_EQ(busyDepth, 0);
}

// A route of two points.
CRoute TwoPointRoute(const std::string& name)
{
    CRoute route;
    route.name = name;
    route.AppendPoint(At(name + "a", 50.5, -1.5));
    route.AppendPoint(At(name + "b", 50.6, -1.4));
    return route;
}

// A database that cannot be read whole is not opened, whichever command reads it: the database
// open before stays open under its own name with its own routes, and the next save (an added
// route, the list window closing) writes that one, never a part of the damaged file over it.
TEST_F(DatabaseCommandsTest, AFailedReadKeepsTheOpenDatabaseAndLeavesTheFileAlone)
{
    CRouteList five;
    five.name = "Five";
    for (int i = 1; i <= 5; ++i)
        five.Add(TwoPointRoute("R" + std::to_string(i)));
    ASSERT_EQ(five.Write(), 1);
    const std::string whole = quorl::test::ReadFileBytes(five.GetDatabasePath());
    std::string twoHeader = whole;
    twoHeader[0] = '2';
    struct Case {
        const char* name;
        std::string bytes;
        int error;
    } cases[] = {{"Cut", whole.substr(0, whole.size() / 2), -18}, {"Two", twoHeader, -11}};
    quorl::test::TempDir elsewhere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = GetRoutesFolder() + c.name + ".RTE";
        ASSERT_TRUE(quorl::test::WriteFileBytes(file, c.bytes));
        CRouteList scratch;
        scratch.name = c.name;
        EXPECT_EQ(scratch.Read(), c.error);

        CRouteList routes;
        routes.name = "Home";
        routes.Add(TwoPointRoute("H1"));
        ASSERT_EQ(routes.Write(), 1);
        auto db = MakeDatabase(routes);
        const auto expectHomeOpen = [&] {
            EXPECT_EQ(routes.name, "Home");
            ASSERT_EQ(routes.GetCount(), 1);
            EXPECT_EQ(routes.GetAt(1)->name, "H1");
        };

        // Open: the error names the file, the active route is left alone.
        cleared = 0;
        sink.boxes.clear();
        script.picks = {Names{c.name}};
        EXPECT_FALSE(OpenDatabase(*db, MakeHooks()));
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].style & 0xFF, 0x10u);
        EXPECT_NE(sink.boxes[0].text.find(c.name), std::string::npos) << sink.boxes[0].text;
        EXPECT_NE(sink.boxes[0].text.find(std::to_string(c.error)), std::string::npos) << sink.boxes[0].text;
        EXPECT_EQ(cleared, 0);
        expectHomeOpen();
        routes.Add(TwoPointRoute("New"));
        EXPECT_EQ(routes.Write(), 1);
        EXPECT_EQ(quorl::test::ReadFileBytes(file), c.bytes);

        // Import over the damaged database from a file that cannot be read: the user agreed to
        // replace it, but nothing replaces it until a whole file was read.
        routes.RemoveLast(1);
        chosenPath = elsewhere.folder() + c.name + ".rte";
        sink.boxes.clear();
        sink.Script({Y});
        EXPECT_FALSE(ImportDatabase(*db, MakeHooks()));
        ASSERT_EQ(sink.boxes.size(), 2u);
        EXPECT_EQ(sink.boxes[1].style & 0xFF, 0x10u);
        EXPECT_EQ(cleared, 0);
        expectHomeOpen();
        EXPECT_EQ(quorl::test::ReadFileBytes(file), c.bytes);

        // The tool bar's check with no database open: none is opened, nothing can be saved.
        routes.RemoveAll();
        routes.name.clear();
        sink.boxes.clear();
        sink.Script({Y});
        script.picks = {Names{c.name}};
        EXPECT_FALSE(EnsureDatabaseOpen(*db, MakeHooks()));
        EXPECT_EQ(routes.name, "");
        EXPECT_EQ(routes.GetCount(), 0);
        routes.Add(TwoPointRoute("New"));
        EXPECT_EQ(routes.Write(), 0);
        EXPECT_EQ(quorl::test::ReadFileBytes(file), c.bytes);
    }
}

// A route text file whose count line is 0 or garbled is an error: Import neither replaces the
// database it was asked to replace nor says it succeeded.
TEST_F(DatabaseCommandsTest, ImportOfARouteFileWithoutAPositiveCountReplacesNothing)
{
    CRouteList passage;
    passage.name = "Passage";
    passage.Add(TwoPointRoute("P1"));
    passage.Add(TwoPointRoute("P2"));
    ASSERT_EQ(passage.Write(), 1);
    const std::string databaseBytes = quorl::test::ReadFileBytes(passage.GetDatabasePath());
    quorl::test::TempDir elsewhere;
    ASSERT_EQ(passage.Write((elsewhere.folder() + "whole.rte").c_str()), 1);
    const std::string text = quorl::test::ReadFileBytes(elsewhere.folder() + "whole.rte");
    const std::size_t countAt = text.find("\r\n2\r\n");
    ASSERT_NE(countAt, std::string::npos);
    // The routes follow the damaged count: read by it, the file would hold none, which an
    // import refuses too, but as a file without routes rather than as the damaged file it is.
    const std::string routeLines = text.substr(countAt + 5);
    for (const char* count : {"0", "x", "-2"}) {
        SCOPED_TRACE(count);
        chosenPath = elsewhere.folder() + "Passage.rte";
        ASSERT_TRUE(quorl::test::WriteFileBytes(chosenPath, text.substr(0, countAt) + "\r\n" + count + "\r\n" + routeLines));
        CRouteList routes;
        routes.name = "Home";
        routes.Add(TwoPointRoute("H1"));
        auto db = MakeDatabase(routes);
        sink.boxes.clear();
        sink.Script({Y});  // replace the existing Passage
        EXPECT_FALSE(ImportDatabase(*db, MakeHooks()));
        ASSERT_EQ(sink.boxes.size(), 2u);
        EXPECT_EQ(sink.boxes[1].style & 0xFF, 0x10u);
        EXPECT_EQ(sink.boxes[1].text.find("Success"), std::string::npos);
        EXPECT_NE(sink.boxes[1].text.find("damaged"), std::string::npos) << sink.boxes[1].text;
        EXPECT_EQ(sink.boxes[1].text.find("holds no routes"), std::string::npos) << sink.boxes[1].text;
        EXPECT_EQ(routes.name, "Home");
        EXPECT_EQ(routes.GetCount(), 1);
        EXPECT_EQ(quorl::test::ReadFileBytes(passage.GetDatabasePath()), databaseBytes);
    }
}

// An import file that holds no boundaries is not a database that may replace another: it would
// be written as an empty database, which deletes the file.
TEST_F(DatabaseCommandsTest, ImportOfAFileWithoutObjectsReplacesNothing)
{
    CBoundaryList areas;
    areas.name = "Areas";
    CBoundary zone;
    zone.name = "Zone";
    BoundaryMarkDef mark;
    zone.AddMark(mark);
    zone.AddMark(mark);
    areas.Add(zone);
    ASSERT_EQ(areas.Write(), 1);
    const std::string databaseBytes = quorl::test::ReadFileBytes(areas.GetDatabasePath());
    quorl::test::TempDir elsewhere;
    ASSERT_EQ(areas.Write((elsewhere.folder() + "whole.bdy").c_str()), 1);
    const std::string text = quorl::test::ReadFileBytes(elsewhere.folder() + "whole.bdy");
    // The banner and the version line, no boundary.
    const std::size_t second = text.find('\n', routes::ToFileLineEnds(routes::ExportBanner()).size());
    ASSERT_NE(second, std::string::npos);
    chosenPath = elsewhere.folder() + "Areas.bdy";
    ASSERT_TRUE(quorl::test::WriteFileBytes(chosenPath, text.substr(0, second + 1)));
    CBoundaryList boundaries;
    auto db = MakeDatabase(boundaries);
    sink.Script({Y});
    EXPECT_FALSE(ImportDatabase(*db, MakeHooks()));
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_NE(sink.boxes[1].text.find("holds no boundaries"), std::string::npos) << sink.boxes[1].text;
    EXPECT_EQ(quorl::test::ReadFileBytes(areas.GetDatabasePath()), databaseBytes);
    EXPECT_EQ(boundaries.name, "");
}

// The tool bar's check for an open database: open already, opened, named anew or stopped.
TEST_F(DatabaseCommandsTest, ToolBarMakesSureOfADatabase)
{
    auto db = MakeDatabase(waypoints);
    // No database files: the name of a new one is asked at once; nothing is written.
    script.names = {"Fresh"};
    EXPECT_TRUE(EnsureDatabaseOpen(*db, MakeHooks()));
    EXPECT_EQ(script.asked, Names{"New Waypoint Database:WDB1"});
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(waypoints.name, "Fresh");
    EXPECT_EQ(Files(), Names{});
    EXPECT_TRUE(EnsureDatabaseOpen(*db, MakeHooks()));  // open: nothing asked
    EXPECT_EQ(script.asked.size(), 1u);

    MakeWaypointFile("Stored", 3);
    struct Case {
        int answer;
        std::optional<Names> pick;
        bool goesOn;
        std::string name;
        int count;
    } cases[] = {
        {Y, Names{"Stored"}, true, "Stored", 3},
        {Y, std::nullopt, false, "", 0},
        {C, std::nullopt, false, "", 0},
    };
    for (const Case& c : cases) {
        waypoints.SetFileName("");
        waypoints.RemoveAll();
        sink.boxes.clear();
        sink.Script({c.answer});
        script.picks = {c.pick};
        EXPECT_EQ(EnsureDatabaseOpen(*db, MakeHooks()), c.goesOn);
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_NE(sink.boxes[0].text.find("No Waypoint database open"), std::string::npos) << sink.boxes[0].text;
        EXPECT_EQ(waypoints.name, c.name);
        EXPECT_EQ(waypoints.GetCount(), c.count);
    }
    // A database that cannot be read stops with the read's error.
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetWaypointsFolder() + "Broken.WPT", "xx"));
    waypoints.SetFileName("");
    sink.boxes.clear();
    sink.Script({Y});
    script.picks = {Names{"Broken"}};
    EXPECT_FALSE(EnsureDatabaseOpen(*db, MakeHooks()));
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[1].style & 0xFF, 0x10u);
}

// The tool bar's check answered No (make a new database) with the name of a database on disk
// asks as New does before that file is overwritten: No proposes a name again, Cancel gives up,
// and the database on disk keeps every object.
TEST_F(DatabaseCommandsTest, ToolBarNewNameOfAnExistingDatabaseAsksFirst)
{
    MakeWaypointFile("Passage", 5);
    auto db = MakeDatabase(waypoints);
    const std::string question =
        "A database with the name - \"Passage\" already exists.\nAre you sure you want to overwrite the existing database?";
    sink.Script({N, N});
    script.names = {"Passage", "Fresh"};
    EXPECT_TRUE(EnsureDatabaseOpen(*db, MakeHooks()));
    EXPECT_EQ(waypoints.name, "Fresh");
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[1].text, question);
    EXPECT_EQ(script.asked, (Names{"New Waypoint Database:WDB2", "New Waypoint Database:WDB2"}));

    waypoints.SetFileName("");
    sink.boxes.clear();
    sink.Script({N, C});
    script.names = {"Passage"};
    EXPECT_FALSE(EnsureDatabaseOpen(*db, MakeHooks()));
    EXPECT_EQ(waypoints.name, "");
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[1].text, question);
    CWaypointList read;
    read.name = "Passage";
    ASSERT_EQ(read.Read(), 1);
    EXPECT_EQ(read.GetCount(), 5);
}

// A route being drawn with the mouse is exported as far as it is placed: the point that
// follows the mouse is not written, and a route whose only point follows it is not at all.
TEST_F(DatabaseCommandsTest, RouteCsvExportLeavesOutThePointThatFollowsTheMouse)
{
    CRouteList routes;
    routes.name = "D";
    CRoute drawn;
    drawn.name = "A";
    for (int i = 0; i < 3; ++i) drawn.AppendPoint(At("A" + std::to_string(i + 1), 50.0 + i, -1.0));
    CRoute started;
    started.name = "B";
    started.AppendPoint(At("B1", 10.5, 20.25));
    routes.Add(drawn);
    routes.Add(started);
    routes.GetAt(1)->SetFloatingEnd(CRoute::kLastPointFloats);
    routes.GetAt(2)->SetFloatingEnd(CRoute::kLastPointFloats);
    quorl::test::TempDir out;
    std::vector<std::string> written;
    EXPECT_TRUE(ExportRoutesToCsv(routes, out.folder(), &written));
    EXPECT_EQ(written, (Names{out.folder() + "D_A.CSV"}));
    const std::string text = quorl::test::ReadFileBytes(out.folder() + "D_A.CSV");
    EXPECT_NE(text.find("A2,"), std::string::npos) << text;
    EXPECT_EQ(text.find("A3,"), std::string::npos) << text;
}

// The route CSV export: one file per route named "<database>_<route>.CSV" inside the output
// folder whatever the route's name, minutes that never read 60, and lines that GPSBabel's
// universal CSV reader turns back into the route's positions.
TEST_F(DatabaseCommandsTest, RouteCsvExportReadBackByGpsBabelEqualsTheRoute)
{
    CRouteList routes;
    routes.name = "D";
    const double a[][2] = {{50.7636, -1.2972}, {0.0, 0.0}, {-33.8568, 151.2153}, {49.99999999, -4.999999999}};
    CRoute first;
    first.name = "A";
    for (int i = 0; i < 4; ++i)
        first.AppendPoint(At("A" + std::to_string(i + 1), a[i][0], a[i][1]));
    CRoute second;
    second.name = "../B";
    second.AppendPoint(At("B1", 10.5, 20.25));
    routes.Add(first);
    routes.Add(second);
    quorl::test::TempDir out;
    std::vector<std::string> written;
    EXPECT_TRUE(ExportRoutesToCsv(routes, out.folder(), &written));
    EXPECT_EQ(written, (Names{out.folder() + "D_A.CSV", out.folder() + "D_.._B.CSV"}));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Export to CSV");
    EXPECT_EQ(sink.boxes[0].text, "D_\xAB" "Route_Name\xBB.CSV\nWritten to\n" + out.folder());
    const std::string text = quorl::test::ReadFileBytes(out.folder() + "D_A.CSV");
    EXPECT_NE(text.find("A2,00,00.0000,N,000,00.0000,E\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("A4,50,00.0000,N,005,00.0000,W\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("60.0000"), std::string::npos) << text;

    if (std::system("command -v gpsbabel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gpsbabel is not installed";
    std::string csv = "name,lat,lon\n";
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        char name[32], ns, ew;
        int latD, lonD;
        double latM, lonM;
        ASSERT_EQ(std::sscanf(text.substr(start, end - start).c_str(), "%31[^,],%d,%lf,%c,%d,%lf,%c", name, &latD, &latM,
                              &ns, &lonD, &lonM, &ew),
                  7);
        csv += std::string(name) + "," + ns + std::to_string(latD) + " " + std::to_string(latM) + "," + ew +
               std::to_string(lonD) + " " + std::to_string(lonM) + "\n";
        start = end + 2;
    }
    ASSERT_TRUE(quorl::test::WriteFileBytes(out.path() / "in.csv", csv));
    const std::string back = quorl::test::RunCommand("gpsbabel -i unicsv -f " + out.folder() + "in.csv -o unicsv -F - 2>&1");
    // "No,Latitude,Longitude,Name" then one row per point.
    std::size_t at = back.find('\n');
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(at, std::string::npos) << back;
        int number = 0;
        double lat = 0, lon = 0;
        char name[32] = {};
        ASSERT_EQ(std::sscanf(back.c_str() + at + 1, "%d,%lf,%lf,%31[^\r\n]", &number, &lat, &lon, name), 4) << back;
        EXPECT_EQ(std::string(name), "\"A" + std::to_string(i + 1) + "\"");
        EXPECT_NEAR(lat, a[i][0], 1e-6) << i;
        EXPECT_NEAR(lon, a[i][1], 1e-6) << i;
        at = back.find('\n', at + 1);
    }
}

TEST_F(DatabaseCommandsTest, RouteCsvExportThatCannotWriteSaysExportFailed)
{
    CRouteList routes;
    routes.name = "D";
    CRoute route;
    route.name = "A";
    route.AppendPoint(At("A1", 50, -1));
    routes.Add(route);
    const std::string blocker = GetWaypointsFolder() + "blocker";
    ASSERT_TRUE(quorl::test::WriteFileBytes(blocker, "x"));
    EXPECT_FALSE(ExportRoutesToCsv(routes, blocker + "/"));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "Export Failed");
    CRouteList empty;
    sink.boxes.clear();
    EXPECT_FALSE(ExportRoutesToCsv(empty, GetWaypointsFolder()));
    EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
