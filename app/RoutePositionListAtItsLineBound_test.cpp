// A route position list of as many points as its reader takes lines, loaded as the user loads
// it: the frame's "RPL" command, the dialog's "Load" button and the file chosen in its file
// dialog. Reading the list keeps its bytes, a view of each line and a point record for each of
// its points whatever the dialog shows; the dialog with its table of four rows a turn point
// adds less than twice the file's bytes and eight bytes a row to what the reading and the
// dialog by itself take, and shows the list to its last row.
#include "app/DemoFrameTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/ModalWindowForTests.h"
#include "app/OverlayRules.h"
#include "platform/qt/Text1252.h"
#include "routes/DatabaseLimits.h"
#include "routes/RoutePositionList.h"
#include "routes/qt/RPLDlg.h"
#include "tests/support/FileDialogAnswer.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class RoutePositionListAtItsLineBound : public FrameTestFixture {};

QPushButton* ButtonOf(const CRPLDlg& dialog, const char* caption)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QLatin1String(caption))
            return button;
    return nullptr;
}

}  // namespace

TEST_F(RoutePositionListAtItsLineBound, ItsTableAddsLessThanTwiceTheFileToWhatReadingItTakes)
{
    // One point a line with its radius, each a metre on from the last and off the line of
    // the two before it, so that every intermediate point is a turn point of the table.
    const std::uint64_t points = routes::kMostRoutePositionListLines;
    const std::string path = settings.drive.folder() + "Cable.csv";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (std::uint64_t i = 0; i < points; ++i)
            out << 100000 + i << ',' << 100000 + (i % 2) * 10 << ",0\n";
        ASSERT_TRUE(out.good()) << path;
    }
    const std::uint64_t bytes = std::filesystem::file_size(path);
    // A list of three points, for what the dialog takes by itself.
    const std::string small = settings.drive.folder() + "Short.csv";
    {
        std::ofstream out(small, std::ios::binary | std::ios::trunc);
        out << "100000,100000,0\n100001,100010,0\n100002,100000,0\n";
        ASSERT_TRUE(out.good()) << small;
    }
    CMainFrame frame(nullptr, &profile);
    // Blocks of 128 kB and more mapped apart and given back when freed, as in a fresh process:
    // otherwise the freeing of the first reading's points raises the bar, and the second
    // reading grows its blocks within the heap and keeps what it outgrew.
    ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, 128 * 1024), 1);
    // The list loaded as the user loads it: what the peak grew by, and what the dialog showed.
    struct Loaded {
        bool opened = false;
        bool chosen = false;
        long grownKb = 0;
        int lists = -1;
        int rows = -1;
        QString lastPoint;
        std::size_t pointsKept = 0;
    };
    const auto load = [&](const std::string& file) {
        Loaded loaded;
        malloc_trim(0);
        const long resident = StatusKb("VmRSS");
        EXPECT_TRUE(ResetPeakResident());
        loaded.opened = modal_test::WhileOpen<CRPLDlg>(
            [&] { return ChooseMenuCommand(frame, menurules::kRoutePositionLists); },
            [&](CRPLDlg& dialog) {
                QPushButton* load = ButtonOf(dialog, "Load");
                QPushButton* remove = ButtonOf(dialog, "Remove");
                ASSERT_NE(load, nullptr);
                ASSERT_NE(remove, nullptr);
                const quorl::test::FileChooser answer(platform::qt::FromFileName(file));
                load->click();
                loaded.chosen = answer.Chose();
                QApplication::processEvents();
                loaded.lists = dialog.ListCombo()->count();
                const QAbstractItemModel* table = dialog.Table()->model();
                loaded.rows = table->rowCount();
                if (loaded.rows > 0)
                    loaded.lastPoint = table->index(loaded.rows - 1, 0).data().toString();
                if (const CRPL* list = dialog.Model().SelectedList())
                    loaded.pointsKept = list->size();
                // The list taken off again, so that the next load is the only list.
                remove->click();
                dialog.accept();
            });
        loaded.grownKb = StatusKb("VmHWM") - resident;
        return loaded;
    };
    // What the dialog takes by itself, with the short list, after a first use of it: the first
    // use of a dialog also keeps what any first dialog keeps (fonts, icons, its style), which
    // would otherwise be counted against the table or not as the tests before it in this
    // process had opened dialogs or not.
    long dialogKb = 0;
    for (int round = 0; round < 2; ++round) {
        const Loaded itself = load(small);
        ASSERT_TRUE(itself.opened);
        ASSERT_TRUE(itself.chosen);
        ASSERT_EQ(itself.pointsKept, 3u);
        dialogKb = itself.grownKb;
    }
    // What reading the list takes by itself: its bytes, a view of each line and the points.
    long readKb = 0;
    {
        malloc_trim(0);
        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        CRPL alone;
        ASSERT_TRUE(alone.Read(path));
        readKb = StatusKb("VmHWM") - resident;
    }
    const Loaded whole = load(path);
    ASSERT_TRUE(whole.opened);
    const long grownKb = whole.grownKb - dialogKb;
    const double pointBytes = static_cast<double>(whole.pointsKept * sizeof(RPLDef));
    std::printf("[ figures  ] %llu points in %llu bytes: peak grew by %ld kB (%.2f x the file) loaded in the dialog "
                "beyond the %ld kB of the dialog itself, by %ld kB (%.2f x) read alone, the points %.0f kB of it\n",
                static_cast<unsigned long long>(points), static_cast<unsigned long long>(bytes), grownKb,
                grownKb * 1024.0 / static_cast<double>(bytes), dialogKb, readKb,
                readKb * 1024.0 / static_cast<double>(bytes), pointBytes / 1024);
    ASSERT_TRUE(whole.opened);
    EXPECT_TRUE(whole.chosen);
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(whole.lists, 1);
    EXPECT_EQ(whole.pointsKept, points);
    // The start, four rows for each turn point and the end.
    EXPECT_EQ(whole.rows, static_cast<int>(2 + 4 * (points - 2)));
    EXPECT_EQ(whole.lastPoint, QStringLiteral("End"));
    // The dialog and its table add to what the reading takes less than twice the file's bytes
    // and eight bytes a row. What they add beyond the dialog itself moves with what earlier
    // tests left in the process and with the machine's load: 0 to 8 MB here with four of
    // these tests' processes at once, alone always under 1 MB. A table that kept its rows'
    // texts took about 2 KB a point.
    EXPECT_LT((grownKb - readKb) * 1024.0, 2.0 * static_cast<double>(bytes) + 8.0 * whole.rows);
    frame.StopEverything();
}
