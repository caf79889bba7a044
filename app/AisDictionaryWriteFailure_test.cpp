// The AIS dictionary saves itself once a second while stations are heard; when its file cannot
// be written (a folder stands where it goes, which no user can write through, root included)
// the skipper is told once, naming the file and why it could not be written, the stations stay named while the program runs,
// and the shut-down lists the file among those it could not save.
#include "app/BoxesAtInputs.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "instruments/Ais.h"
#include "instruments/AisDictionary.h"
#include "instruments/AisTestSupport.h"
#include "outside/notifex/RecordingSink.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

TEST(AisDictionaryWriteFailure, IsSaidOnceByNameAndListedAtTheShutDown)
{
    StartDrive drive;
    ASSERT_TRUE(drive.Prepare());
    const std::string path = CAisDictionary().GetPath();
    ASSERT_FALSE(path.empty());
    std::filesystem::create_directories(path);

    BoxesAtInputs sink;
    const std::string failure =
        "The AIS dictionary \"" + path + "\" could not be saved (a folder stands where the file goes): it keeps what it held.";
    {
        CQuorlApp quorl(QString::fromStdString(drive.runtime.path().string()));
        sink.frame = [&quorl] { return quorl.MainFrame(); };
        ASSERT_TRUE(quorl.InitInstance());
        ASSERT_NE(quorl.MainFrame(), nullptr);
        CAis& ais = *quorl.MainFrame()->GetAis();
        const std::size_t before = ais.dictionary.size();

        CAisTarget decoded;
        EXPECT_EQ(ais.DecodeSentence(ais_test::Sentence(ais_test::Type5(235999001, "ATLANTIC NAVIGATOR I", 70)), &decoded), 5);
        ASSERT_EQ(ais.dictionary.size(), before + 1);
        // The list's once-a-second save, twice: the failure is said once.
        ais.RemoveTimedOutTargets();
        ais.RemoveTimedOutTargets();
        EXPECT_EQ(sink.Beginning(failure), 1) << sink.All();
        CAisTarget again;
        again.MMSI = 235999001;
        ASSERT_TRUE(ais.dictionary.Lookup(&again));
        EXPECT_EQ(again.name, "ATLANTIC NAVIGATOR I");

        // A station heard after the last save: the shut-down saves it and lists the failure.
        EXPECT_EQ(ais.DecodeSentence(ais_test::Sentence(ais_test::Type5(235999002, "NORTHERN STAR", 70)), &decoded), 5);
        sink.Script({notifex::kYes});
        EXPECT_TRUE(quorl.MainFrame()->ShutDown());
        sink.frame = nullptr;
    }
    EXPECT_EQ(sink.Beginning(failure), 1) << sink.All();
    const std::string listed = "These files could not be saved as the program closed";
    ASSERT_EQ(sink.Beginning(listed), 1) << sink.All();
    for (const notifex::Box& box : sink.boxes)
        if (box.text.rfind(listed, 0) == 0)
            EXPECT_NE(box.text.find("\"" + path + "\": a folder stands where the file goes."), std::string::npos)
                << box.text;
    EXPECT_TRUE(std::filesystem::is_directory(path));
}
