/*
 * Drives CBuoys through its files, its list, its light texts and its drawing. The file tests write
 * with one object and read with a second, so what they compare has come back from disk and not
 * from memory. A database must be opened by name before the list can be written, and opening a
 * name that has no file gives an empty list. The fixture points the drive variables at a temporary
 * directory, where these files land.
 */
#include "outside/buoys/Buoys.h"
#include "foundation/ConfigFile.h"

#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class BuoysTest : public ::testing::Test {
protected:
    // Declared before c, whose initializer takes this directory's path: members are built in
    // declaration order and destroyed in reverse, so the directory outlives the variable that
    // names it.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    // Coordinates are in radians, as the list holds them. The group, the quotes in a name and the
    // line break in the comment are there so that a lost or flattened field shows after a round
    // trip.
    static BuoyDef Sample(const char* name, int symbol, double lat, double lon)
    {
        BuoyDef b;
        b.name = name;
        b.symbol = symbol;
        b.latitude = lat;
        b.longitude = lon;
        b.size = 3;
        b.character = {BuoyCharacter::kQuick, 3, "W", 10.0, ""};
        b.comment = "Bell, radar reflector\r\nsecond line";
        return b;
    }
};

TEST_F(BuoysTest, DatabaseRoundTripsEveryFieldIncludingAwkwardTexts)
{
    CBuoys buoys;
    EXPECT_TRUE(buoys.GetFileName().empty());
    EXPECT_FALSE(buoys.WriteDatabase());  // no database open
    ASSERT_TRUE(buoys.ReadDatabase("Solent Marks"));
    EXPECT_EQ(buoys.GetSize(), 0);
    buoys.Add(Sample("East Lepe, \"Q\"", 7, 0.8867, -0.0253));
    // The edge of the range: latitude of minus half pi (-90 degrees) and longitude of pi (180
    // degrees) must both be read back, so the limits are inclusive.
    buoys.Add(Sample("Antimeridian", 31, -1.5707963267948966, 3.141592653589793));
    ASSERT_TRUE(buoys.WriteDatabase());
    EXPECT_TRUE(std::filesystem::exists(buoys.DatabasePath()));

    CBuoys again;
    ASSERT_TRUE(again.ReadDatabase("Solent Marks"));
    ASSERT_EQ(again.GetSize(), 2);
    const BuoyDef b = again.GetAt(0);
    EXPECT_EQ(b.name, "East Lepe, \"Q\"");
    EXPECT_EQ(b.symbol, 7);
    EXPECT_DOUBLE_EQ(b.latitude, 0.8867);
    EXPECT_DOUBLE_EQ(b.longitude, -0.0253);
    EXPECT_EQ(b.size, 3);
    EXPECT_EQ(b.character.rhythm, BuoyCharacter::kQuick);
    EXPECT_EQ(b.character.group, 3);
    EXPECT_EQ(b.comment, "Bell, radar reflector\r\nsecond line");
    EXPECT_DOUBLE_EQ(again.GetAt(1).longitude, 3.141592653589793);
    EXPECT_DOUBLE_EQ(again.GetAt(1).latitude, -1.5707963267948966);
}

TEST_F(BuoysTest, DamagedDatabaseIsRefusedWholeAndLeavesNoneOpen)
{
    CBuoys buoys;
    ASSERT_TRUE(buoys.ReadDatabase("Marks"));
    buoys.Add(Sample("A", 1, 0.1, 0.1));
    buoys.Add(Sample("B", 2, 0.2, 0.2));
    ASSERT_TRUE(buoys.WriteDatabase());
    const std::string path = buoys.DatabasePath();
    // The spoiled copies depend on the writer's exact spelling: were "Symbol = 2" absent, find
    // would give npos and replace would throw. A latitude of 2.1 is too large because the limit is
    // half pi, about 1.571 radians.
    const std::string whole = quorl::test::ReadFileBytes(path);

    // Cut inside the second buoy, a symbol beyond the set, a latitude beyond the pole.
    const std::string damaged[] = {
        whole.substr(0, whole.size() * 3 / 4),
        [&] { std::string s = whole; s.replace(s.find("Symbol = 2"), 10, "Symbol = 99"); return s; }(),
        [&] { std::string s = whole; s.replace(s.find("Latitude = 0.1"), 14, "Latitude = 2.1"); return s; }(),
        "Buoys = -4\r\n",
    };
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));
        CBuoys reader;
        EXPECT_FALSE(reader.ReadDatabase("Marks"));
        EXPECT_EQ(reader.GetSize(), 0);
        EXPECT_TRUE(reader.GetFileName().empty());
    }
}

