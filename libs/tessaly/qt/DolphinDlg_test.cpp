/*
 * Tests the PLN load dialog with files written to a test drive and with scripted file choices and
 * message box answers, which must be set before OnLoad or OnOK asks for them. Some tests call the
 * dialog's methods directly; others go through LoadPLNFile, where a timer set beforehand works the
 * modal dialog. The tests about clashing names compare the routes folder before and after a load,
 * then build a second Lists to see what the next start would open.
 */
#include "libs/tessaly/qt/DolphinDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "libs/tessaly/ImportTestLoads.h"
#include "libs/tessaly/PlnTestFiles.h"
#include "libs/tessaly/RouteExports.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "outside/notifex/Notifex.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

using tessaly::test::MakePln;
const std::vector<tessaly::test::PlnWaypoint>& kFive = tessaly::test::kFivePlnWaypoints;

// The list claims to have "Coast" open with route 0 active, so a test can tell whether OK replaced
// it. The file is "Solent Passage" but the title inside is "Solent passage": the capital shows
// which of the two a name came from. The title's 14 letters are padded with 40 blanks, which the
// dialog must not show.
struct Fixture {
    TessalyTestDrive drive;
    TessalyScripted user;
    tessaly::CRouteList list;
    std::string path;

    Fixture()
    {
        path = drive.drive.path().string() + "/Solent Passage.pln";
        EXPECT_TRUE(WriteFileBytes(path, MakePln("Solent passage" + std::string(40, ' '), 5, kFive)));
        list.m_databaseName = "Coast";
        list.m_activeRoute = 0;
    }
    // A destructor's body runs before the members are destroyed, so the list is emptied while the
    // drive and the scripted user still exist.
    ~Fixture() { list.RemoveAll(); }
};

// Load PLN File as a host runs it: the user loads the file the test chose, then OK.
bool LoadChosenPln(tessaly::CRouteList& routes)
{
    // Set before the call below because exec blocks: the zero timer fires once the dialog's own
    // event loop runs, and by then the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<tessaly::CDolphinDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->OnLoad();
        dialog->OnOK();
        // If OnOK left the dialog open, exec would never return; closing it here makes the test
        // fail instead of hang.
        if (dialog->isVisible())
            dialog->reject();
    });
    return tessaly::LoadPLNFile(&routes);
}

}  // namespace

TEST(TessalyDolphinDlg, LoadShowsTheFileAndOkMakesItTheDatabase)
{
    Fixture f;
    tessaly::CDolphinDlg dialog(&f.list);
    EXPECT_EQ(dialog.windowTitle(), "Load PLN File");
    EXPECT_EQ(dialog.TemplateId(), 434);
    ASSERT_EQ(dialog.List()->GetColumnCount(), 5);
    EXPECT_TRUE(dialog.TitleField()->text().isEmpty());

    // The first request is answered as cancelled, the second with the file; both are counted in
    // fileRequests.
    f.user.files = {std::nullopt, f.path};
    dialog.OnLoad();  // cancelled: nothing read
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
    dialog.OnLoad();
    ASSERT_EQ(f.user.fileRequests.size(), 2u);
    EXPECT_EQ(f.user.fileRequests[1].filter, "PLN Files (*.PLN)|*.PLN|All Files (*.*)|*.*||");
    EXPECT_EQ(f.user.fileRequests[1].defaultExtension, "*.PLN");

    EXPECT_EQ(dialog.TitleField()->text(), "Solent passage");
    EXPECT_EQ(dialog.DescriptionField()->text(), "Round the island");
    ASSERT_EQ(dialog.List()->GetItemCount(), 5);
    EXPECT_EQ(dialog.List()->GetItemText(0, 0), "1");
    EXPECT_EQ(dialog.List()->GetItemText(1, 1), "Needles");
    // The list holds the degree sign as the single byte B0, not as UTF-8.
    EXPECT_EQ(dialog.List()->GetItemText(0, 2), "50\xB0" " 30'.000N");
    EXPECT_EQ(dialog.List()->GetItemText(0, 3), "001\xB0" " 15'.000W");
    EXPECT_EQ(dialog.List()->GetItemText(0, 4), "Rhumb Line");
    // This waypoint's course type has no words to show, so its number appears.
    EXPECT_EQ(dialog.List()->GetItemText(1, 4), "2");

    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(f.user.boxes.boxes.empty());
    // The database takes the file's title with its capital P, while the route below takes the
    // title read from inside the file.
    EXPECT_EQ(f.list.m_databaseName, "Solent Passage");
    EXPECT_EQ(f.list.m_activeRoute, -1);
    ASSERT_EQ(f.list.GetSize(), 1);
    EXPECT_EQ(f.list.GetAt(0)->m_name, "Solent passage");
    EXPECT_EQ(f.list.GetAt(0)->GetSize(), 5);
    // The database file is a list of route file paths, one to a line, and the route's file is
    // named after the PLN file too.
    EXPECT_EQ(ReadFileBytes(f.list.GetDatabasePath()), GetRoutesFolder() + "Solent Passage.RTA\n");
}

