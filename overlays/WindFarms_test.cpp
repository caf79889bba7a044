/*
 * Checks the overlay reader and the three wind-farm lists against files built byte by byte. The
 * reader tests work on bytes in memory, while the fixture tests write a file into a temporary
 * directory and load it through LoadFrom. Records are compared whole with the ones they were built
 * from, so a field read in the wrong order or width shows up. Damaged files are covered as well,
 * with checks on what is kept and what Error() says.
 */
#include "overlays/WindFarms.h"

#include <gtest/gtest.h>

#include "overlays/OverlayFile.h"
#include "overlays/OverlayTestBytes.h"
#include "tests/support/TestSupport.h"

using overlay_test::Bytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

// The values are picked to expose misreads: -5 needs a signed field, 70000 does not fit in 16
// bits, and value3 and value4 differ so that a swap is noticed. The grid fields stay 0, matching a
// list loaded without a grid.
TurbineDef SampleTurbine(int n, const std::string& farm)
{
    TurbineDef t;
    t.number = n;
    t.name = "T" + std::to_string(n);
    t.value1 = -5;
    t.value2 = 70000;
    t.type = 2;
    t.position = {0.031, 0.93};
    t.text1 = "Siemens";
    t.value3 = 3;
    t.text2 = "a";
    t.text3 = "";
    t.text4 = "d";
    t.value4 = 9;
    t.windFarm = farm;
    t.windFarmText = "text of " + farm;
    t.text5 = "e";
    return t;
}

// Must mirror ReadTurbineRecord field for field: number and type take 16 bits, the four values 32.
// A field added there has to be added here in the same place.
void AppendTurbine(Bytes& b, const TurbineDef& t)
{
    b.u16(static_cast<std::uint16_t>(t.number)).str(t.name).i32(t.value1).i32(t.value2);
    b.u16(static_cast<std::uint16_t>(t.type)).xy(t.position).str(t.text1).i32(t.value3);
    b.str(t.text2).str(t.text3).str(t.text4).i32(t.value4).str(t.windFarm).str(t.windFarmText);
    b.str(t.text5);
}

class WindFarmFiles : public ::testing::Test {
protected:
    // Declared before the environment entries because members are initialised in order and the
    // first entry takes this directory's path.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const auto path = drive.path() / name;
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path.string();
    }
};

}  // namespace

TEST(OverlayFileReader, ScrambledStringsDecodeAndStopAtZero)
{
    COverlayFileReader r;
    // The explicit size 7 covers a 4-byte length and 3 characters; without it the literal would
    // end at its first zero byte. The second string stores five characters but reads as two, and
    // the AtEnd check shows that all five were consumed.
    r.OpenBytes(std::string("\x03\0\0\0\x9E\x9D\x9C", 7) + Bytes().str(std::string("ab\0cd", 5)).str());
    EXPECT_EQ(r.ReadString(), "abc");
    EXPECT_EQ(r.ReadString(), "ab");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.Error(), "");
}

TEST(OverlayFileReader, LengthPastTheEndIsRefusedWithoutAllocating)
{
    COverlayFileReader r;
    r.OpenBytes(Bytes().i32(-1).raw("xyz").str());  // 4 GB claimed, 3 bytes held
    EXPECT_EQ(r.ReadString(), "");
    // A refused length also moves the reader to the end, so the bytes after it are not taken for
    // further fields.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_NE(r.Error().find("past the end"), std::string::npos);
}

