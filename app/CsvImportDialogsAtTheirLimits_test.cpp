// The CSV import dialogs with a file just under its limit, through the menu command the user
// takes and the file chosen in the dialog's own file dialog: the table shows every row (the
// last row's cells as the file has them), the peak memory grows by no more than a small multiple
// of the file's bytes, and the import (or the overlay's OK) still makes the objects. The time
// from the file chosen to the table shown, and the longest the event loop was held, are printed
// as figures (they are not asserted).
#include "app/CsvFilesForTests.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "controls/TextCellsModel.h"
#include "foundation/CsvFileLimit.h"
#include "foundation/DataFolders.h"
#include "overlays/CsvLatLon.h"
#include "overlays/qt/CsvImportDialogs.h"
#include "overlays/qt/LoadCsvDlg.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFileDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Shown : CsvTableShown {
    bool chosen = false;
};

// Runs the menu command, presses `browse` in its dialog, chooses `path` in the file dialog,
// waits for the table to show and hands the dialog to `done` (which closes it).
Shown RunCommand(CMainFrame& frame, int command, const QString& browse, const std::string& path,
                 const std::function<QTableView*(QWidget*)>& tableOf, const std::function<void(QWidget*)>& done)
{
    Shown shown;
    QElapsedTimer sinceTick, sinceChosen;
    bool pressed = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (sinceTick.isValid())
            shown.longestHeldMs = std::max(shown.longestHeldMs, sinceTick.elapsed());
        sinceTick.start();
        QWidget* modal = QApplication::activeModalWidget();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* files = qobject_cast<QFileDialog*>(window);
            if (files && files->isVisible() && !shown.chosen) {
                shown.chosen = true;
                sinceChosen.start();
                shown.longestHeldMs = 0;
                quorl::test::ChooseFileIn(*files, platform::qt::FromFileName(path));
                return;
            }
        }
        QTableView* table = modal ? tableOf(modal) : nullptr;
        if (!table)
            return;
        if (!pressed) {
            pressed = true;
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text() == browse)
                    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            return;
        }
        const QAbstractItemModel* model = table->model();
        if (!shown.chosen || model->rowCount() == 0 || shown.shown)
            return;
        shown.shown = true;
        shown.grownKb = StatusKb("VmHWM") - shown.grownKb;
        shown.chosenToShownMs = sinceChosen.elapsed();
        shown.rows = model->rowCount();
        shown.columns = model->columnCount();
        ticker.stop();
        done(modal);
    });
    // What earlier cases freed goes back first, so the growth is this case's own.
    malloc_trim(0);
    shown.grownKb = StatusKb("VmRSS");
    EXPECT_TRUE(ResetPeakResident());
    ticker.start(10);
    EXPECT_TRUE(ChooseMenuCommand(frame, command)) << command;
    ticker.stop();
    return shown;
}

std::vector<std::string> RowOf(const QAbstractItemModel& model, int row, int columns)
{
    std::vector<std::string> cells;
    for (int c = 0; c < columns && c < model.columnCount(); ++c)
        cells.push_back(model.index(row, c).data().toString().toStdString());
    return cells;
}

struct CsvDialogCase {
    const char* name;
    int command;
    CsvContent content;
    // The peak growth allowed, in bytes read: the file's bytes, the table's cells and the
    // view's own eight bytes a row (short fields are six bytes a row). Two megabytes more are
    // allowed for what a case's table and view take besides (a file of one line has no bytes a
    // row to cover them) and for what the file dialog's and the event loop's own threads take
    // meanwhile, which grows with the machine's load: one long cell, whose text alone is twice
    // the file, came within 0.8 MB of a single megabyte's allowance with four test runs at once.
    double bound;
    // The marks of a CSV file at its limit are some three times its bytes as waypoint
    // records, past what a waypoint database holds: the table shows every row, the import
    // is refused whole and the list keeps what it held.
    bool databaseRefuses = false;
};

// The Routes, Waypoints and Boundaries menus' "Import From CSV" and the Overlays menu's CSV "Load
// and Display" (one limit, 32 MiB), each with marks (name, latitude, longitude), short fields,
// one long line of short fields and one mark with a comment of the rest of the file. The cases
// are split over three tests so that none runs for minutes on a small machine.
class CsvImportDialogsAtTheirLimits : public FrameTestFixture {
protected:
    void ShowEveryRowWithinItsBoundAndStillImport(std::initializer_list<CsvDialogCase> cases);
};

