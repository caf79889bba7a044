// The library's CSV imports (routes, waypoints, boundaries) with a file just under their limit,
// through the commands a host calls and the file chosen in the dialog's own file dialog: the
// table shows every row (the last row's cells as the file has them), the peak memory grows by no
// more than a small multiple of the file's bytes, and a route still imports. The time from the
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
#include <functional>
#include <string>
#include <vector>

#include "app/FileStateForTests.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"
#include "routes/DatabaseLimits.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

using namespace tessaly;

namespace {

std::string Lines(std::uint64_t limit, const std::function<std::string(int)>& line)
{
    std::string bytes;
    const auto want = static_cast<std::size_t>(limit - 1);
    bytes.reserve(want);
    for (int i = 0;; ++i) {
        const std::string next = line(i);
        if (bytes.size() + next.size() > want)
            return bytes;
        bytes += next;
    }
}

std::string Mark(int i)
{
    char text[64];
    std::snprintf(text, sizeof text, "WP%06d,%.6f,%.6f\n", i, 50.0 + (i % 100000) * 1e-5, -1.0 - (i % 100000) * 1e-5);
    return text;
}

// The first line of a file, or its first bytes when it has no line end.
std::string FirstLine(const std::string& bytes)
{
    const std::size_t end = bytes.find('\n');
    return end == std::string::npos ? bytes.substr(0, 8) : bytes.substr(0, end + 1);
}

struct Shown {
    bool shown = false;
    long grownKb = 0;
    qint64 chosenToShownMs = 0;
    qint64 longestHeldMs = 0;
    int rows = 0;
    int columns = 0;
    std::vector<std::string> lastRow;
};

}  // namespace

// Marks (name, latitude, longitude), short fields and one long line, each just under 8 MiB.
TEST(TessalyCsvImportAtItsLimit, ShowsEveryRowWithinItsBoundAndStillImports)
{
    enum Content { kMarks, kShort, kLongLine };
    struct Case {
        const char* name;
        CsvImportKind kind;
        Content content;
        // The peak growth allowed, in bytes read: the file's bytes, the table's cells and the
        // view's own eight bytes a row (short fields are six bytes a row).
        double bound;
    };
    const Case cases[] = {
        {"route, marks", CsvImportKind::Route, kMarks, 3.0},
        {"waypoints, short fields", CsvImportKind::Waypoints, kShort, 5.0},
        {"boundary, one long line", CsvImportKind::Boundary, kLongLine, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TessalyTestDrive drive;
        notifex::RecordingSink boxes;
        const std::uint64_t limit = routes::kMostCsvImportBytes;
        const std::string path = drive.drive.folder() + "Passage.csv";
        int lines = 1;
        std::vector<std::string> lastLine;
        std::string whole;
        {
            std::string bytes;
            if (c.content == kMarks) {
                bytes = Lines(limit, &Mark);
                lines = static_cast<int>(bytes.size() / 29);
                char name[16];
                std::snprintf(name, sizeof name, "WP%06d", lines - 1);
                lastLine = {name};
            } else if (c.content == kShort) {
                bytes = Lines(limit, [](int i) { return std::to_string(1 + i % 9) + ",2,3\n"; });
                lines = static_cast<int>(bytes.size() / 6);
                lastLine = {std::to_string(1 + (lines - 1) % 9), "2", "3"};
            } else {
                while (bytes.size() + 2 < limit - 1)
                    bytes += "1,";
                lastLine = {"1", "1"};
            }
            whole = bytes;
        }
        // The same command with the file's first line alone gives what the dialog itself takes.
        // Twice: the first also takes what the first use of a dialog keeps (fonts, icons).
        long dialogKb = 0;
        for (const bool all : {false, false, true}) {
            ASSERT_TRUE(quorl::test::WriteFileBytes(path, all ? whole : FirstLine(whole)));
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
                    for (QPushButton* button : dialog->findChildren<QPushButton*>())
                        if (button->text() == QStringLiteral("Select File"))
                            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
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
            std::printf("[ figures  ] %s: %ld bytes, %d rows x %d columns shown, peak grew %ld kB for the table (%.2f x "
                        "the file; the dialog itself %ld kB), shown %lld ms after the file was chosen, event loop held at "
                        "most %lld ms\n",
                        c.name, fileBytes, shown.rows, shown.columns, grownKb, grownKb * 1024.0 / fileBytes, dialogKb,
                        static_cast<long long>(shown.chosenToShownMs), static_cast<long long>(shown.longestHeldMs));
            EXPECT_LE(grownKb * 1024.0, c.bound * fileBytes);
            EXPECT_EQ(shown.rows, lines);
            EXPECT_EQ(shown.lastRow, lastLine);
            if (c.kind == CsvImportKind::Route) {
                ASSERT_EQ(routes.GetSize(), 1);
                EXPECT_EQ(routes.GetAt(0)->m_name, "Passage");
                EXPECT_GT(routes.GetAt(0)->GetSize(), 1000);
            }
        }
    }
}
