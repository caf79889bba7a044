// What the start reads and what it says, with damaged files on the disk: every file it reads
// whole has a limit and one far past it is refused unread, said by name and kind after the
// inputs are open, and kept; every box it raises waits until the inputs are open and
// receiving, so that a wheelhouse PC restarted after a disk fault keeps its fixes.
#include "app/AppTestSupport.h"
#include "app/BoxesAtInputs.h"
#include "app/StartDriveForTests.h"
#include "app/FileStateForTests.h"
#include "app/FrameStartTest.h"
#include "app/QuorlApp.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartNames.h"
#include "charts/ChartWindowConfig.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/ManualNotices.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "instruments/AisDictionary.h"
#include "instruments/InputTestSupport.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "outside/buoys/Buoys.h"
#include "outside/dodi/ChartChooserDlg.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/RouteList.h"
#include "tests/support/TestSupport.h"
#include "tides/TideDataFiles.h"

#include <QApplication>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QUdpSocket>
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

// A KMZ archive whose one document is refused for the archive's budget: a 65 MB document
// deflated to some 65 KB, and a sound one beside it.
bool WriteBombArchive(const std::string& path, const std::string& folder)
{
    const std::string script = R"(import zipfile,sys
z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)
kml=lambda body: '<?xml version="1.0"?><kml><Document>'+body+'</Document></kml>'
z.writestr('big.kml', kml(' '*(65<<20)+'<Placemark><Point><coordinates>1,50</coordinates></Point></Placemark>'))
z.writestr('small.kml', kml('<Placemark><Point><coordinates>2,51</coordinates></Point></Placemark>'))
z.close()
)";
    return quorl::test::WriteFileBytes(folder + "bomb.py", script) &&
           std::system(("python3 " + folder + "bomb.py " + path).c_str()) == 0;
}

// Chart index, chart window store, speed units, buoy database, chart favourites, notices, AIS
// dictionary, tidal diamonds, a KMZ archive and a route position list far past what any holds,
// and a KMZ archive with an entry past its budget, as the program starts and closes: each is
// refused and said once by name and kind after the inputs are open (no other box names it),
// none of their bytes is taken into memory, each is left as it was, and the lists naming them
// still name them.
TEST(StartUpFileLimits, FilesFarPastTheirLimitAreRefusedUnreadByNameAfterTheInputsOpenAndKept)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const quorl::test::TempDir& drive = start.drive;
    const quorl::test::TempDir& runtime = start.runtime;
    const off_t twoGiB = off_t{2} << 30;
    CConfigFile names;
    const std::string index = GetMySettingsFolder() + "Chart_Catalogue.IDX";
    const std::string windows = ChartWindowConfigPath();
    const std::string speed = names.MakeFilePath("Speed Units");
    const std::string buoys = GetBuoysFolder() + "HARBOUR.BOY";
    {
        CConfigFile settings;
        ASSERT_TRUE(settings.OpenForWrite(CBuoys::kSettingsName));
        settings.WriteInt("Symbol Size", 2);
        settings.WriteBool("Label Station", true);
        settings.WriteBool("Label Characteristics", false);
        settings.WriteBool("Label Comment", false);
        settings.WriteText("Database", "HARBOUR");
        ASSERT_TRUE(settings.Close());
    }
    const std::string archive = drive.folder() + "bomb.kmz";
    ASSERT_TRUE(WriteBombArchive(archive, drive.folder()));
    // An archive and a route position list far past their limits, named in their lists: each
    // is said by its refusal alone, and stays in its list.
    const std::string hugeArchive = drive.folder() + "huge.kmz";
    const std::string hugeList = drive.folder() + "Cable.csv";
    {
        CConfigFile settings;
        ASSERT_TRUE(settings.OpenForWrite("KMZ Files", "FLS"));
        settings.WriteSection("KMZ Files", {archive, hugeArchive});
        ASSERT_TRUE(settings.Close());
        CConfigFile lists;
        ASSERT_TRUE(lists.OpenForWrite("RPLs", "FLS"));
        lists.WriteSection("Route Position Lists", {hugeList});
        ASSERT_TRUE(lists.Close());
    }
    struct Oversized {
        std::string path;
        off_t size;
        std::string kind;
    };
    // The buoy database at the size that held the start 21 s: real ones hold some hundreds of
    // kilobytes.
    const std::vector<Oversized> files = {
        {index, twoGiB, "chart catalogue index"},
        {windows, twoGiB, "settings file"},
        {speed, twoGiB, "settings file"},
        {buoys, off_t{1000} << 20, "buoy database"},
        {GetFoliosFolder() + "Chart Favourites.CFF", twoGiB, "settings file"},
        {GetNtmFolder() + "NTM.IDX", twoGiB, "notices to mariners file"},
        {GetNoticesToMarinersFolder() + kManualNoticesFile, twoGiB, "notices to mariners file"},
        {CAisDictionary().GetPath(), twoGiB, "AIS dictionary"},
        {GetTideFolder() + "TidalDiamond.TDD", twoGiB, "tidal diamonds file"},
        {hugeArchive, twoGiB, "KMZ archive"},
        {hugeList, twoGiB, "route position list"}};
    std::vector<FileState> before;
    for (const Oversized& file : files) {
        MakeSparseFile(file.path, file.size);
        before.push_back(FileState::Of(file.path));
    }
    const FileState archiveBefore = FileState::Of(archive);

    BoxesAtInputs sink;
    long startResident = 0, startPeak = 0;
    {
        CQuorlApp quorl(QString::fromStdString(runtime.path().string()));
        sink.frame = [&quorl] { return quorl.MainFrame(); };
        startResident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        ASSERT_TRUE(quorl.InitInstance());
        CMainFrame* frame = quorl.MainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        // The speed unit is read as the first fix is shown.
        QUdpSocket sender;
        sender.writeDatagram(QByteArray("$GPRMC,120000,A,5000.000,N,00100.000,W,5.5,90.0,151226,,,A*00\r\n"),
                             QHostAddress::LocalHost, frame->GetUdpReader(0)->BoundPort());
        EXPECT_TRUE(input_test::PumpUntil([&] { return sink.Beginning("The settings file \"" + speed + "\"") > 0; }));
        startPeak = StatusKb("VmHWM");
        for (const Oversized& file : files) {
            int open = 0;
            EXPECT_EQ(sink.Beginning("The " + file.kind + " \"" + file.path + "\" holds ", &open), 1)
                << file.path << "\n" << sink.All();
            EXPECT_EQ(open, 1) << file.path;
        }
        int open = 0;
        const std::string kmz = "The KMZ archive \"" + archive + "\" is shown without what these entries hold:\n"
                                "The entry \"big.kml\"";
        EXPECT_EQ(sink.Beginning(kmz, &open), 1) << sink.All();
        EXPECT_EQ(open, 1);
        EXPECT_EQ(frame->GetBuoys()->GetSize(), 0);

        // Closing saves what it keeps; the refused files stay as they are.
        sink.Script({notifex::kYes});
        ASSERT_TRUE(frame->ShutDown());
    }
    // The start and the first fix took no more than they do: none of the gigabytes were read.
    const long grownKb = startPeak - startResident;
    std::printf("[ start ] resident before %ld kB, peak during the start %ld kB (%+ld kB)\n", startResident,
                startPeak, grownKb);
    EXPECT_LT(grownKb, 200L * 1024);
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_TRUE(FileState::Of(files[i].path) == before[i]) << files[i].path;
        EXPECT_EQ(sink.Beginning("The " + files[i].kind + " \"" + files[i].path + "\""), 1) << files[i].path;
    }
    EXPECT_TRUE(FileState::Of(archive) == archiveBefore);
    // The refused list is still named for the next start.
    CConfigFile lists;
    ASSERT_TRUE(lists.OpenForRead("RPLs", "FLS"));
    std::vector<std::string> named;
    lists.ReadSection(named);
    EXPECT_EQ(named, std::vector<std::string>{hugeList});
}

