/*
 * Checks the boundary, its two files and the boundary list by writing to a test drive and
 * comparing bytes, reread values and return codes. Each test builds its own TessalyTestDrive
 * before it touches a file. The import tests make their input with the boundary classes of the
 * global namespace, whose writer produces the database bytes, and read it through the tessaly
 * classes of the same names, so the namespace qualifiers matter here.
 */
#include "libs/tessaly/Boundary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "foundation/DataFolders.h"
#include "libs/tessaly/Route.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "routes/Boundary.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseBytes.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Takes latitude before longitude, in degrees, whereas SetPositionFromDegrees fills the longitude
// first and the latitude second, in radians.
tessaly::WptDef Mark(const char* name, double latDeg, double lonDeg)
{
    tessaly::WptDef mark;
    mark.Name = name;
    tessaly::SetPositionFromDegrees(mark.Longitude, mark.Latitude, latDeg, lonDeg);
    return mark;
}

// A boundary of the program, as its boundary database writer takes it.
::CBoundary ProgramBoundary(const std::string& name, int marks)
{
    ::CBoundary boundary;
    boundary.name = name;
    boundary.description = "About " + name;
    // Display and entry alarm are off and the fill style is 3, which differ from what a boundary
    // without a properties file gets, so the import test notices a field that was not carried
    // over.
    boundary.display = false;
    boundary.filled = true;
    boundary.fillStyle = 3;
    boundary.alarmOnEntry = false;
    boundary.logAisTargets = true;
    boundary.colour = 0x00AA55;
    boundary.SetShowLabel(true);
    for (int i = 0; i < marks; ++i) {
        BoundaryMarkDef mark;
        mark.name = name + "-M" + std::to_string(i + 1);
        mark.description = "dropped";
        // Longitude comes first; the mark with i = 3 lies at 50.3 north and 1.3 west.
        mark.position = {(-1.0 - 0.1 * i) * kDeg, (50.0 + 0.1 * i) * kDeg};
        boundary.AddMark(mark);
    }
    return boundary;
}

std::string ProgramDatabase(std::initializer_list<::CBoundary> boundaries)
{
    ::CBoundaryList list;
    for (const ::CBoundary& boundary : boundaries)
        list.Add(boundary);
    return ::CBoundaryFile::DatabaseBytes(list);
}

}  // namespace

TEST(TessalyBoundary, FilesRoundTripWithGoldenText)
{
    TessalyTestDrive drive;
    tessaly::CBoundary boundary;
    boundary.Reset();
    boundary.m_fileTitle = "Zone";
    boundary.m_name = "Firing range";
    boundary.m_fill = true;
    boundary.m_fillStyle = -1;
    boundary.m_colour = 0x123456;
    boundary.m_description = "Lulworth";
    boundary.Add(Mark("A", 50.5, -2.25));
    boundary.Add(Mark("", 50.75, -2.0));
    boundary.Add(Mark("A", 50.5, -2.25));  // repeated positions are kept
    EXPECT_EQ(boundary.WriteFile(), SaveOutcome::kWritten);

    // The mark without a name is written with a single blank in the name's place. The trailing
    // digits come from the format's own conversion factor and are part of the expected text.
    EXPECT_EQ(ReadFileBytes(tessaly::CBoundary::GetMarksPath("Zone")),
              "A, 50.5000000000147296, -2.2500000000006559\r\n"
              " , 50.7500000000148077, -2.0000000000005835\r\n"
              "A, 50.5000000000147296, -2.2500000000006559\r\n");
    // The colour is stored in decimal: 1193046 is 0x123456.
    EXPECT_EQ(ReadFileBytes(GetBoundariesFolder() + "Zone.INI"),
              "Name = Firing range\r\nDisplay Status = 1\r\nShow Labels = 1\r\nAlarm On Entry = 1\r\n"
              "LOG AIS = 0\r\nFill = 1\r\nFill Style = -1\r\nColour = 1193046\r\nDisplay Mode = 1\r\n"
              "Symbol Type = 2\r\nDescription = Lulworth\r\n");

    tessaly::CBoundary read;
    ASSERT_TRUE(read.Open("Zone"));
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read.m_name, "Firing range");
    EXPECT_EQ(read.m_fillStyle, -1);
    // Opening also fills the brush and the pen, which have no lines of their own in the properties
    // file.
    EXPECT_EQ(read.m_brush.fill, -1);
    EXPECT_EQ(read.m_brush.colour, 0x123456u);
    EXPECT_EQ(read.m_pen.width, 1);
    // The two factors of the file format are not exact inverses: a round trip moves a mark
    // by well under a millimetre.
    EXPECT_NEAR(read.GetAt(1).Latitude, boundary.GetAt(1).Latitude, 1e-12);
}