void CsvImportDialogsAtTheirLimits::ShowEveryRowWithinItsBoundAndStillImport(std::initializer_list<CsvDialogCase> cases)
{
    using Case = CsvDialogCase;
    CMainFrame frame(nullptr, &profile);
    frame.GetRouteList()->SetFileName("Coast");
    frame.GetWaypointList()->SetFileName("Coast");
    frame.GetBoundaryList()->SetFileName("Coast");
    // The databases in this drive's folders, as a start places them (not in a folder an earlier
    // test's start named, gone with its drive): an import whose database cannot be written
    // imports nothing.
    for (const std::string& folder : {GetRoutesFolder(), GetWaypointsFolder(), GetBoundariesFolder()})
        ASSERT_TRUE(std::filesystem::create_directories(folder) || std::filesystem::is_directory(folder)) << folder;
    SetRouteDatabaseFolder(GetRoutesFolder());
    SetWaypointDatabaseFolder(GetWaypointsFolder());
    SetBoundaryFolder(GetBoundariesFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool overlay = c.command == menurules::kCsvOverlayLoad;
        const std::uint64_t limit = overlay ? CCsvLatLon::kMostFileBytes : kMostCsvFileBytes;
        const CsvFileJustUnder file = MakeCsvJustUnder(limit, c.content);
        const std::string& bytes = file.bytes;
        const std::vector<std::string>& lastLine = file.lastLine;
        // The same command with the file's first line alone gives what the dialog itself takes.
        const std::string path = settings.drive.folder() + "Marks.csv";
        // Twice: the first also takes what the first use of a dialog keeps (fonts, icons).
        long dialogKb = 0;
        for (const bool whole : {false, false, true}) {
            ASSERT_TRUE(quorl::test::WriteFileBytes(path, whole ? bytes : FirstLineOf(bytes)));
            const auto fileBytes = static_cast<long>(FileState::Of(path).size);
            int imported = -1;
            bool refused = false;
            const int waypointsBefore = frame.GetWaypointList()->GetCount();
            std::vector<std::string> lastShown;
            // The long cell as its table shows it, and the width its column was given.
            QString longShown, longWhole;
            int longWidth = -1, longShownWidth = -1;
            const auto longCellOf = [&](const QTableView& table, int row) {
                const QModelIndex cell = table.model()->index(row, 3);
                longShown = cell.data().toString();
                longWhole = cell.data(CTextCellsModel::kWholeTextRole).toString();
                longWidth = table.columnWidth(3);
                longShownWidth = QFontMetrics(table.font()).horizontalAdvance(longShown);
            };
            const Shown shown = RunCommand(
                frame, c.command, overlay ? QStringLiteral("Load") : QStringLiteral("Select File"), path,
                [](QWidget* modal) -> QTableView* {
                    if (auto* dialog = dynamic_cast<CImportFromCSVFileDlg*>(modal))
                        return dialog->Table();
                    if (auto* dialog = dynamic_cast<CLoadCSVDlg*>(modal))
                        return dialog->Preview();
                    return nullptr;
                },
                [&](QWidget* modal) {
                    if (auto* dialog = dynamic_cast<CImportFromCSVFileDlg*>(modal)) {
                        const QAbstractItemModel& model = *dialog->Table()->model();
                        lastShown = RowOf(model, model.rowCount() - 1, static_cast<int>(lastLine.size()));
                        if (c.content == CsvContent::kOneLongCell)
                            longCellOf(*dialog->Table(), model.rowCount() - 1);
                        // The columns given their kinds from the header menu, then Import.
                        const char* kinds[] = {"Waypoint", "Lat DMS", "Lon DMS"};
                        const bool marks = c.content == CsvContent::kMarks || c.content == CsvContent::kOneLongCell;
                        for (int column = 0; column < 3 && marks; ++column)
                            dialog->HeaderMenuCommand(column, FindCsvColumnKind(dialog->Grid().Target(), kinds[column]) + 1);
                        const auto report = dialog->Import();
                        imported = report.imported;
                        refused = report.refused;
                        dialog->reject();
                    } else if (auto* dialog = dynamic_cast<CLoadCSVDlg*>(modal)) {
                        // The file's last line shows first.
                        lastShown = RowOf(*dialog->Preview()->model(), 0, static_cast<int>(lastLine.size()));
                        if (c.content == CsvContent::kOneLongCell)
                            longCellOf(*dialog->Preview(), 0);
                        dialog->LatitudeCombo()->setCurrentIndex(2);
                        dialog->LongitudeCombo()->setCurrentIndex(3);
                        dialog->LabelCombo()->setCurrentIndex(1);
                        dialog->OnOk();
                        imported = static_cast<int>(GetCsvLatLon().size());
                    }
                });
            ASSERT_TRUE(shown.shown) << "the table never showed";
            if (!whole) {
                dialogKb = shown.grownKb;
                continue;
            }
            const long grownKb = shown.grownKb - dialogKb;
            PrintCsvTableFigures(c.name, fileBytes, shown, grownKb, dialogKb);
            EXPECT_LE(grownKb * 1024.0, c.bound * fileBytes + 2.0 * 1024.0 * 1024.0);
            EXPECT_EQ(shown.rows, file.lines);
            EXPECT_EQ(lastShown, lastLine);
            // Marks are waypoints, route points, boundary marks or overlay positions; a line of
            // "1"s and short fields have no position but import without fault.
            if (c.content == CsvContent::kOneLongCell) {
                // The cell shows its first bytes and an ellipsis, its column is as wide as that
                // (not as its megabytes), and the whole text stays the cell's.
                EXPECT_EQ(longShown.size(), static_cast<qsizetype>(CTextCellsModel::kShownCellBytes + 1));
                EXPECT_TRUE(longShown.endsWith(QChar(0x2026)));
                EXPECT_EQ(longWhole.size(), static_cast<qsizetype>(bytes.size() - bytes.find('x')));
                EXPECT_GT(longWidth, 0);
                EXPECT_LE(longWidth, longShownWidth + 12);
            }
            if (c.databaseRefuses) {
                EXPECT_TRUE(refused);
                EXPECT_EQ(imported, 0);
                EXPECT_EQ(frame.GetWaypointList()->GetCount(), waypointsBefore);
            } else if (c.content == CsvContent::kMarks || c.content == CsvContent::kOneLongCell)
                EXPECT_GT(imported, 0);
            else
                EXPECT_GE(imported, 0);
        }
    }
    frame.GetRouteList()->RemoveAll();
    frame.GetWaypointList()->RemoveAll();
    frame.GetBoundaryList()->RemoveAll();
    frame.GetRouteList()->SetFileName("");
    frame.GetWaypointList()->SetFileName("");
    frame.GetBoundaryList()->SetFileName("");
}