TEST(TessalyDolphinDlg, OkBesideADatabaseOfTheSameNameMakesOneOfItsOwn)
{
    Fixture f;
    // Spelled in capitals to show that a name counts as taken whatever its case. Its bytes are
    // read back at the end to prove the file was not rewritten.
    ASSERT_TRUE(WriteFileBytes(GetRoutesFolder() + "SOLENT PASSAGE.RFL", "kept\n"));
    tessaly::CDolphinDlg dialog(&f.list);
    f.user.files = {f.path};
    f.user.boxes.Script({notifex::kNo});  // keep both
    dialog.OnLoad();
    dialog.OnOK();
    ASSERT_EQ(f.user.boxes.boxes.size(), 1u);
    // Asked about the database as it is spelled on disk.
    EXPECT_EQ(f.user.boxes.boxes[0].text, "A route database with the name - \"SOLENT PASSAGE\" already exists.\n"
                                          "Do you want to replace the existing route database?");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The database's name moves on to "(2)", but the route's file keeps the plain title, as no
    // "Solent Passage.RTA" was there.
    EXPECT_EQ(f.list.m_databaseName, "Solent Passage(2)");
    EXPECT_EQ(ReadFileBytes(GetRoutesFolder() + "SOLENT PASSAGE.RFL"), "kept\n");
    EXPECT_EQ(ReadFileBytes(f.list.GetDatabasePath()), GetRoutesFolder() + "Solent Passage.RTA\n");
}