TEST(TessalyBoundary, PropertiesDefaultsByWhatIsMissing)
{
    TessalyTestDrive drive;
    tessaly::CBoundary boundary;
    boundary.m_fileTitle = "None";
    // No None.INI exists, so the name falls back to the file title and the other values are the
    // defaults for a missing file.
    boundary.ReadProperties();
    EXPECT_EQ(boundary.m_name, "None");
    EXPECT_TRUE(boundary.m_displayStatus && boundary.m_showLabels && boundary.m_alarmOnEntry);
    EXPECT_EQ(boundary.m_fillStyle, -2);
    EXPECT_EQ(boundary.m_displayMode, 1);
    EXPECT_EQ(boundary.m_symbolType, 2);
    EXPECT_EQ(boundary.m_brush.fill, -2);

    // A file that stops after "Colour" reads display mode 0 and symbol type 0.
    ASSERT_TRUE(WriteFileBytes(GetBoundariesFolder() + "Short.INI",
                               "Name = S\r\nDisplay Status = 1\r\nShow Labels = 0\r\nAlarm On Entry = 1\r\n"
                               "LOG AIS = 1\r\nFill = 1\r\nFill Style = 4\r\nColour = 255\r\n"));
    // The same object is read again while it still holds display mode 1 and symbol type 2, so the
    // zeros below show that lines missing from the file overwrite old values.
    boundary.m_fileTitle = "Short";
    boundary.ReadProperties();
    EXPECT_EQ(boundary.m_name, "S");
    EXPECT_FALSE(boundary.m_showLabels);
    EXPECT_EQ(boundary.m_fillStyle, 4);
    EXPECT_EQ(boundary.m_brush.fill, 4);
    EXPECT_EQ(boundary.m_displayMode, 0);
    EXPECT_EQ(boundary.m_symbolType, 0);
}

TEST(TessalyBoundary, MarkFileSkipsInvalidPositions)
{
    TessalyTestDrive drive;
    // Lines B and C are dropped, one at 0, 0 and one with a latitude above 90, while the mixed
    // line ends and the blank last line are accepted. D therefore becomes the second mark, index
    // 1.
    ASSERT_TRUE(WriteFileBytes(tessaly::CBoundary::GetMarksPath("M"),
                               "A, 50.5, -1.5\r\nB, 0, 0\r\nC, 91, 0\nD, 50.6, -1.4\n\n"));
    tessaly::CBoundary boundary;
    ASSERT_TRUE(boundary.Open("M"));
    ASSERT_EQ(boundary.GetSize(), 2);
    EXPECT_EQ(boundary.GetAt(1).Name, "D");
    EXPECT_FALSE(boundary.Open("Missing"));
}

TEST(TessalyBoundary, RenameDefaultMarksAndEmptyBoundaryDeletesItsFiles)
{
    TessalyTestDrive drive;
    tessaly::CBoundary boundary;
    boundary.m_fileTitle = "R";
    boundary.Add(Mark("BM7", 50.0, -1.0));
    boundary.Add(Mark("Gate", 50.1, -1.0));
    boundary.Add(Mark("  ", 50.2, -1.0));
    // The number is the mark's place in the boundary, not a count of the renamed ones: the blank
    // third mark becomes BM3 although Gate in between keeps its name. The call also writes the
    // files, which the existence check below relies on.
    boundary.RenameDefaultMarks();
    EXPECT_EQ(boundary.GetAt(0).Name, "BM1");
    EXPECT_EQ(boundary.GetAt(1).Name, "Gate");
    EXPECT_EQ(boundary.GetAt(2).Name, "BM3");
    ASSERT_TRUE(std::filesystem::exists(tessaly::CBoundary::GetMarksPath("R")));

    boundary.RemoveAll();
    // Saving with no marks left deletes both files, and the outcome is still kWritten.
    EXPECT_EQ(boundary.WriteFile(), SaveOutcome::kWritten);
    EXPECT_FALSE(std::filesystem::exists(tessaly::CBoundary::GetMarksPath("R")));
    EXPECT_FALSE(std::filesystem::exists(boundary.GetPropertiesPath()));
}

TEST(TessalyBoundaryList, SettingsDatabaseAndNames)
{
    TessalyTestDrive drive;
    tessaly::CBoundaryList list;
    EXPECT_FALSE(list.LoadSettings());
    EXPECT_EQ(list.m_databaseName, "Boundaries");
    EXPECT_FALSE(tessaly::CBoundaryList::s_moveNoPrompt);

    EXPECT_EQ(tessaly::MakeNewBoundaryName(), "BOUNDARY1");
    // The lower-case title takes its number too, so the next free name is the one with 3.
    for (const char* title : {"BOUNDARY1", "boundary2"}) {
        tessaly::CBoundary boundary;
        boundary.m_fileTitle = title;
        boundary.Add(Mark("X", 50.0, -1.0));
        EXPECT_EQ(boundary.WriteFile(), SaveOutcome::kWritten);
    }
    EXPECT_EQ(tessaly::MakeNewBoundaryName(), "BOUNDARY3");

    list.m_databaseName = "Areas";
    tessaly::CBoundaryList::s_moveNoPrompt = true;
    // Gone has no files, so the list keeps two of the three titles. Lines ended by CR LF and by LF
    // alone are both read.
    ASSERT_TRUE(WriteFileBytes(list.GetDatabasePath(), "BOUNDARY1\r\nGone\nboundary2\n"));
    ASSERT_TRUE(list.ReadDatabase());
    ASSERT_EQ(list.GetSize(), 2);
    // The current index follows its boundary: once row 0 is gone, the one that was at index 1 is
    // found at 0.
    list.m_currentBoundary = 1;
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(list.m_currentBoundary, 0);
    EXPECT_EQ(list.WriteDatabase(), SaveOutcome::kWritten);
    EXPECT_EQ(ReadFileBytes(list.GetDatabasePath()), "boundary2\n");

    // The flag is static and shared by the lists, so it is cleared here to show that LoadSettings
    // brings it back from the file, and cleared again afterwards so that a later test starts
    // without it. The settings were saved by one of the list calls above, as no explicit save is
    // made.
    tessaly::CBoundaryList::s_moveNoPrompt = false;
    tessaly::CBoundaryList read;
    EXPECT_TRUE(read.LoadSettings());
    EXPECT_EQ(read.m_databaseName, "Areas");
    EXPECT_TRUE(tessaly::CBoundaryList::s_moveNoPrompt);
    tessaly::CBoundaryList::s_moveNoPrompt = false;
    list.RemoveAll();
}

