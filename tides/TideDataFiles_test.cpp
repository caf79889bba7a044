#include "tides/TideDataFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tides/NP159.h"
#include "tides/TideTestSupport.h"

namespace {

using tidetest::TideWorld;

// Record builders written from the file layouts, independently of the reader.
void PutInverted(std::string& record, std::size_t offset, std::size_t width, const std::string& text)
{
    for (std::size_t i = 0; i < width; ++i)
        record[offset + i] = static_cast<char>(i < text.size() ? ~static_cast<unsigned char>(text[i]) : 0xFF);
    record[offset + width] = 0;
}

void PutDouble(std::string& record, std::size_t offset, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        record[offset + static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutInt32(std::string& record, std::size_t offset, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

std::string PortRecord(const std::string& code, const std::string& name, double z0 = 3.0, int hhmm = 0)
{
    std::string r(224, '\x55');
    PutInverted(r, 0, 8, code);
    PutInverted(r, 9, 40, name);
    PutInverted(r, 50, 40, "Test Area");
    PutDouble(r, 96, -5.05);
    PutDouble(r, 104, 51.7);
    const double values[13] = {z0, 173, 2.22, 217, 0.81, 131, 0.07, 355, 0.07, 320, 0.01, 354, 0.001};
    for (int i = 0; i < 13; ++i)
        PutDouble(r, 112 + 8 * static_cast<std::size_t>(i), values[i]);
    PutInt32(r, 216, hhmm);
    return r;
}

// A record of the tables of the year: a code, a second text, thirteen values from `base` a
// centimetre apart, as a port's month to month are.
std::string TableRecord(const std::string& code, const std::string& second, double base)
{
    std::string r(128, '\0');
    PutInverted(r, 0, 8, code);
    PutInverted(r, 9, 8, second);
    for (int i = 0; i < 13; ++i)
        PutDouble(r, 24 + 8 * static_cast<std::size_t>(i), base + i * 0.01);
    return r;
}

std::string MeanLevelRecord(const std::string& code, int lag)
{
    std::string r(88, '\0');
    PutInverted(r, 0, 8, code);
    PutInt32(r, 12, lag);
    for (int i = 0; i < 9; ++i)
        PutDouble(r, 16 + 8 * static_cast<std::size_t>(i), 6.0 + i / 10.0);
    return r;
}

std::string CoTidalEntry(std::int16_t number, char fill)
{
    std::string r(66, fill);
    r[0] = static_cast<char>(number & 0xFF);
    r[1] = static_cast<char>((number >> 8) & 0xFF);
    return r;
}

void Write(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes)) << path;
}

std::vector<std::string> Codes(const CNP159& tides)
{
    std::vector<std::string> codes;
    for (const auto& p : tides.ports)
        codes.push_back(p->code);
    return codes;
}

TEST(TideDataFiles, FileNamesCarryTheYearInTwoDigits)
{
    TideWorld world;
    const std::string folder = GetTideFolder();
    EXPECT_EQ(folder, world.drive.folder() + "MyData/Tides/");
    EXPECT_EQ(GetTideFilePath(2007, "Part3"), folder + "Part307.DAT");
    EXPECT_EQ(GetTideFilePath(2020, "TableVI"), folder + "TableVI20.DAT");
    EXPECT_EQ(GetTideFilePath(2100, "S2"), folder + "S200.DAT");
    EXPECT_EQ(GetCoTidalFilePath(), folder + "CoTidal.dat");
}

TEST(TideDataFiles, PortsAndTheirTablesAreRead)
{
    TideWorld world;
    Write(GetTideFilePath(2007, "Part3"),
          PortRecord("496", "MILFORD HAVEN", 3.85, 130) + PortRecord("492", "Ramsey Sound") +
              PortRecord("492A", "Solva") + PortRecord("535", "Ilfracombe") +
              PortRecord("535A", "Lettered") + PortRecord("548", "Last") + PortRecord("549", "After") +
              std::string(100, '\0'));  // a trailing partial record
    Write(GetTideFilePath(2007, "TableVI"), MeanLevelRecord("492a", 2) + MeanLevelRecord("999", 1));
    Write(GetTideFilePath(2007, "Seasonal"), TableRecord("535", "548", 0.0));
    Write(GetTideFilePath(2007, "M2"), TableRecord("496", "HM", 4.0) + TableRecord("492", "G", 7.0) +
                                           TableRecord("492", "g M2", 100.0));
    Write(GetTideFilePath(2007, "S2"), TableRecord("496", "Hm", 1.0));
    Write(GetCoTidalFilePath(), CoTidalEntry(492, 'x') + CoTidalEntry(496, 'y') + "\x01");

    CNP159 tides;
    tides.LoadPorts(2007);
    EXPECT_EQ(Codes(tides), (std::vector<std::string>{"496", "492", "492A", "535", "535A", "548", "549"}));
    const CTidalPort& milford = *tides.ports[0];
    EXPECT_EQ(milford.name, "MILFORD HAVEN");
    EXPECT_EQ(milford.area, "Test Area");
    EXPECT_NEAR(milford.longitude, -5.05 * 0.017453292519943, 1e-15);
    EXPECT_NEAR(milford.latitude, 51.7 * 0.017453292519943, 1e-15);
    EXPECT_EQ(milford.meanLevel, 3.85);
    EXPECT_EQ(milford.m2Phase, 173);
    EXPECT_EQ(milford.sixthDiurnalCoefficient, 0.001);
    EXPECT_EQ(milford.timeOffset, 3600 + 30 * 60);
    // "HM" fills the M2 amplitudes of 496; "G" (upper case) is ignored; "g M2" gives phases.
    EXPECT_TRUE(milford.m2Amplitudes.present);
    EXPECT_DOUBLE_EQ(milford.m2Amplitudes.values[1], 4.01);
    EXPECT_FALSE(milford.m2Phases.present);
    EXPECT_TRUE(milford.s2Amplitudes.present);
    EXPECT_TRUE(tides.ports[1]->m2Phases.present);
    EXPECT_EQ(tides.ports[1]->m2Phases.values[0], 100.0);
    // Mean levels by code ignoring case.
    EXPECT_TRUE(tides.ports[2]->meanLevels.present);
    EXPECT_EQ(tides.ports[2]->meanLevels.lagDays, 2);
    EXPECT_FALSE(tides.ports[1]->meanLevels.present);
    // The seasonal range runs from 535 to 548 inclusive in list order, lettered codes too.
    for (std::size_t i = 0; i < tides.ports.size(); ++i)
        EXPECT_EQ(tides.ports[i]->seasonal.present, i >= 3 && i <= 5) << tides.ports[i]->code;
    // Co-tidal entry 492 goes to "492", the first whose leading number is 492.
    EXPECT_EQ(tides.ports[1]->coTidal[0], 'x');
    EXPECT_EQ(tides.ports[0]->coTidal[0], 'y');
    double slot2 = 0;
    std::memcpy(&slot2, tides.ports[2]->coTidal.data() + 8, sizeof slot2);
    EXPECT_EQ(slot2, DBL_MAX);  // "492A" kept its reset block
    // The damaged end of the port file is reported with the file's name.
    const auto messages = tides.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Part307.DAT"), std::string::npos);
}

TEST(TideDataFiles, CoTidalGoesToTheFirstPortOfTheNumber)
{
    TideWorld world;
    Write(GetTideFilePath(2020, "Part3"), PortRecord("492A", "Solva") + PortRecord("492", "Ramsey"));
    Write(GetCoTidalFilePath(), CoTidalEntry(492, 'z'));
    CNP159 tides;
    tides.LoadPorts(2020);
    ASSERT_EQ(tides.ports.size(), 2u);
    EXPECT_EQ(tides.ports[0]->coTidal[63], 'z');
    EXPECT_NE(tides.ports[1]->coTidal[63], 'z');
}

TEST(TideDataFiles, SeasonalRangeEndingBeforeItStartsChangesNothing)
{
    TideWorld world;
    Write(GetTideFilePath(2020, "Part3"), PortRecord("548", "Last") + PortRecord("535", "First"));
    Write(GetTideFilePath(2020, "Seasonal"), TableRecord("535", "548", 0.0) + TableRecord("548", "548", 0.5));
    CNP159 tides;
    tides.LoadPorts(2020);
    EXPECT_TRUE(tides.ports[0]->seasonal.present);  // only the one-port range "548".."548"
    EXPECT_EQ(tides.ports[0]->seasonal.values[0], 0.5);
    EXPECT_FALSE(tides.ports[1]->seasonal.present);
}

// Which port a record of each file goes to, among ports whose codes differ by case, by leading
// zeros and by letter: the tables name a port's code as written, letter case aside, and go to the
// first port of it; the seasonal ranges run in list order to the first port of their last code
// (or to the end), a later record's table replacing an earlier one's; a co-tidal entry goes to
// the first port of its number.
TEST(TideDataFiles, EachRecordGoesToTheFirstPortOfItsCode)
{
    const std::vector<std::string> codes = {"492", "0492", "492A", "492a", "535", "548", "560"};
    constexpr double kNone = -1;
    struct Row {
        const char* file;
        std::string records;
        double (*taken)(const CTidalPort&);  // what the port took, kNone for nothing
        std::vector<double> expected;        // for each port, in list order
    } rows[] = {
        {"TableVI", MeanLevelRecord("492a", 3) + MeanLevelRecord("0492", 4) + MeanLevelRecord("999", 5),
         [](const CTidalPort& p) { return p.meanLevels.present ? p.meanLevels.lagDays : kNone; },
         {kNone, 4, 3, kNone, kNone, kNone, kNone}},
        {"M2", TableRecord("492", "Hm", 1) + TableRecord("492", "Hm", 2) + TableRecord("492A", "hm", 3),
         [](const CTidalPort& p) { return p.m2Amplitudes.present ? p.m2Amplitudes.values[0] : kNone; },
         {2, kNone, 3, kNone, kNone, kNone, kNone}},
        {"S2", TableRecord("0492", "Hm", 5) + TableRecord("492a", "Hm", 6),
         [](const CTidalPort& p) { return p.s2Amplitudes.present ? p.s2Amplitudes.values[0] : kNone; },
         {kNone, 5, 6, kNone, kNone, kNone, kNone}},
        {"Seasonal",
         TableRecord("492A", "535", 1) + TableRecord("548", "999", 2) + TableRecord("0492", "492a", 3) +
             TableRecord("560", "492", 4) + TableRecord("999", "560", 5),
         [](const CTidalPort& p) { return p.seasonal.present ? p.seasonal.values[0] : kNone; },
         {kNone, 3, 3, 1, 1, 2, 2}},
        {"CoTidal", CoTidalEntry(492, 'a') + CoTidalEntry(548, 'b') + CoTidalEntry(548, 'c') + CoTidalEntry(7, 'd'),
         [](const CTidalPort& p) { return p.coTidal[0] == 0 ? kNone : static_cast<double>(p.coTidal[0]); },
         {'a', kNone, kNone, kNone, kNone, 'c', kNone}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        TideWorld world;
        std::string ports;
        for (const std::string& code : codes)
            ports += PortRecord(code, "PORT");
        Write(GetTideFilePath(2020, "Part3"), ports);
        Write(std::string(row.file) == "CoTidal" ? GetCoTidalFilePath() : GetTideFilePath(2020, row.file),
              row.records);
        CNP159 tides;
        tides.LoadPorts(2020);
        ASSERT_EQ(Codes(tides), codes);
        std::vector<double> taken;
        for (const auto& port : tides.ports)
            taken.push_back(row.taken(*port));
        EXPECT_EQ(taken, row.expected);
    }
}

TEST(TideDataFiles, MissingPortFileGivesNoPortsAndBadValuesLeaveAPortOut)
{
    TideWorld world;
    CNP159 tides;
    tides.LoadPorts(2020);
    EXPECT_TRUE(tides.ports.empty());
    EXPECT_TRUE(tides.TakeMessages().empty());  // a missing file is no error

    std::string bad = PortRecord("500", "Broken");
    PutDouble(bad, 112 + 16, std::numeric_limits<double>::quiet_NaN());
    Write(GetTideFilePath(2020, "Part3"), PortRecord("496", "Good") + bad);
    Write(GetTideFilePath(2020, "TableVI"), MeanLevelRecord("496", -4));
    tides.LoadPorts(2020);
    EXPECT_EQ(Codes(tides), std::vector<std::string>{"496"});
    EXPECT_FALSE(tides.ports[0]->meanLevels.present);
    const auto messages = tides.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("record 2"), std::string::npos);
    EXPECT_NE(messages[0].find("500"), std::string::npos);
    EXPECT_NE(messages[1].find("TableVI20.DAT"), std::string::npos);
    // The file's port predicts (the built-in factor table is enough).
    tides.LoadBuiltInFactors();
    EXPECT_NE(tides.ComputeHeight(1, 1, tides.ports[0].get(), 0.0), 0.0);
}

TEST(TideDataFiles, SelectPortLoadsTheFilesOfTheYear)
{
    TideWorld world;
    Write(GetTideFilePath(2021, "Part3"), PortRecord("496", "MILFORD HAVEN"));
    CNP159 tides;
    tides.year = 2021;
    CTidalPort* port = tides.SelectPort(0);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->name, "MILFORD HAVEN");
}

}  // namespace