TEST(OverlayFileReader, NumbersAreAllOrNothing)
{
    COverlayFileReader r;
    r.OpenBytes(Bytes().i16(-2).u8(7).str());
    std::int16_t s = 0;
    ASSERT_TRUE(r.ReadI16(s));
    EXPECT_EQ(s, -2);
    std::uint8_t u = 0;
    ASSERT_TRUE(r.ReadU8(u));
    EXPECT_EQ(u, 7);
    EXPECT_FALSE(r.ReadU8(u));

    r.OpenBytes(Bytes().i16(-2).u8(7).str());
    // Three bytes are held and four are needed. The 42 shows that a failed read leaves its target
    // alone, which is what lets ReadI32AsInt return its initial 0.
    std::int32_t i = 42;
    EXPECT_FALSE(r.ReadI32(i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(r.AtEnd());
}

TEST_F(WindFarmFiles, TurbinesReadBackEqualAndGroupIgnoringCase)
{
    const TurbineDef a = SampleTurbine(1, "Hornsea One");
    const TurbineDef b = SampleTurbine(2, "Race Bank");
    // 65535 is the largest number the field holds and would come back as -1 if read as signed.
    // Placing this turbine after another farm's shows that grouping does not depend on adjacent
    // records.
    const TurbineDef c = SampleTurbine(65535, "HORNSEA ONE");
    Bytes bytes;
    for (const auto* t : {&a, &b, &c})
        AppendTurbine(bytes, *t);
    CTurbineList list{CTurbineList::NoLoad{}};
    ASSERT_TRUE(list.LoadFrom(Write("Turbines_MAR_2024.OVL", bytes.str())));
    EXPECT_EQ(list.Error(), "");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name, "Hornsea One");  // first spelling names the farm
    EXPECT_EQ(list[0]->text, "text of Hornsea One");
    ASSERT_EQ(list[0]->size(), 2u);
    EXPECT_EQ(*(*list[0])[0], a);
    // The record keeps its own capitals in windFarm; only the farm's name follows the first
    // spelling.
    EXPECT_EQ(*(*list[0])[1], c);
    EXPECT_EQ(*(*list[1])[0], b);

    // Loading again replaces, never doubles.
    ASSERT_TRUE(list.LoadFrom(Write("Turbines_MAR_2024.OVL", bytes.str())));
    EXPECT_EQ(list[0]->size() + list[1]->size(), 3u);
}

TEST_F(WindFarmFiles, TruncatedAndInflatedTurbineFilesKeepWhatPrecedesTheFault)
{
    Bytes whole;
    AppendTurbine(whole, SampleTurbine(1, "F"));
    AppendTurbine(whole, SampleTurbine(2, "F"));
    // The last two strings take 13 and 5 bytes, each with a 4-byte length, so cutting 20 also
    // removes 2 of the 5 bytes of the wind-farm name. The value4 before it survives.
    const std::string cut = whole.str().substr(0, whole.str().size() - 20);
    CTurbineList list{CTurbineList::NoLoad{}};
    ASSERT_TRUE(list.LoadFrom(Write("cut.OVL", cut)));
    // The cut-off record keeps what was read; its lost wind-farm name makes a farm of its own.
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(list[1]->size(), 1u);
    EXPECT_EQ((*list[1])[0]->windFarm, "");
    EXPECT_EQ((*list[1])[0]->name, "T2");
    EXPECT_EQ((*list[1])[0]->value4, 9);

    Bytes inflated;
    AppendTurbine(inflated, SampleTurbine(1, "F"));
    // A valid number starts a second record, whose name then claims far more bytes than the five
    // present. LoadFrom still returns true because the file opened, so the fault shows only in
    // Error().
    inflated.u16(2).i32(0x7FFFFFF0).raw("short");
    ASSERT_TRUE(list.LoadFrom(Write("inflated.OVL", inflated.str())));
    EXPECT_NE(list.Error().find("past the end"), std::string::npos);
}

TEST_F(WindFarmFiles, MissingFileLeavesAnEmptyList)
{
    CTurbineList list{CTurbineList::NoLoad{}};
    EXPECT_FALSE(list.LoadFrom((drive.path() / "none.OVL").string()));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.Error().empty());
}

