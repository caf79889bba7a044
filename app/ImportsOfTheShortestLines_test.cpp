// The files the user opens through the CSV imports, the CSV overlay and the route position lists,
// each at its byte limit and made of the shortest lines its reader keeps something for, opened as
// the user opens them: the menu command, the dialog's own button and the file chosen in its file
// dialog. Within its bytes such a file has a line for every two bytes or so, and what a reader
// keeps a line would take the file many times over: each is refused by name for its lines, the
// peak memory grows by less than twice the file's bytes, nothing of it is shown or kept, and the
// program goes on.
#include "app/DemoFrameTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/ModalWindowForTests.h"
#include "app/OverlayRules.h"
#include "foundation/CsvFileLimit.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "overlays/CsvLatLon.h"
#include "overlays/qt/CsvImportDialogs.h"
#include "overlays/qt/LoadCsvDlg.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/RPLDlg.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// `head`, then `line` again and again up to `size` bytes.
void WriteLines(const std::string& path, const std::string& head, const std::string& line, std::uint64_t size)
{
    std::string block;
    while (block.size() < (std::size_t{1} << 20))
        block += line;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    for (std::uint64_t written = head.size(); written < size;) {
        const std::size_t now = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size - written));
        out.write(block.data(), static_cast<std::streamsize>(now));
        written += now;
    }
    ASSERT_TRUE(out.good()) << path;
}

struct ShortLinesFile {
    const char* name;
    int command;
    const char* button;  // the dialog's button that asks for the file
    const char* file;
    const char* kind;    // the kind the refusal names
    std::uint64_t bytes;
    std::string head, line;
    // What the dialog shows of the file once it is chosen (rows, lists); then what the dialog's
    // OK does with it, where the command has one.
    std::function<int(QDialog&)> shown;
    std::function<void(QDialog&)> ok;
};

int CsvImportRows(QDialog& dialog)
{
    return dynamic_cast<CImportFromCSVFileDlg&>(dialog).Table()->model()->rowCount();
}

class ImportsOfTheShortestLines : public FrameTestFixture {};

}  // namespace

TEST_F(ImportsOfTheShortestLines, EachAtItsByteLimitIsRefusedByNameForItsLinesWithinTwiceItsBytes)
{
    const ShortLinesFile files[] = {
        {"waypoints CSV import, a field a line", 33051, "Select File", "Marks.csv", "CSV import file",
         kMostCsvFileBytes, "", "1\n", CsvImportRows, nullptr},
        {"routes CSV import, a field a line", 33052, "Select File", "Passage.csv", "CSV import file",
         kMostCsvFileBytes, "", "1\r\n", CsvImportRows, nullptr},
        {"boundaries CSV import, two fields a line", 33068, "Select File", "Area.csv", "CSV import file",
         kMostCsvFileBytes, "", "1,\n", CsvImportRows, nullptr},
        {"CSV overlay, a position a line", menurules::kCsvOverlayLoad, "Load", "Track.csv", "CSV position file",
         CCsvLatLon::kMostFileBytes, "", "1,1\n",
         [](QDialog& dialog) { return dynamic_cast<CLoadCSVDlg&>(dialog).Preview()->model()->rowCount(); },
         [](QDialog& dialog) {
             auto& load = dynamic_cast<CLoadCSVDlg&>(dialog);
             load.LatitudeCombo()->setCurrentIndex(1);
             load.LongitudeCombo()->setCurrentIndex(2);
             load.OnOk();
         }},
        {"route position list, line feeds after its first point", menurules::kRoutePositionLists, "Load", "Cable.csv",
         "route position list", routes::kMostRoutePositionListBytes, "1000,1000,0\n", "\n",
         [](QDialog& dialog) { return dynamic_cast<CRPLDlg&>(dialog).ListCombo()->count(); }, nullptr},
    };
    const RefusalsInBoxes refusalsInBoxes;
    CMainFrame frame(nullptr, &profile);
    // The imports are offered for lists that have a database.
    frame.GetRouteList()->SetFileName("Coast");
    frame.GetWaypointList()->SetFileName("Coast");
    frame.GetBoundaryList()->SetFileName("Coast");
    for (const ShortLinesFile& file : files) {
        SCOPED_TRACE(file.name);
        sink.boxes.clear();
        const std::string path = settings.drive.folder() + file.file;
        WriteLines(path, file.head, file.line, file.bytes);
        int shown = -1;
        bool chosen = false;
        malloc_trim(0);
        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        const bool opened = modal_test::WhileOpen<QDialog>(
            [&] { return ChooseMenuCommand(frame, file.command); },
            [&](QDialog& dialog) {
                QPushButton* ask = nullptr;
                for (QPushButton* button : dialog.findChildren<QPushButton*>())
                    if (button->text() == QLatin1String(file.button))
                        ask = button;
                ASSERT_NE(ask, nullptr);
                const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
                ask->click();
                chosen = answer.Chose();
                shown = file.shown(dialog);
                if (file.ok)
                    file.ok(dialog);
                if (dialog.isVisible())
                    dialog.reject();
            });
        const long grownKb = StatusKb("VmHWM") - resident;
        std::printf("[ figures  ] %s: %llu bytes, peak grew by %ld kB (%.2f x the file)\n", file.name,
                    static_cast<unsigned long long>(file.bytes), grownKb,
                    grownKb * 1024.0 / static_cast<double>(file.bytes));
        ASSERT_TRUE(opened);
        EXPECT_TRUE(chosen);
        EXPECT_LT(static_cast<std::uint64_t>(std::max(0L, grownKb)) * 1024, 2 * file.bytes);
        EXPECT_EQ(sink.boxes.size(), 1u);
        const std::string refusal = "The " + std::string(file.kind) + " \"" + path + "\" holds more lines than ";
        if (!sink.boxes.empty())
            EXPECT_EQ(sink.boxes[0].text.rfind(refusal, 0), 0u) << sink.boxes[0].text;
        EXPECT_EQ(shown, 0);
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(GetCsvLatLon().empty());
    frame.GetRouteList()->SetFileName("");
    frame.GetWaypointList()->SetFileName("");
    frame.GetBoundaryList()->SetFileName("");
    frame.StopEverything();
}
