// The library's CSV imports through the commands a host calls, the dialog's "Select File" and the
// file chosen in its file dialog: a file at the CSV limit made of the shortest lines a row is kept
// for is refused by name for its lines, within twice its bytes, and its table stays empty; and an
// import whose database is not written (a folder in its place, or a database list past its
// limit) says so once, in the error that keeps the dialog open, and imports nothing.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/FileStateForTests.h"
#include "foundation/CsvFileLimit.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/qt/CsvImportByCommand.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

using namespace tessaly;

namespace {

// Joins the texts of the recorded boxes, one to a line. The tests print it when the number of
// boxes is not one, so a failure shows what was said.
std::string Boxes(const notifex::RecordingSink& sink)
{
    std::string all;
    for (const notifex::Box& box : sink.boxes)
        all += box.text + "\n";
    return all;
}

}  // namespace

TEST(TessalyCsvImportOfTheShortestLines, AFileAtTheLimitOfOneByteLinesIsRefusedByNameWithinTwiceItsBytes)
{
    struct Case {
        const char* name;
        CsvImportKind kind;
        // Repeated to fill the file. It carries its own line end, so "1\n" takes two bytes a row
        // and "1\r\n" or "1,\n" three.
        const char* line;
    };
    const Case cases[] = {
        {"route, a field a line", CsvImportKind::Route, "1\n"},
        {"waypoints, a field a line", CsvImportKind::Waypoints, "1\r\n"},
        {"boundary, two fields a line", CsvImportKind::Boundary, "1,\n"},
    };
    const RefusalsInBoxes refusalsInBoxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TessalyTestDrive drive;
        notifex::RecordingSink boxes;
        const std::string path = drive.drive.folder() + "Passage.csv";
        {
            // The block holds whole lines only, so writing it again and again never breaks a line
            // between two blocks. It ends at or just past 1 MiB: 524288 lines of two bytes, or
            // 349526 lines of three (1048578 bytes).
            std::string block;
            while (block.size() < (std::size_t{1} << 20))
                block += c.line;
            // Binary mode keeps the line ends as given. The enclosing braces close the stream, and
            // so flush it, before the import reads the file.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (std::uint64_t written = 0; written < kMostCsvFileBytes;) {
                // The last write is cut to what remains, so the file is exactly kMostCsvFileBytes
                // long, even if that ends it in the middle of a line.
                const auto now = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), kMostCsvFileBytes - written));
                out.write(block.data(), static_cast<std::streamsize>(now));
                written += now;
            }
        }
        CsvImportLists lists;
        // Starts at -1, so that a callback that never ran cannot pass for an empty table.
        int rows = -1;
        // Freed heap pages go back to the system before the baseline is read. Otherwise the import
        // could reuse them and its growth would look smaller than it is.
        malloc_trim(0);
        const long resident = StatusKb("VmRSS");
        // VmHWM is a high-water mark: without the reset it would still hold the peak of an earlier
        // case.
        ASSERT_TRUE(ResetPeakResident());
        // The rows are counted inside the callback, while the dialog still exists; RunImport
        // closes it afterwards.
        RunImport(c.kind, lists, path, [&](CImportFromCsvDlg& dialog) { rows = dialog.List()->model()->rowCount(); });
        const long grownKb = StatusKb("VmHWM") - resident;
        std::printf("[ figures  ] %s: %llu bytes, peak grew by %ld kB (%.2f x the file)\n", c.name,
                    static_cast<unsigned long long>(kMostCsvFileBytes), grownKb,
                    grownKb * 1024.0 / static_cast<double>(kMostCsvFileBytes));
        // A negative growth is raised to 0 before the cast, since as an unsigned number it would
        // become huge. The figures are in kB, hence the 1024.
        EXPECT_LT(static_cast<std::uint64_t>(std::max(0L, grownKb)) * 1024, 2 * kMostCsvFileBytes);
        EXPECT_EQ(rows, 0);
        // An ASSERT, because the next check indexes the first box.
        ASSERT_EQ(boxes.boxes.size(), 1u) << Boxes(boxes);
        // rfind with position 0 matches only at the very start, so a result of 0 means that the
        // text begins with this sentence and the file's full path.
        EXPECT_EQ(boxes.boxes[0].text.rfind("The CSV import file \"" + path + "\" holds more lines than a CSV import file may hold (", 0), 0u)
            << boxes.boxes[0].text;
    }
}

