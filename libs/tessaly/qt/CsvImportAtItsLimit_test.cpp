// The library's CSV imports (routes, waypoints, boundaries) with a file just under their limit,
// through the commands a host calls and the file chosen in the dialog's own file dialog: the
// table shows every row (the last row's cells as the file has them), the peak memory grows by no
// more than a small multiple of the file's bytes, and a route of more points than its point file
// may hold is refused by name, nothing imported. The time from the
// file chosen to the table shown, and the longest the event loop was held, are printed as
// figures (they are not asserted).
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CsvFilesForTests.h"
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
#include "routes/DatabaseLimits.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

using namespace tessaly;

namespace {

struct Shown : CsvTableShown {
    std::vector<std::string> lastRow;
};

}  // namespace

// Marks (name, latitude, longitude), short fields and one long line, each just under 8 MiB.
TEST(TessalyCsvImportAtItsLimit, ShowsEveryRowWithinItsBoundAndImportsOnlyWhatItCanStore)
{
    struct Case {
        const char* name;
        CsvImportKind kind;
        CsvContent content;
        // The peak growth allowed, in bytes read: the file's bytes, the table's cells and the
        // view's own eight bytes a row (short fields are six bytes a row).
        double bound;
    };
    const Case cases[] = {
        {"route, marks", CsvImportKind::Route, CsvContent::kMarks, 3.0},
        {"waypoints, short fields", CsvImportKind::Waypoints, CsvContent::kShortFields, 5.0},
        {"boundary, one long line", CsvImportKind::Boundary, CsvContent::kOneLongLine, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TessalyTestDrive drive;
        notifex::RecordingSink boxes;
        const RefusalsInBoxes refusalsInBoxes;
        const std::uint64_t limit = kMostCsvFileBytes;
        const std::string path = drive.drive.folder() + "Passage.csv";
        const CsvFileJustUnder file = MakeCsvJustUnder(limit, c.content);
        const std::string& whole = file.bytes;
        const std::vector<std::string>& lastLine = file.lastLine;
        // The same command with the file's first line alone gives what the dialog itself takes.
        // Twice: the first also takes what the first use of a dialog keeps (fonts, icons).
        long dialogKb = 0;
        for (const bool all : {false, false, true}) {
            ASSERT_TRUE(quorl::test::WriteFileBytes(path, all ? whole : FirstLineOf(whole)));
            const auto fileBytes = static_cast<long>(FileState::Of(path).size);
            CRouteList routes;
            CWaypointList waypoints;
            CBoundaryList boundaries;
            Shown shown;
            QElapsedTimer sinceTick, sinceChosen;
            bool pressed = false, chosen = false;
            QTimer ticker;
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                if (sinceTick.isValid())
                    shown.longestHeldMs = std::max(shown.longestHeldMs, sinceTick.elapsed());
                sinceTick.start();
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    auto* files = qobject_cast<QFileDialog*>(window);
                    if (files && files->isVisible() && !chosen) {
                        chosen = true;
                        sinceChosen.start();
                        shown.longestHeldMs = 0;
                        quorl::test::ChooseFileIn(*files, platform::qt::FromFileName(path));
                        return;
                    }
                }
                auto* dialog = dynamic_cast<CImportFromCsvDlg*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                if (!pressed) {
                    pressed = true;
                    PressSelectFile(*dialog);
                    return;
                }
                const QAbstractItemModel& model = *dialog->List()->model();
                if (!chosen || model.rowCount() == 0)
                    return;
                ticker.stop();
                shown.shown = true;
                shown.grownKb = StatusKb("VmHWM") - shown.grownKb;
                shown.chosenToShownMs = sinceChosen.elapsed();
                shown.rows = model.rowCount();
                shown.columns = model.columnCount();
                for (std::size_t k = 0; k < lastLine.size(); ++k)
                    shown.lastRow.push_back(model.index(model.rowCount() - 1, static_cast<int>(k)).data().toString().toStdString());
                if (c.kind == CsvImportKind::Route) {
                    // The columns given their roles from the header menu, then Import.
                    dialog->OnColumnCommand(0, dialog->Table().RoleIndex("Waypoint") + 1);
                    dialog->OnColumnCommand(1, dialog->Table().RoleIndex("Lat DMS") + 1);
                    dialog->OnColumnCommand(2, dialog->Table().RoleIndex("Lon DMS") + 1);
                    dialog->OnImport();
                }
                if (dialog->isVisible())
                    dialog->reject();
            });
            // What earlier cases freed goes back first, so the growth is this case's own.
            malloc_trim(0);
            shown.grownKb = StatusKb("VmRSS");
            ASSERT_TRUE(ResetPeakResident());
            ticker.start(10);
            switch (c.kind) {
            case CsvImportKind::Route: ImportRouteFromCSV(&routes); break;
            case CsvImportKind::Waypoints: ImportWaypoints(&waypoints); break;
            case CsvImportKind::Boundary: ImportBoundary(&boundaries); break;
            }
            ticker.stop();
            ASSERT_TRUE(shown.shown) << "the table never showed";
            if (!all) {
                dialogKb = shown.grownKb;
                continue;
            }
            const long grownKb = shown.grownKb - dialogKb;
            PrintCsvTableFigures(c.name, fileBytes, shown, grownKb, dialogKb);
            EXPECT_LE(grownKb * 1024.0, c.bound * fileBytes);
            EXPECT_EQ(shown.rows, file.lines);
            EXPECT_EQ(shown.lastRow, lastLine);
            if (c.kind == CsvImportKind::Route) {
                // 1.15 million marks make a point file past what a route's point file may hold:
                // its refusal is said by the file's name and nothing is imported, not a route
                // reported imported whose points the next start cannot read.
                EXPECT_EQ(routes.GetSize(), 0);
                int refused = 0, nothing = 0;
                for (const notifex::Box& box : boxes.boxes) {
                    refused += box.text.find("Passage.RTA\" would hold ") != std::string::npos ? 1 : 0;
                    nothing += box.text.find("Nothing was imported.") != std::string::npos ? 1 : 0;
                }
                EXPECT_EQ(refused, 1);
                EXPECT_EQ(nothing, 1);
            }
        }
    }
}