TEST_F(BuoysTest, SettingsKeepSizeLabelsAndTheOpenDatabaseForTheNextStart)
{
    {
        CBuoys buoys;
        EXPECT_EQ(buoys.m_symbolSize, 2);
        ASSERT_TRUE(buoys.ReadDatabase("Race Marks"));
        buoys.Add(Sample("R1", 5, 0.5, 0.5));
        ASSERT_TRUE(buoys.WriteDatabase());
        buoys.m_symbolSize = 4;
        buoys.m_labelComment = true;
        buoys.m_labelStation = false;
        ASSERT_TRUE(buoys.WriteSettings());
    }
    CBuoys next;
    // Nothing calls ReadDatabase on this object, so the one buoy found below shows that the stored
    // name was followed to its file.
    next.LoadSettings();
    EXPECT_EQ(next.m_symbolSize, 4);
    EXPECT_TRUE(next.m_labelComment);
    EXPECT_FALSE(next.m_labelStation);
    EXPECT_EQ(next.GetFileName(), "Race Marks");
    EXPECT_EQ(next.GetSize(), 1);
}

TEST_F(BuoysTest, ArrayOperationsAndDefaults)
{
    CBuoys buoys;
    buoys.m_symbolSize = 1;
    BuoyDef b;
    buoys.SetDefault(b);
    EXPECT_EQ(b.name, "BUOY1");
    EXPECT_EQ(b.size, 1);
    buoys.Add(b);
    // The default name follows the buoys held: BUOY1 for the empty list, BUOY2 once one is in it.
    buoys.SetDefault(b);
    EXPECT_EQ(b.name, "BUOY2");
    buoys.Add(b);
    b.name = "Changed";
    buoys.SetAt(0, b);
    EXPECT_EQ(buoys.GetAt(0).name, "Changed");
    buoys.RemoveAt(5);  // out of range: nothing
    buoys.RemoveAt(0);
    ASSERT_EQ(buoys.GetSize(), 1);
    EXPECT_EQ(buoys.GetAt(0).name, "BUOY2");
    buoys.Clear();
    EXPECT_EQ(buoys.GetSize(), 0);
    std::string name;
    buoys.GetDefaultBuoyDatabaseName(name);
    EXPECT_FALSE(name.empty());
}

TEST(BuoyCharacteristics, TextOfEachRhythm)
{
    struct Case {
        BuoyCharacter c;
        const char* text;
    };
    // A group of 0 or 1 does not appear in the text, nor does a period of 0; rhythm 99 is unknown
    // and gives an empty text.
    const Case cases[] = {
        {{BuoyCharacter::kNoLight, 0, "W", 5, ""}, ""},
        {{BuoyCharacter::kFixed, 0, "G", 0, ""}, "F G"},
        {{BuoyCharacter::kFlashing, 2, "R", 10, ""}, "Fl(2) R 10s"},
        {{BuoyCharacter::kFlashing, 1, "G", 2.5, ""}, "Fl G 2.5s"},
        {{BuoyCharacter::kVeryQuick, 3, "W", 5, ""}, "VQ(3) W 5s"},
        {{BuoyCharacter::kIsophase, 0, "W", 4, ""}, "Iso W 4s"},
        {{BuoyCharacter::kMorse, 0, "W", 8, "A"}, "Mo(A) W 8s"},
        {{99, 0, "W", 8, ""}, ""},
    };
    for (const Case& t : cases)
        EXPECT_EQ(CBuoys::MakeCharacteristics(t.c), t.text);
}

TEST_F(BuoysTest, ManOverboardMarkIsDrawnCentredAndFlashes)
{
    CBuoys buoys;
    auto draw = [&](int lit) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        buoys.Draw(painter, POINT{32, 32}, BUOYS_MAN_OVERBOARD, lit, 3);
        painter.end();
        return image;
    };
    const QImage dark = draw(0);
    const QImage lit = draw(1);
    // An untouched pixel is 0, fully transparent, so (32, 26), six above the centre, must be
    // painted and (1, 62), near a corner, must not.
    EXPECT_NE(dark.pixel(32, 26), 0u);
    EXPECT_EQ(dark.pixel(1, 62), 0u);
    EXPECT_NE(dark, lit);
}

}  // namespace