TEST(TessalyCsvImportOfTheShortestLines, AnImportWhoseDatabaseIsNotWrittenSaysSoOnceAndImportsNothing)
{
    struct Case {
        const char* name;
        CsvImportKind kind;
        bool folder;  // a folder in the database's place; else a database list past its limit
        // How the message must begin, up to the quote that opens the path; the database's path and
        // the closing quote are added at the check.
        const char* said;
    };
    const Case cases[] = {
        {"route database, a folder", CsvImportKind::Route, true, "The route database \""},
        {"waypoint database, a folder", CsvImportKind::Waypoints, true, "The waypoint database \""},
        {"boundary database, a folder", CsvImportKind::Boundary, true, "The boundary database \""},
        {"route database past its limit", CsvImportKind::Route, false, "The database list \""},
    };
    const RefusalsInBoxes refusalsInBoxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TessalyTestDrive drive;
        notifex::RecordingSink boxes;
        const std::string path = drive.drive.folder() + "Passage.csv";
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, "A,50.5,-1.25\nB,50.6,-1.3\nC,50.7,-1.35\n"));
        CsvImportLists lists;
        lists.routes.m_databaseName = lists.waypoints.m_databaseName = lists.boundaries.m_databaseName = "Coast";
        // The path is asked of the list itself, so the obstacle stands exactly where that list
        // reports its database.
        const std::string database = c.kind == CsvImportKind::Route       ? lists.routes.GetDatabasePath()
                                     : c.kind == CsvImportKind::Waypoints ? lists.waypoints.GetDatabasePath()
                                                                          : lists.boundaries.GetDatabasePath();
        // The parents come first, as create_directory makes only the last level of a path. The
        // other branch makes a file of 2 << 30 = 2147483648 bytes, sparse so that it need not fill
        // the disk.
        std::filesystem::create_directories(std::filesystem::path(database).parent_path());
        if (c.folder)
            std::filesystem::create_directory(database);
        else
            MakeSparseFile(database, static_cast<off_t>(std::uint64_t{2} << 30));
        // Taken once the obstacle is in place, to be compared after the import.
        const FileState before = FileState::Of(database);
        bool stayedOpen = false;
        // Whether the dialog stayed open must be read in here, right after OnImport, because
        // RunImport rejects a dialog that is still open. A failed ASSERT leaves only this lambda;
        // stayedOpen then stays false and fails the test below as well.
        const bool imported = RunImport(c.kind, lists, path, [&](CImportFromCsvDlg& dialog) {
            ASSERT_EQ(dialog.List()->model()->rowCount(), 3);
            // A column command is the role's index plus one. The name column's role is "Mark" for
            // a boundary and "Waypoint" for the other kinds.
            dialog.OnColumnCommand(0, dialog.Table().RoleIndex(c.kind == CsvImportKind::Boundary ? "Mark" : "Waypoint") + 1);
            dialog.OnColumnCommand(1, dialog.Table().RoleIndex("Lat Deg") + 1);
            dialog.OnColumnCommand(2, dialog.Table().RoleIndex("Lon Deg") + 1);
            dialog.OnImport();
            stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        });
        EXPECT_FALSE(imported);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(lists.Count(c.kind), 0);
        ASSERT_EQ(boxes.boxes.size(), 1u) << Boxes(boxes);
        const std::string& said = boxes.boxes[0].text;
        EXPECT_EQ(said.rfind(c.said + database + "\"", 0), 0u) << said;
        EXPECT_TRUE(said.ends_with("Nothing was imported.")) << said;
        // The failed import must leave what stood at the database's path as it was.
        EXPECT_TRUE(FileState::Of(database) == before);
    }
}
