// A route position list of as many points as its reader takes lines, loaded as the user loads
// it: the frame's "RPL" command, the dialog's "Load" button and the file chosen in its file
// dialog. Reading the list keeps its bytes, a view of each line and a point record for each of
// its points whatever the dialog shows; the dialog with its table of four rows a turn point
// adds less than twice the file's bytes to what the reading takes, and shows the list to its
// last row.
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
    CMainFrame frame(nullptr, &profile);
    // Blocks of 128 kB and more mapped apart and given back when freed, as in a fresh process:
    // otherwise the freeing of the first reading's points raises the bar, and the second
    // reading grows its blocks within the heap and keeps what it outgrew.
    ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, 128 * 1024), 1);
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
    int rows = -1;
    int lists = -1;
    QString lastPoint;
    std::size_t pointsKept = 0;
    bool chosen = false;
    malloc_trim(0);
    const long resident = StatusKb("VmRSS");
    ASSERT_TRUE(ResetPeakResident());
    const bool opened = modal_test::WhileOpen<CRPLDlg>(
        [&] { return ChooseMenuCommand(frame, menurules::kRoutePositionLists); },
        [&](CRPLDlg& dialog) {
            QPushButton* load = nullptr;
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == QLatin1String("Load"))
                    load = button;
            ASSERT_NE(load, nullptr);
            const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
            load->click();
            chosen = answer.Chose();
            QApplication::processEvents();
            lists = dialog.ListCombo()->count();
            const QAbstractItemModel* table = dialog.Table()->model();
            rows = table->rowCount();
            if (rows > 0)
                lastPoint = table->index(rows - 1, 0).data().toString();
            if (const CRPL* list = dialog.Model().SelectedList())
                pointsKept = list->size();
            dialog.accept();
        });
    const long grownKb = StatusKb("VmHWM") - resident;
    const double pointBytes = static_cast<double>(pointsKept * sizeof(RPLDef));
    std::printf("[ figures  ] %llu points in %llu bytes: peak grew by %ld kB (%.2f x the file) loaded in the dialog, "
                "by %ld kB (%.2f x) read alone, the points %.0f kB of it\n",
                static_cast<unsigned long long>(points), static_cast<unsigned long long>(bytes), grownKb,
                grownKb * 1024.0 / static_cast<double>(bytes), readKb, readKb * 1024.0 / static_cast<double>(bytes),
                pointBytes / 1024);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(pointsKept, points);
    // The start, four rows for each turn point and the end.
    EXPECT_EQ(rows, static_cast<int>(2 + 4 * (points - 2)));
    EXPECT_EQ(lastPoint, QStringLiteral("End"));
    // The dialog and its table add less than twice the file's bytes to what the reading takes.
    EXPECT_LT((grownKb - readKb) * 1024.0, 2.0 * static_cast<double>(bytes));
    frame.StopEverything();
}
