// Buoys the database cannot take, past its bytes or its count of buoys: the write is refused
// before anything is written, said once by the database's name, kind and figures, nothing is
// reported done, and the list and the file keep what they held, so that the database read
// again holds the old buoys. Through the import command with the file chosen in its own
// dialog, and the save of new buoys the Add commands make.
#include "app/FileStateForTests.h"
#include "controls/TestSettingsDrive.h"
#include "outside/buoys/BuoyDialogs.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

BuoyDef Old(int i)
{
    BuoyDef buoy;
    buoy.name = "OLD" + std::to_string(i);
    buoy.latitude = 0.88;
    buoy.longitude = -0.022;
    return buoy;
}

std::vector<std::string> Names(const CBuoys& buoys)
{
    std::vector<std::string> names;
    for (int i = 0; i < buoys.GetSize(); ++i)
        names.push_back(buoys.GetAt(i).name);
    return names;
}

int Containing(const notifex::RecordingSink& boxes, const std::string& text)
{
    int count = 0;
    for (const notifex::Box& box : boxes.boxes)
        count += box.text.find(text) != std::string::npos;
    return count;
}

}  // namespace

// A CSV file well within its own limit whose light descriptions are full of commas (each kept
// in the database as a seven-byte escape): 70,000 buoys make a database past 32 MiB.
TEST(BuoyDatabaseWriteRefusals, AnImportPastTheDatabasesLimitIsRefusedWholeAndReportsNothingImported)
{
    const RefusalsInBoxes refusalsInBoxes;  // as the program says them
    TestSettingsDrive settings;
    CBuoys buoys;
    ASSERT_TRUE(buoys.ReadDatabase("COAST"));
    for (int i = 1; i <= 3; ++i)
        buoys.Add(Old(i));
    ASSERT_TRUE(buoys.WriteDatabase());
    const std::vector<std::string> old = Names(buoys);
    const std::string path = buoys.DatabasePath();
    const std::string bytes = quorl::test::ReadFileBytes(path);
    const std::string csv = settings.drive.folder() + "Coast buoys.csv";
    {
        std::string text = "Name,Latitude,Longitude,Symbol,Light\n";
        const std::string light = "\"Fl(2) R 10s, bell, whistle, racon (K), radar reflector" + std::string(36, ',') + "\"";
        for (int i = 0; i < 70000; ++i)
            text += "B" + std::to_string(100000 + i) + ",50.7,-1.2,3," + light + "\n";
        ASSERT_LT(text.size(), kMostBuoyCsvBytes);
        ASSERT_TRUE(quorl::test::WriteFileBytes(csv, text));
    }

    notifex::RecordingSink boxes;
    {
        quorl::test::FileChooser chooser(platform::qt::FromFileName(csv));
        ImportBuoysFromCsv(buoys);
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.rfind("The buoy database \"" + path + "\" would hold ", 0), 0u) << boxes.boxes[0].text;
    EXPECT_NE(boxes.boxes[0].text.find("more than a buoy database may hold (32"), std::string::npos)
        << boxes.boxes[0].text;
    std::printf("[ refusal ] %s\n", boxes.boxes[0].text.c_str());
    EXPECT_EQ(Containing(boxes, "imported"), 0);
    EXPECT_EQ(Names(buoys), old);
    EXPECT_EQ(quorl::test::ReadFileBytes(path), bytes);
    CBuoys again;
    ASSERT_TRUE(again.ReadDatabase("COAST"));
    EXPECT_EQ(Names(again), old);
}

// A database of the most buoys its reader takes: one more, as the Add commands save it, is
// refused by the count and not added.
TEST(BuoyDatabaseWriteRefusals, ABuoyPastTheMostADatabaseHoldsIsRefusedByTheCountAndNotAdded)
{
    const RefusalsInBoxes refusalsInBoxes;
    TestSettingsDrive settings;
    CBuoys buoys;
    ASSERT_TRUE(buoys.ReadDatabase("MANY"));
    BuoyDef buoy;
    buoys.SetDefault(buoy);
    for (int i = 0; i < CBuoys::kMostBuoys; ++i)
        buoys.Add(buoy);
    ASSERT_TRUE(buoys.WriteDatabase());
    const FileState before = FileState::Of(buoys.DatabasePath());

    notifex::RecordingSink boxes;
    EXPECT_FALSE(SaveNewBuoys(buoys, {buoy}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "The buoy database \"" + buoys.DatabasePath() +
                                       "\" would hold 100001 buoys, more than a buoy database may hold (100000): "
                                       "nothing of it is written and the file keeps what it held.");
    EXPECT_EQ(buoys.GetSize(), CBuoys::kMostBuoys);
    EXPECT_TRUE(FileState::Of(buoys.DatabasePath()) == before);
}