using StartUpBoxes = FrameStartTest;

// A route database whose count says 2^31-1 routes: its error box comes up once the UDP input
// is open, and a fix sent while the box waits for its OK is received.
TEST_F(StartUpBoxes, ADamagedDatabaseBoxWaitsWithTheUdpInputOpenAndReceiving)
{
    std::filesystem::create_directories(GetRoutesFolder());
    const std::string path = GetRoutesFolder() + "Passage.RTE";
    std::string bytes(32, ' ');
    bytes[0] = '1';
    bytes += std::string("\xFF\xFF\xFF\x7F", 4);
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));
    {
        CRouteList named;
        named.SetFileName("Passage");
    }

    auto frame = MakeFrame();
    std::vector<std::string> lines;
    frame->SetLineSink([&lines](std::uint16_t, const std::string& line) { lines.push_back(line); });
    BoxesAtInputs sink;
    sink.frame = [&frame] { return frame.get(); };
    bool received = false;
    const std::string fix = "$GPGLL,5000.00,N,00100.00,W,120000,A*00";
    sink.whileShown = [&](const notifex::Box& box) {
        if (box.text.rfind(path, 0) != 0)
            return;
        // What the box's own event loop would do while it waits: the inputs are served.
        const std::uint16_t udpPort = frame->GetUdpReader(0)->BoundPort();
        QUdpSocket sender;
        sender.writeDatagram(QByteArray::fromStdString(fix + "\r\n"), QHostAddress::LocalHost, udpPort);
        received = input_test::PumpUntil([&] { return std::find(lines.begin(), lines.end(), fix) != lines.end(); });
    };
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    EXPECT_LT(frame->GetStartUpReport().routeRead, 0);
    int open = 0;
    EXPECT_EQ(sink.Beginning(path, &open), 1) << sink.All();
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(received);
    frame->StopEverything();
    EXPECT_EQ(quorl::test::ReadFileBytes(path), bytes);
}