// "Harbour" holds a route imported from "Trip.csv" (its file "Trip.RTA"), and "Trip" a route
// of its own: loading "Trip.pln" beside each, through the export a host calls, leaves every file
// of the folder byte for byte and makes the PLN's route a database of its own, which the next
// start opens. Beside a database of the file's name it asks first; keeping both is the answer.
TEST(TessalyDolphinDlg, LoadWritesOverNoOtherDatabasesFiles)
{
    struct Case {
        const char* what;
        const char* database;  // the other database, holding a route imported from "<route>.csv"
        const char* route;
        const char* made;  // the PLN's database
        bool asks;
    };
    // In the first case "Trip.RTA" is taken but "Trip.RFL" is not, so nothing is asked and the
    // database is "Trip". In the second "Trip.RFL" is taken, so the question comes and No leads to
    // "Trip(2)".
    const Case cases[] = {{"a route titled as the file in the open database", "Harbour", "Trip", "Trip", false},
                          {"a database titled as the file", "Trip", "Passage", "Trip(2)", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        TessalyScripted user;
        std::filesystem::create_directories(GetRoutesFolder());
        const std::string csv = drive.drive.folder() + c.route + ".csv";
        ASSERT_TRUE(WriteFileBytes(csv, tessaly::test::Csv(4, 0.3)));
        ASSERT_TRUE(tessaly::test::ImportCsv(tessaly::CsvImportKind::Route, csv, c.database));
        const std::string pln = drive.drive.folder() + "Trip.pln";
        ASSERT_TRUE(WriteFileBytes(pln, MakePln("Up Channel", 5, kFive)));
        const std::map<std::string, std::string> before = tessaly::test::FilesOfFolders({GetRoutesFolder()});
        // Without these two files the comparison below could pass with nothing at risk.
        ASSERT_TRUE(before.count(GetRoutesFolder() + c.database + ".RFL"));
        ASSERT_TRUE(before.count(GetRoutesFolder() + c.route + ".RTA"));

        tessaly::test::Lists host;
        // A new Lists opens the database last imported, so the load starts with the other database
        // open in the host.
        ASSERT_EQ(host.routes.m_databaseName, c.database);
        user.files = {pln};
        // Asked of the database of the file's name, the user keeps both.
        user.boxes.Script({notifex::kNo});
        EXPECT_TRUE(LoadChosenPln(host.routes));
        EXPECT_EQ(user.boxes.boxes.size(), c.asks ? 1u : 0u);

        const std::map<std::string, std::string> after = tessaly::test::FilesOfFolders({GetRoutesFolder()});
        // Walks the earlier files, so ones added by the load are allowed, but a missing or changed
        // one fails.
        for (const auto& [path, bytes] : before) {
            ASSERT_TRUE(after.count(path)) << path << " is gone";
            EXPECT_EQ(after.at(path), bytes) << path;
        }
        EXPECT_EQ(host.routes.m_databaseName, c.made);
        const tessaly::test::Lists next;
        EXPECT_EQ(next.routes.m_databaseName, c.made);
        ASSERT_EQ(next.routes.GetSize(), 1);
        EXPECT_EQ(next.routes.GetAt(0)->m_name, "Up Channel");
        EXPECT_EQ(next.routes.GetAt(0)->GetSize(), 5);
        // The new route must have a file of its own. In the first case "Trip.RTA" belongs to
        // "Harbour", and sharing it would put the PLN's route into that database as well.
        EXPECT_FALSE(before.count(next.routes.GetAt(0)->m_filePath)) << next.routes.GetAt(0)->m_filePath;
    }
}

// "Trip" holds a route "Passage" and "Harbour" a route "Quay"; "Trip.pln" loaded through the
// export a host calls asks about "Trip": yes replaces it whole (its old route's files go, as
// no other database names them), cancel loads nothing; "Harbour" stays byte for byte either way.
TEST(TessalyDolphinDlg, TheQuestionOfADatabaseOfTheFilesNameReplacesOrLoadsNothing)
{
    for (const int answer : {notifex::kYes, notifex::kCancel}) {
        SCOPED_TRACE(answer == notifex::kYes ? "replace" : "cancel");
        TessalyTestDrive drive;
        TessalyScripted user;
        std::filesystem::create_directories(GetRoutesFolder());
        for (const auto& [route, database] : {std::pair{"Passage", "Trip"}, std::pair{"Quay", "Harbour"}}) {
            const std::string csv = drive.drive.folder() + route + ".csv";
            ASSERT_TRUE(WriteFileBytes(csv, tessaly::test::Csv(4, 0.3)));
            ASSERT_TRUE(tessaly::test::ImportCsv(tessaly::CsvImportKind::Route, csv, database));
        }
        const std::string pln = drive.drive.folder() + "Trip.pln";
        ASSERT_TRUE(WriteFileBytes(pln, MakePln("Up Channel", 5, kFive)));
        const std::map<std::string, std::string> before = tessaly::test::FilesOfFolders({GetRoutesFolder()});
        ASSERT_TRUE(before.count(GetRoutesFolder() + "Passage.RTA"));

        tessaly::test::Lists host;
        user.files = {pln};
        user.boxes.Script({answer});
        // Cancel makes MakeRouteDatabase return false, OnOK then rejects, and the export returns
        // false.
        EXPECT_EQ(LoadChosenPln(host.routes), answer == notifex::kYes);
        ASSERT_EQ(user.boxes.boxes.size(), 1u);

        const std::map<std::string, std::string> after = tessaly::test::FilesOfFolders({GetRoutesFolder()});
        for (const auto& [path, bytes] : before) {
            // After yes, just the paths naming "Harbour" or "Quay" must be unchanged; after cancel
            // nothing is skipped.
            if (answer == notifex::kYes && path.find("Harbour") == std::string::npos &&
                path.find("Quay") == std::string::npos)
                continue;  // Trip's own files: replaced
            ASSERT_TRUE(after.count(path)) << path << " is gone";
            EXPECT_EQ(after.at(path), bytes) << path;
        }
        const tessaly::test::Lists next;
        if (answer == notifex::kYes) {
            EXPECT_FALSE(after.count(GetRoutesFolder() + "Passage.RTA")) << "left behind by the database replaced";
            EXPECT_EQ(host.routes.m_databaseName, "Trip");
            EXPECT_EQ(next.routes.m_databaseName, "Trip");
            ASSERT_EQ(next.routes.GetSize(), 1);
            EXPECT_EQ(next.routes.GetAt(0)->m_name, "Up Channel");
        } else {
            // Comparing the whole maps also catches files added by a cancelled load, which the
            // loop above would miss.
            EXPECT_EQ(after, before);
            EXPECT_EQ(host.routes.m_databaseName, next.routes.m_databaseName);
            // Cancel must not be taken for No, which would have kept both and made "Trip(2)".
            EXPECT_NE(next.routes.m_databaseName, "Trip(2)");
        }
    }
}

TEST(TessalyDolphinDlg, OkWithoutWaypointsOnlyCloses)
{
    Fixture f;
    tessaly::CDolphinDlg dialog(&f.list);
    // No file was loaded, so there are no waypoints and the list keeps the name and active route
    // the fixture gave it.
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.list.m_databaseName, "Coast");
    EXPECT_EQ(f.list.m_activeRoute, 0);
}

TEST(TessalyDolphinDlg, ExportRunsTheDialog)
{
    Fixture f;
    f.user.files = {f.path};
    bool seen = false;
    // Queues what the user does in the next dialog, so it must be called before LoadPLNFile. The
    // callback runs inside that call, while the captured flag is still alive.
    const auto drive = [&seen](bool ok) {
        QTimer::singleShot(0, [&seen, ok] {
            auto* dialog = dynamic_cast<tessaly::CDolphinDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            if (ok) {
                dialog->OnLoad();
                dialog->OnOK();
            } else {
                dialog->reject();
            }
        });
    };
    drive(false);
    // Rejected before any file is asked for, so the one scripted path is still there for the
    // second run.
    EXPECT_FALSE(tessaly::LoadPLNFile(&f.list));
    EXPECT_TRUE(seen);
    EXPECT_EQ(f.list.m_databaseName, "Coast");
    drive(true);
    EXPECT_TRUE(tessaly::LoadPLNFile(&f.list));
    EXPECT_EQ(f.list.m_databaseName, "Solent Passage");
    EXPECT_EQ(f.list.GetSize(), 1);
}