TEST_F(CsvImportDialogsAtTheirLimits, MarksAndShortFieldsShowEveryRowWithinTheirBoundAndTheImportKeepsItsLimit)
{
    ShowEveryRowWithinItsBoundAndStillImport({
        {"waypoints, marks", 33051, CsvContent::kMarks, 3.0, true},
        {"routes, short fields", 33052, CsvContent::kShortFields, 5.0},
    });
}

TEST_F(CsvImportDialogsAtTheirLimits, OneLongLineAndOneLongCellShowWithinTheirBoundAndStillImport)
{
    ShowEveryRowWithinItsBoundAndStillImport({
        // The file once and its cells once: a line or a field is never copied on its way.
        {"boundaries, one long line", 33068, CsvContent::kOneLongLine, 2.0},
        {"waypoints, one long cell", 33051, CsvContent::kOneLongCell, 2.0},
    });
}

TEST_F(CsvImportDialogsAtTheirLimits, TheOverlaysPreviewShowsEveryRowWithinItsBoundAndStillLoads)
{
    ShowEveryRowWithinItsBoundAndStillImport({
        {"overlay, marks", menurules::kCsvOverlayLoad, CsvContent::kMarks, 3.0},
        // The line being gathered from the file's blocks, and the cells.
        {"overlay, one long cell", menurules::kCsvOverlayLoad, CsvContent::kOneLongCell, 2.0},
        {"overlay, short fields", menurules::kCsvOverlayLoad, CsvContent::kShortFields, 5.0},
    });
}

}  // namespace