namespace {

// The user's files add to the built-in ports; a file's port replaces the built-in port of the
// same number in its place, under the built-in code.
TEST(TideDataFiles, UserFilePortsReplaceBuiltInPortsOfTheSameNumber)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2023);
    const std::size_t builtIn = tides.ports.size();
    EXPECT_FALSE(tides.LoadDataFilePorts());
    EXPECT_EQ(tides.ports.size(), builtIn);

    Write(GetTideFilePath(2023, "Part3"), PortRecord("0496", "MY MILFORD") + PortRecord("999", "NEW PORT"));
    ASSERT_TRUE(tides.LoadDataFilePorts());
    ASSERT_EQ(tides.ports.size(), builtIn + 1);
    EXPECT_EQ(tides.ports[2]->name, "MY MILFORD");
    EXPECT_EQ(tides.ports.back()->name, "NEW PORT");
    EXPECT_EQ(tides.FindPortByCode("496"), tides.ports[2].get());
    EXPECT_EQ(tides.ports[0]->name, "Port Cardigan");
}

}  // namespace

namespace {

// Which of the ports of one number is kept, and where: the file's port takes the place of the
// first port of its number in the list (a built-in one, or one of the file before it) under that
// port's code, so of several of one number in the file the last is kept, in the first's place.
TEST(TideDataFiles, OfThePortsOfOneNumberTheFilesLastIsKeptInTheFirstsPlace)
{
    struct Kept {
        std::size_t place;  // from the end of the built-in ports; a built-in port's own place when it is replaced
        bool builtIn;
        const char* code;
        const char* name;
    };
    const struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> file;  // code, name
        std::size_t added;
        std::vector<Kept> kept;
    } rows[] = {
        {"two of a built-in number", {{"0496", "FIRST"}, {"496", "SECOND"}}, 0, {{2, true, "496", "SECOND"}}},
        {"two new of one number", {{"999", "FIRST"}, {"0999", "SECOND"}}, 1, {{0, false, "999", "SECOND"}}},
        {"letter case and blanks", {{"777A", "FIRST"}, {"888", "OTHER"}, {" 0777a ", "SECOND"}}, 2,
         {{0, false, "777A", "SECOND"}, {1, false, "888", "OTHER"}}},
        {"other numbers in between",
         {{"1", "ONE"}, {"496", "MINE"}, {"2", "TWO"}, {"001", "ONE AGAIN"}, {"0496", "MINE AGAIN"}}, 2,
         {{0, false, "1", "ONE AGAIN"}, {1, false, "2", "TWO"}, {2, true, "496", "MINE AGAIN"}}},
        {"no zero trimmed away", {{"0", "ZERO"}, {"000", "ZEROS"}, {"10", "TEN"}}, 2,
         {{0, false, "0", "ZEROS"}, {1, false, "10", "TEN"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TideWorld world;
        CNP159 tides;
        tides.SetUpYear(2023);
        const std::size_t builtIn = tides.ports.size();
        ASSERT_EQ(tides.ports[2]->code, "496");
        std::string file;
        for (const auto& [code, name] : row.file)
            file += PortRecord(code, name);
        Write(GetTideFilePath(2023, "Part3"), file);
        ASSERT_TRUE(tides.LoadDataFilePorts());
        ASSERT_EQ(tides.ports.size(), builtIn + row.added);
        for (const Kept& kept : row.kept) {
            const CTidalPort& port = *tides.ports[kept.builtIn ? kept.place : builtIn + kept.place];
            EXPECT_EQ(port.code, kept.code);
            EXPECT_EQ(port.name, kept.name);
        }
    }
}

}  // namespace