TEST_F(WindFarmFiles, BoundariesReadBackAndStopAtEmptyNameOrMissingCount)
{
    Bytes bytes;
    bytes.str("Hornsea").str("zone").f64(1).f64(2).f64(3).f64(4).xy({0.01, 0.94}).i32(3);
    bytes.xy({0.0, 0.9}).xy({0.02, 0.9}).xy({0.01, 0.95});
    bytes.str("Race Bank").str("").f64(0).f64(0).f64(0).f64(0).xy({0.1, 0.9});  // no count
    // The second boundary breaks off before its count, so it is dropped and only the first is
    // kept.
    CWindFarmBoundaryList list{CWindFarmBoundaryList::NoLoad{}};
    list.LoadFrom(Write("Windfarms_MAR_2024.OVL", bytes.str()));
    ASSERT_EQ(list.size(), 1u);
    const CWindFarmBoundary& b = *list[0];
    EXPECT_EQ(b.name, "Hornsea");
    EXPECT_EQ(b.text, "zone");
    EXPECT_EQ(b.block1[1], 2.0);
    EXPECT_EQ(b.block2[0], 3.0);
    EXPECT_EQ(b.labelPosition, (tagXY{0.01, 0.94}));
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[2], (tagXY{0.01, 0.95}));

    // The empty name comes first, so nothing after it is read. The list also has to lose the
    // boundary held from the load above.
    list.LoadFrom(Write("empty_name.OVL", Bytes().str("").str("x").str()));
    EXPECT_TRUE(list.empty());
}

TEST_F(WindFarmFiles, BoundaryCountBeyondTheFileIsRejected)
{
    // Three points are written, so the counts try a negative number, one point too many and
    // 268435456 points. In each case the boundary is dropped whole, even though three of its
    // points could be read.
    for (std::int32_t count : {-1, 4, 0x10000000}) {
        Bytes bytes;
        bytes.str("A").str("").f64(0).f64(0).f64(0).f64(0).xy({}).i32(count);
        bytes.xy({1, 1}).xy({2, 2}).xy({3, 3});
        CWindFarmBoundaryList list{CWindFarmBoundaryList::NoLoad{}};
        EXPECT_FALSE(list.LoadFrom(Write("bad.OVL", bytes.str()))) << count;
        EXPECT_TRUE(list.empty()) << count;
        EXPECT_NE(list.Error().find("point count"), std::string::npos) << count;
    }
}

TEST_F(WindFarmFiles, OffshoreStructuresReadBack)
{
    OffshoreStructureDef s;
    for (std::size_t i = 0; i < s.block.size(); ++i)
        s.block[i] = static_cast<unsigned char>(i * 7);
    s.texts = {"Brae A", "Platform", "", "Marathon", "UK"};
    Bytes bytes;
    for (int n = 0; n < 2; ++n) {
        bytes.raw(std::string(s.block.begin(), s.block.end()));
        for (const auto& t : s.texts)
            bytes.str(t);
    }
    bytes.raw(std::string(39, 'x'));  // an incomplete block ends the file
    COffshoreStructures structures;
    ASSERT_TRUE(structures.LoadFrom(Write("Offshore Structures_MAR_2024.OVL", bytes.str())));
    ASSERT_EQ(structures.size(), 2u);
    // Comparing the second record shows that its block is read from right after the fifth text of
    // the first.
    EXPECT_EQ(structures[1], s);
}

TEST_F(WindFarmFiles, SettingsDefaultsWithoutAFile)
{
    COffshoreStructures structures;
    EXPECT_TRUE(structures.flagA);
    // The groups start out all false in the class, so these three entries can only come from the
    // branch of ReadSettings that runs without a file.
    EXPECT_TRUE(structures.group1[3]);
    EXPECT_TRUE(structures.group2[2]);
    EXPECT_TRUE(structures.group3[2]);
    EXPECT_FALSE(structures.group1[0]);
    CTurbineList turbines;  // no settings, no data file
    EXPECT_FALSE(turbines.showTurbines);
    EXPECT_EQ(turbines.colour, 0xFF0000u);
    EXPECT_TRUE(turbines.empty());
}
