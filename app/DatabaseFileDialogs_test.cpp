// The exchange-file dialogs' texts and the pieces of them that need no dialog: the filters as
// a file dialog takes them and the default extension of a typed name.

#include "app/DatabaseFileDialogs.h"

#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace dbfiles;

// Each row is looked up through KindOf, and its raw filter is put through NameFilters, so a
// misplaced bar or pattern in the table fails here just as a wrong title does.
TEST(DatabaseFileDialogs, TitlesFiltersAndExtensionsOfEveryDialog)
{
    struct Case {
        Dialog dialog;
        bool save;
        const char* title;
        // The parsed form, one entry per description and pattern pair; the attachment row thus
        // expects three entries and the exchange files one.
        std::vector<std::string> filters;
        const char* extension;
    } cases[] = {
        {Dialog::Attachment, false, "Select Attachment",
         {"Windows or OS / 2 Bitmap (*.bmp)", "Tagged Image Format (*.tif)", "Video File (*.avi)"}, "BMP"},
        {Dialog::RouteExport, true, "Select Route Database To Export", {"Route Database File (*.rte)"}, "RTE"},
        {Dialog::RouteImport, false, "Select Route Database To Import", {"Route Database File (*.rte)"}, "RTE"},
        {Dialog::WaypointExport, true, "Select Waypoint Database To Export", {"Waypoint Database File (*.wpt)"}, "WPT"},
        {Dialog::WaypointImport, false, "Select Waypoint Database To Import", {"Waypoint Database File (*.wpt)"}, "WPT"},
        {Dialog::BoundaryExport, true, "Select Boundary Database To Export", {"Boundary Database File (*.bdy)"}, "BDY"},
        {Dialog::BoundaryImport, false, "Select Boundary Database To Import", {"Boundary Database File (*.bdy)"}, "BDY"},
    };
    for (const Case& c : cases) {
        const FileDialogKind& kind = KindOf(c.dialog);
        EXPECT_EQ(kind.save, c.save) << c.title;
        EXPECT_STREQ(kind.title, c.title);
        EXPECT_EQ(NameFilters(kind.filter), c.filters) << c.title;
        EXPECT_STREQ(kind.defaultExtension, c.extension);
    }
    // Neither an empty filter nor one of bars alone may give an entry, not even a blank one.
    EXPECT_TRUE(NameFilters("").empty());
    EXPECT_TRUE(NameFilters("||").empty());
}

TEST(DatabaseFileDialogs, TypedNameWithoutExtensionGetsTheDefault)
{
    // Only a dot inside the last part of the path, and not at its start, counts as an extension:
    // the dot of "/data.x" and the leading one of ".hidden" do not, so both names get the default.
    // An empty name stays empty instead of becoming ".rte". The default is handed over as "RTE"
    // and appended in lower case.
    const std::pair<const char*, const char*> cases[] = {
        {"/data/Passage", "/data/Passage.rte"},
        {"/data/Passage.rte", "/data/Passage.rte"},
        {"/data/Passage.txt", "/data/Passage.txt"},
        {"/data.x/Passage", "/data.x/Passage.rte"},
        {"/data/.hidden", "/data/.hidden.rte"},
        {"", ""},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(WithDefaultExtension(typed, "RTE"), expected) << typed;
}

}  // namespace

namespace {

// The folder each file dialog opened in, each closed unanswered.
std::vector<std::string> FoldersOfDialogs(const std::function<void()>& open)
{
    std::vector<std::string> folders;
    QTimer closer;
    // A modal dialog blocks open() in its own event loop, where this timer still fires. Each tick
    // that finds a file dialog on top notes its folder and rejects it, which lets open() go on; a
    // tick that finds none does nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            folders.push_back(QDir(dialog->directory()).canonicalPath().toStdString());
            dialog->reject();
        }
    });
    closer.start(10);
    open();
    return folders;
}

// Resolves links in the same way as the recorded folders, so that two spellings of one folder
// compare equal.
std::string Canonical(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).canonicalPath().toStdString();
}

}  // namespace

TEST(DatabaseFileDialogs, DialogsOpenInTheFolderOfTheirKindOfFileNeverWhereTheProgramWasStarted)
{
    TestSettingsDrive drive;
    quorl::test::TempDir elsewhere;
    const QString started = QDir::currentPath();
    // With the current directory moved to an unrelated folder, a dialog that fell back on it would
    // report that folder and fail the comparisons below.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(elsewhere.path().string())));
    std::string path;
    const struct {
        dbfiles::Dialog dialog;
        std::string folder;
    } cases[] = {
        // Before the start-up names the database folders: the data folders of the kinds.
        {dbfiles::Dialog::RouteImport, GetRoutesFolder()},
        {dbfiles::Dialog::RouteExport, GetRoutesFolder()},
        {dbfiles::Dialog::WaypointImport, GetWaypointsFolder()},
        {dbfiles::Dialog::BoundaryExport, GetBoundariesFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dialog));
        // An empty folder would make the dialog start in the data folder, so the comparison would
        // no longer test the kind's own folder.
        ASSERT_FALSE(c.folder.empty());
        const auto folders = FoldersOfDialogs([&] {
            if (dbfiles::KindOf(c.dialog).save)
                dbfiles::SelectExportFile(c.dialog, path, "Passage", nullptr);
            else
                dbfiles::SelectImportFile(c.dialog, path, nullptr);
        });
        // Exactly one dialog per call; the check also has to stop the test before folders[0] is
        // read from an empty list.
        ASSERT_EQ(folders.size(), 1u);
        EXPECT_EQ(folders[0], Canonical(c.folder));
    }
    // An attachment belongs to no kind of database, so its dialog is expected in the general data
    // folder.
    const auto folders = FoldersOfDialogs([&] { dbfiles::SelectAttachmentFile(path); });
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0], Canonical(GetGlobalDataFolder()));
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow, while `elsewhere` still exists.
    QDir::setCurrent(started);
}
