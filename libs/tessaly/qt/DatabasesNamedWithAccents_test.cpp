// Databases a load names after files whose titles hold letters beyond ASCII ("Tromsø.gpx",
// "Île de Ré.kml", a CSV import of "Tromsø.csv"), and one a user names by typing: every Open
// list shows each name as the file name reads, in the program's own list dialog; the name
// chosen there opens the database with its objects; the boxes and captions that name it read
// the same, and the next start opens it again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/DataFolders.h"
#include "libs/tessaly/BoundaryExports.h"
#include "libs/tessaly/BoundaryListDialog.h"
#include "libs/tessaly/ImportTestLoads.h"
#include "libs/tessaly/RouteExports.h"
#include "libs/tessaly/RouteListDialogModel.h"
#include "libs/tessaly/TakenNameAnswers.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/LoadDialogTestRuns.h"
#include "libs/tessaly/WaypointListDialog.h"
#include "libs/tessaly/qt/ExchangeLoadDlgs.h"
#include "outside/gridlane/ListSelectDlg.h"
#include "platform/qt/Text1252.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using namespace tessaly::test;
using platform::qt::FromWindows1252;

// The names as the file system holds them.
const std::string kTromso = "Troms\xC3\xB8";
const std::string kIleDeRe = "\xC3\x8Ele de R\xC3\xA9";

// Runs `open` (an Open command) with the program's own list dialog: what its rows show, and
// the row showing `wanted` chosen and OK pressed (none such: cancelled).
QStringList ChooseInTheListDialog(const std::function<bool()>& open, const QString& wanted, bool& opened)
{
    gridlane::Chooser* scripted = gridlane::InstallChooser(nullptr);
    QStringList shown;
    QTimer::singleShot(0, [&shown, wanted] {
        auto* dialog = dynamic_cast<CListSelectDlg*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no list dialog shown";
            return;
        }
        for (int row = 0; row < dialog->List()->count(); ++row)
            shown << dialog->List()->item(row)->text();
        const int row = static_cast<int>(shown.indexOf(wanted));
        if (row < 0) {
            dialog->reject();
            return;
        }
        dialog->List()->setCurrentRow(row);
        dialog->accept();
    });
    opened = open();
    gridlane::InstallChooser(scripted);
    return shown;
}