// Chart numbers with two dashes are withdrawn: the question whether their files go comes up
// once the inputs are open, and a yes takes them out.
TEST_F(StartUpBoxes, TheWithdrawnChartsQuestionComesUpWithTheInputsOpen)
{
    for (const std::string number : {"1111", "1-2-3"}) {
        const std::string chart = GetChartGtxPath(number);
        std::filesystem::create_directories(std::filesystem::path(chart).parent_path());
        std::string error;
        ASSERT_TRUE(chartfile::WriteChartFile(chart, charttest::PlacedChart(number, 50000, 60, 40), &error)) << error;
    }
    ChartWindowConfig window;
    window.number = "1111";
    ASSERT_TRUE(SaveChartWindowConfigs(ChartWindowConfigPath(), {window}));

    auto frame = MakeFrame();
    BoxesAtInputs sink;
    sink.frame = [&frame] { return frame.get(); };
    sink.Script({notifex::kYes});
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    int open = 0;
    EXPECT_EQ(sink.Beginning("These charts are withdrawn and their files will be deleted:\n1-2-3\n", &open), 1)
        << sink.All();
    EXPECT_EQ(open, 1);
    const CChartCatalogue& catalogue = *frame->GetChartCatalogue();
    ASSERT_EQ(catalogue.GetSize(), 1);
    EXPECT_EQ(catalogue.GetAt(0)->m_number, "1111");
    EXPECT_FALSE(std::filesystem::exists(GetChartGtxPath("1-2-3")));
    frame->StopEverything();
}

// A chart file whose header and outline read but whose image does not: its first strip of
// deflated pixels spoilt, as a disk fault leaves one.
void InstallChartWithSpoiltImage(const std::string& number, int scale)
{
    const std::string path = GetChartGtxPath(number);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    chartfile::ChartFileRecipe recipe = charttest::PlacedChart(number, scale, 60, 40);
    recipe.compression = 8;
    std::string error;
    ASSERT_TRUE(chartfile::WriteChartFile(path, recipe, &error)) << error;
    toff_t offset = 0, count = 0;
    {
        TIFF* tif = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(tif, nullptr);
        toff_t* offsets = nullptr;
        toff_t* counts = nullptr;
        ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_STRIPOFFSETS, &offsets) && TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts));
        offset = offsets[0];
        count = counts[0];
        TIFFClose(tif);
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    const std::string spoilt(count, '\xFF');
    file.write(spoilt.data(), static_cast<std::streamsize>(spoilt.size()));
    ASSERT_TRUE(file.good());
}

// No chart window recorded and the smallest-scale chart cannot be opened: the chart list
// ("Charts Available") waits for its answer, so it comes up once the inputs are open, a fix
// sent while it waits is received, and the chart chosen in it opens.
TEST_F(StartUpBoxes, TheChartListComesUpWithTheInputsOpenAndReceiving)
{
    const std::string good = GetChartGtxPath("1111");
    std::filesystem::create_directories(std::filesystem::path(good).parent_path());
    std::string error;
    ASSERT_TRUE(chartfile::WriteChartFile(good, charttest::PlacedChart("1111", 50000, 60, 40), &error)) << error;
    InstallChartWithSpoiltImage("4444", 150000);

    auto frame = MakeFrame();
    std::vector<std::string> lines;
    frame->SetLineSink([&lines](std::uint16_t, const std::string& line) { lines.push_back(line); });
    int shown = 0;
    bool listening = false, received = false;
    const std::string fix = "$GPGLL,5000.00,N,00100.00,W,120000,A*00";
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<CChartChooserDlg*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        ++shown;
        listening = frame->GetStartUpReport().udpListening && frame->GetUdpReader(0)->BoundPort() != 0;
        if (listening) {
            // What the list's own event loop does while it waits: the inputs are served.
            QUdpSocket sender;
            sender.writeDatagram(QByteArray::fromStdString(fix + "\r\n"), QHostAddress::LocalHost,
                                 frame->GetUdpReader(0)->BoundPort());
            received = input_test::PumpUntil([&] { return std::find(lines.begin(), lines.end(), fix) != lines.end(); });
        }
        const QAbstractItemModel& rows = *chooser->List()->model();
        const auto found = rows.match(rows.index(0, 0), Qt::DisplayRole, QStringLiteral("1111"), 1, Qt::MatchStartsWith);
        if (!found.isEmpty())
            chooser->List()->setCurrentIndex(found.front());
        chooser->accept();
    });
    watch.start(10);
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    watch.stop();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(listening);
    EXPECT_TRUE(received);
    const auto windows = frame->MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    auto* chart = qobject_cast<CGeoTIFFChildFrm*>(windows.front());
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->GetDocument(), nullptr);
    EXPECT_EQ(chart->GetDocument()->GetChartNumber(), "1111");
    EXPECT_TRUE(chart->GetDocument()->IsChartOpen());
    frame->StopEverything();
}

}  // namespace
