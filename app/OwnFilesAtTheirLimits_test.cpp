// The files the program writes by itself and reads back, filled by its own writer with real
// records to just under their limits: the reader (a real start, or the window's own command)
// takes every record, and one record more is refused at the write, said by name, kind and
// figures, with the file left as it was and nothing of what the program holds lost.
#include "app/AppTestSupport.h"
#include "app/BoxesAtInputs.h"
#include "app/FileStateForTests.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "instruments/Ais.h"
#include "instruments/AisDictionary.h"
#include "instruments/AisDictionaryShipsForTests.h"
#include "instruments/AisTestSupport.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::uint64_t FileBytes(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// A ship of class A with every field filled; `nameLength` shortens its name.
AisDictionaryDef Ship(int i, std::size_t nameLength = 20) { return ais_test::FullClassAShip(i, nameLength); }

// The bytes of a ship's line as the dictionary writes it.
std::size_t ShipLineBytes(const std::string& folder)
{
    CAisDictionary one;
    one.SetPath(folder + "One.AIS");
    one.Add(Ship(0));
    return one.Save() ? static_cast<std::size_t>(FileBytes(folder + "One.AIS")) : 0;
}

}  // namespace

// The dictionary saved by itself to just under its limit; the start names every station; the
// static report of one station more is kept in memory but its save is refused, once, and the
// file stays as it was through the rest of the run and the shut-down.
TEST(OwnFilesAtTheirLimits, TheDictionaryFullOfStationsIsReadWholeAndOneStationMoreIsRefusedAtItsSave)
{
    StartDrive drive;
    ASSERT_TRUE(drive.Prepare());
    const std::string path = CAisDictionary().GetPath();
    ASSERT_FALSE(path.empty());
    const std::uint64_t limit = CAisDictionary::kMostFileBytes;
    const std::size_t kShipLineBytes = ShipLineBytes(drive.drive.folder());
    ASSERT_GT(kShipLineBytes, 60u);
    const std::size_t kShipLineWithoutName = kShipLineBytes - 20;
    std::size_t count = static_cast<std::size_t>((limit - 1) / kShipLineBytes);
    {
        CAisDictionary written;
        for (std::size_t i = 0; i < count; ++i)
            written.Add(Ship(static_cast<int>(i)));
        // The last station's name takes what room is left, so that no station of a full name
        // fits after it.
        const std::uint64_t room = limit - 1 - count * kShipLineBytes;
        if (room >= kShipLineWithoutName) {
            written.Add(Ship(static_cast<int>(count), std::min<std::size_t>(20, room - kShipLineWithoutName)));
            ++count;
        }
        ASSERT_TRUE(written.Save());
    }
    const std::uint64_t bytes = FileBytes(path);
    ASSERT_LT(bytes, limit);
    ASSERT_LT(limit - bytes, 60u);
    const FileState before = FileState::Of(path);

    BoxesAtInputs sink;
    {
        CQuorlApp quorl(QString::fromStdString(drive.runtime.path().string()));
        sink.frame = [&quorl] { return quorl.MainFrame(); };
        ASSERT_TRUE(quorl.InitInstance());
        ASSERT_NE(quorl.MainFrame(), nullptr);
        CAis& ais = *quorl.MainFrame()->GetAis();
        ASSERT_EQ(ais.dictionary.size(), count);
        EXPECT_EQ(ais.dictionary.front(), Ship(0));

        // A new ship's static report with a name of twenty characters (a line of some 70 bytes).
        const std::uint32_t mmsi = 235999001;
        CAisTarget decoded;
        EXPECT_EQ(ais.DecodeSentence(ais_test::Sentence(ais_test::Type5(mmsi, "ATLANTIC NAVIGATOR I", 70)), &decoded), 5);
        ASSERT_EQ(ais.dictionary.size(), count + 1);
        // The list's once-a-second save, twice: the refusal is said once.
        ais.RemoveTimedOutTargets();
        ais.RemoveTimedOutTargets();
        const std::string refusal = "The AIS dictionary \"" + path + "\" would hold ";
        EXPECT_EQ(sink.Beginning(refusal), 1) << sink.All();
        for (const notifex::Box& box : sink.boxes)
            if (box.text.rfind(refusal, 0) == 0)
                EXPECT_NE(box.text.find(" may hold (6"), std::string::npos) << box.text;
        EXPECT_TRUE(FileState::Of(path) == before);
        // The station is named while the program runs.
        CAisTarget again;
        again.MMSI = static_cast<std::int32_t>(mmsi);
        ASSERT_TRUE(ais.dictionary.Lookup(&again));
        EXPECT_EQ(again.name, "ATLANTIC NAVIGATOR I");

        sink.Script({notifex::kYes});
        EXPECT_TRUE(quorl.MainFrame()->ShutDown());
        sink.frame = nullptr;
    }
    EXPECT_EQ(sink.Beginning("The AIS dictionary \"" + path + "\""), 1) << sink.All();
    EXPECT_TRUE(FileState::Of(path) == before);
    CAisDictionary reread;
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.size(), count);
}