TEST(TessalyDatabasesNamedWithAccents, EveryListShowsTheNameAsTheFileNameReadsAndOpensItsDatabase)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        fs::create_directories(folder);
    const std::string sources = drive.drive.folder();
    const auto source = [&sources](const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(quorl::test::WriteFileBytes(sources + name, bytes));
        return sources + name;
    };
    user.files = {source(kTromso + ".gpx", Gpx(3, 1, 0.0)), source(kIleDeRe + ".kml", Kml(4, 0.0))};
    {
        Lists lists;
        CGPX reader;
        LoadAndOk<CLoadGpxDlg>([&] { LoadGpxData(&reader, &lists.waypoints, &lists.routes); });
    }
    {
        Lists lists;
        CKML reader;
        LoadAndOk<CLoadKMLDlg>([&] { LoadKMLData(&reader, &lists.waypoints, &lists.routes, &lists.boundaries); });
    }
    ASSERT_TRUE(ImportCsv(CsvImportKind::Boundary, source(kTromso + ".csv", Csv(3, 0.1)), ""));
    // A database named by typing, in the program's text (Windows-1252) as every field gives it.
    user.names = {std::string("\xCEle de R\xE9")};
    {
        CBoundaryList boundaries;
        ASSERT_TRUE(NewBoundaryDatabase(&boundaries));
        EXPECT_EQ(boundaries.m_databaseName, kIleDeRe);
        ASSERT_TRUE(boundaries.WriteDatabase() == SaveOutcome::kWritten);
    }
    EXPECT_TRUE(fs::exists(GetBoundariesFolder() + kIleDeRe + ".BDL"));

    struct Case {
        const char* family;
        std::string name;
        std::function<bool(Lists&)> open;
        std::function<int(const Lists&)> objects;
        std::function<std::string(const Lists&)> held;
        std::function<std::string(Lists&)> caption;  // the family's list dialog's, as text
    };
    const Case cases[] = {
        {"waypoints", kTromso, [](Lists& l) { return OpenWaypointDatabase(&l.waypoints); },
         [](const Lists& l) { return l.waypoints.GetSize(); }, [](const Lists& l) { return l.waypoints.m_databaseName; },
         [](Lists& l) { return WaypointListDialog(&l.waypoints, nullptr, {}).Caption(); }},
        {"routes", kTromso, [](Lists& l) { return OpenRoutesDatabase(&l.routes); },
         [](const Lists& l) { return l.routes.GetSize(); }, [](const Lists& l) { return l.routes.m_databaseName; },
         [](Lists& l) { return RouteListDialogModel(&l.routes).Title(); }},
        {"routes", kIleDeRe, [](Lists& l) { return OpenRoutesDatabase(&l.routes); },
         [](const Lists& l) { return l.routes.GetSize(); }, [](const Lists& l) { return l.routes.m_databaseName; },
         [](Lists& l) { return RouteListDialogModel(&l.routes).Title(); }},
        {"boundaries", kTromso, [](Lists& l) { return OpenBoundaryDatabase(&l.boundaries); },
         [](const Lists& l) { return l.boundaries.GetSize(); },
         [](const Lists& l) { return l.boundaries.m_databaseName; },
         [](Lists& l) { return BoundaryListDialog(&l.boundaries, false, {}).Caption(); }},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size()));
        SCOPED_TRACE(std::string(c.family) + " " + c.name);
        Lists host;
        OpenDatabase(host.waypoints, "");
        OpenDatabase(host.routes, "");
        OpenDatabase(host.boundaries, "");
        bool opened = false;
        const QStringList shown = ChooseInTheListDialog([&] { return c.open(host); }, name, opened);
        EXPECT_TRUE(shown.contains(name)) << shown.join(" | ").toStdString();
        EXPECT_TRUE(opened);
        EXPECT_EQ(c.held(host), c.name);
        EXPECT_GT(c.objects(host), 0);
        const QString caption = FromWindows1252(c.caption(host));
        EXPECT_TRUE(caption.contains(name)) << caption.toStdString();
        // Chosen again, it is open already, and the box says so by the same name.
        user.picks = {c.name};
        user.boxes.boxes.clear();
        EXPECT_FALSE(c.open(host));
        ASSERT_EQ(user.boxes.boxes.size(), 1u);
        EXPECT_EQ(FromWindows1252(user.boxes.boxes[0].text), name + " is already open");
        // The next start reads it again.
        const Lists next;
        EXPECT_EQ(c.held(next), c.name);
        EXPECT_EQ(c.objects(next), c.objects(host));
    }
    // Both boundary databases are offered, each by its name.
    {
        Lists host;
        bool opened = false;
        const QStringList shown = ChooseInTheListDialog([&] { return OpenBoundaryDatabase(&host.boundaries); }, {}, opened);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(kIleDeRe.c_str()))) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(kTromso.c_str()))) << shown.join(" | ").toStdString();
    }

    // The same file loaded again asks about the database by the name its file reads.
    user.files = {sources + kTromso + ".gpx"};
    TakenNameAnswers answers(notifex::kCancel);
    {
        Lists lists;
        CGPX reader;
        LoadAndOk<CLoadGpxDlg>([&] { LoadGpxData(&reader, &lists.waypoints, &lists.routes); });
    }
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(FromWindows1252(answers.asked[0]),
              "A waypoint database with the name - \"" + QString::fromUtf8(kTromso.c_str()) +
                  "\" already exists.\nDo you want to replace the existing waypoint database?");
}

}  // namespace
}  // namespace tessaly