TEST(TessalyBoundaryList, ImportsTheProgramsBoundaryDatabase)
{
    TessalyTestDrive drive;
    const std::string path = drive.drive.path().string() + "/Zones.BDY";
    ASSERT_TRUE(WriteFileBytes(path, ProgramDatabase({ProgramBoundary("Zones", 3), ProgramBoundary("", 2),
                                                      ProgramBoundary("North", 4), ProgramBoundary("Empty", 0),
                                                      ProgramBoundary("North", 3)})));
    tessaly::CBoundaryList list;
    // Of the five records the nameless one and the one without marks do not count, which leaves 3.
    EXPECT_EQ(list.ReadLegacyFile(path), 3);
    EXPECT_EQ(list.m_databaseName, "Zones");
    ASSERT_EQ(list.GetSize(), 3);
    // A boundary named like the database takes the plain title. The others get the database name,
    // their own name and the record's zero-based place in the file, so the two called North end in
    // (2) and (4).
    EXPECT_EQ(list.GetAt(0)->m_fileTitle, "Zones");
    // The record without a name is skipped whole, so the ones after it read in step.
    EXPECT_EQ(list.GetAt(1)->m_fileTitle, "Zones-North(2)");
    EXPECT_EQ(list.GetAt(2)->m_fileTitle, "Zones-North(4)");

    const tessaly::CBoundary& north = *list.GetAt(1);
    EXPECT_EQ(north.m_name, "North");
    EXPECT_EQ(north.m_description, "About North");
    ASSERT_EQ(north.GetSize(), 4);
    EXPECT_EQ(north.GetAt(3).Name, "North-M4");
    EXPECT_DOUBLE_EQ(north.GetAt(3).Latitude, 50.3 * kDeg);
    EXPECT_FALSE(north.m_displayStatus);
    EXPECT_TRUE(north.m_fill);
    EXPECT_EQ(north.m_fillStyle, 3);
    EXPECT_FALSE(north.m_alarmOnEntry);
    EXPECT_TRUE(north.m_logAIS);
    EXPECT_EQ(north.m_colour, 0x00AA55u);
    EXPECT_TRUE(north.m_showLabels);

    // The files were written and read back equal; the empty record wrote none.
    tessaly::CBoundary reread;
    ASSERT_TRUE(reread.Open("Zones-North(2)"));
    EXPECT_EQ(reread.GetSize(), 4);
    EXPECT_EQ(reread.m_fillStyle, 3);
    EXPECT_FALSE(std::filesystem::exists(tessaly::CBoundary::GetMarksPath("Zones-Empty(3)")));
    list.RemoveAll();
}

TEST(TessalyBoundaryList, DamagedLegacyFilesImportWhatIsWhole)
{
    TessalyTestDrive drive;
    const std::string whole = ProgramDatabase({ProgramBoundary("A", 3), ProgramBoundary("B", 3)});
    struct Case {
        const char* what;
        std::string bytes;
        int imported;
    } cases[] = {
        {"empty", "", 0},
        {"cut in the last mark", whole.substr(0, whole.size() - 5), 2},
        {"mark count beyond the file", [&] {
             // The count lies at offset 52: 36 bytes before the first record, two 4-byte lengths,
             // and texts of 1 and 7 characters.
             std::string b = whole;
             // First record: length 1 "A", length 7 "About A", then the block with the count.
             routes::PutInt32At(b.data(), 36 + 4 + 1 + 4 + 7, 0x40000000);
             return b;
         }(),
         1},
        {"negative name length", [&] {
             std::string b = whole;
             // Offset 36 is the length of the first record's name; with a negative length there
             // nothing is imported.
             routes::PutInt32At(b.data(), 36, -1);
             return b;
         }(),
         0},
    };
    for (const Case& c : cases) {
        // The cases share one path, so each write replaces the file of the case before, and each
        // case reads into a new list.
        const std::string path = drive.drive.path().string() + "/Damaged.BDY";
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        tessaly::CBoundaryList list;
        EXPECT_EQ(list.ReadLegacyFile(path), c.imported) << c.what;
        list.RemoveAll();
    }
}
