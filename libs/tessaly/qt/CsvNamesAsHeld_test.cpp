// The library's CSV imports of files as spreadsheets save them (UTF-8, behind its byte-order
// mark or not) and as Windows programs save them (Windows-1252), through the commands a host
// calls: every name reads as the program holds it, as the program's own CSV import reads it.
#include <QAbstractItemModel>
#include <QTableView>
#include <gtest/gtest.h>

#include <string>

#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/qt/CsvImportByCommand.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

using namespace tessaly;

TEST(TessalyCsvNamesAsHeld, EveryNameReadsAsHeldWhateverTheFilesEncoding)
{
    struct Case {
        const char* what;
        CsvImportKind kind;
        std::string bytes;
    };
    // The same two names in both encodings: C3 85 here is C5 in Windows-1252, C3 B8 is F8, and the
    // dash E2 80 93 is 96. The dash matters because Latin-1 has only a control character at 96. A
    // hex escape runs on over following hex digits, so a letter from a to f must not come directly
    // after one.
    const std::string utf8 = "\xC3\x85lesund,62.47,6.15\nTroms\xC3\xB8 \xE2\x80\x93 Bod\xC3\xB8,69.65,18.96\n";
    const std::string cp1252 = "\xC5lesund,62.47,6.15\nTroms\xF8 \x96 Bod\xF8,69.65,18.96\n";
    const Case cases[] = {
        {"waypoints, UTF-8", CsvImportKind::Waypoints, utf8},
        {"waypoints, UTF-8 behind its byte-order mark", CsvImportKind::Waypoints, "\xEF\xBB\xBF" + utf8},
        {"waypoints, Windows-1252", CsvImportKind::Waypoints, cp1252},
        {"route, UTF-8 behind its byte-order mark", CsvImportKind::Route, "\xEF\xBB\xBF" + utf8},
        {"route, Windows-1252", CsvImportKind::Route, cp1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        notifex::RecordingSink boxes;
        const std::string path = drive.drive.folder() + "Fjords.csv";
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, c.bytes));
        CsvImportLists lists;
        // The boundary list gets no name, as no case here imports a boundary.
        lists.routes.m_databaseName = lists.waypoints.m_databaseName = "Coast";
        std::string firstCell;
        const bool imported = RunImport(c.kind, lists, path, [&](CImportFromCsvDlg& dialog) {
            ASSERT_EQ(dialog.List()->model()->rowCount(), 2);
            // Read before the columns get their roles, and kept outside the dialog. A byte-order
            // mark left in the text would show here as three extra bytes before the name.
            firstCell = dialog.Table().Cell(0, 0);
            dialog.OnColumnCommand(0, dialog.Table().RoleIndex("Waypoint") + 1);
            dialog.OnColumnCommand(1, dialog.Table().RoleIndex("Lat Deg") + 1);
            dialog.OnColumnCommand(2, dialog.Table().RoleIndex("Lon Deg") + 1);
            dialog.OnImport();
        });
        EXPECT_TRUE(imported);
        EXPECT_EQ(firstCell, "\xC5lesund");
        // Waypoints arrive as one list entry per row, while a route import makes a single route
        // with the rows as its points.
        if (c.kind == CsvImportKind::Waypoints) {
            ASSERT_EQ(lists.waypoints.GetSize(), 2);
            EXPECT_EQ(lists.waypoints.GetAt(0)->m_name, "\xC5lesund");
            EXPECT_EQ(lists.waypoints.GetAt(1)->m_name, "Troms\xF8 \x96 Bod\xF8");
        } else {
            // Both sizes are asserted before GetAt is used on them.
            ASSERT_EQ(lists.routes.GetSize(), 1);
            ASSERT_EQ(lists.routes.GetAt(0)->GetSize(), 2);
            EXPECT_EQ(lists.routes.GetAt(0)->GetAt(0).Name, "\xC5lesund");
            EXPECT_EQ(lists.routes.GetAt(0)->GetAt(1).Name, "Troms\xF8 \x96 Bod\xF8");
        }
    }
}
