// The tides as the program starts them: the user's diamond file linked to its standard ports
// in the standard start, the user's tide data files read in both starts, and what could not be
// used said once.
#include "app/FrameStartTest.h"
#include "app/InputsAtBox.h"
#include "app/MainFrame.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DateTime.h"
#include "instruments/InputTestSupport.h"
#include "outside/notifex/RecordingSink.h"
#include "tides/TideDataFiles.h"
#include "tides/TideTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <gtest/gtest.h>

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes)) << path;
}

// A port record of the user's "Part3" file with Milford Haven's constants.
std::string PortRecord(const std::string& code, const std::string& name)
{
    static const double kMilford[13] = {3.85, 173, 2.22, 217, 0.81, 131, 0.07, 355, 0.07, 320, 0.01, 354, 0.001};
    return tidetest::PortFileRecord(code, name, kMilford);
}

const notifex::Box* TideNotice(const notifex::RecordingSink& sink, int* count)
{
    const notifex::Box* found = nullptr;
    *count = 0;
    for (const auto& box : sink.boxes) {
        if (box.text.rfind("Some tide data could not be used:", 0) == 0) {
            found = &box;
            ++*count;
        }
    }
    return found;
}

class TideStartUpTest : public FrameStartTest {
protected:
    notifex::RecordingSink sink;
};

// The user's diamond file off Milford Haven: its diamonds of port 496 have a stream now, its
// diamond of a port without high and low waters has none and is said once.
TEST_F(TideStartUpTest, StandardStartLinksTheDiamondFileAndGivesRealStreams)
{
    Write(GetTideFolder() + "TidalDiamond.TDD",
          tidetest::DiamondFileRecord(49, 496, 51.68, -5.17) + tidetest::DiamondFileRecord(50, 509, 51.55, -3.95));
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    CTidalDiamond& diamonds = *frame->GetTidalDiamond();
    ASSERT_EQ(diamonds.diamonds.size(), 2u);
    TidalDiamondDef& milford = *diamonds.diamonds[0];
    ASSERT_NE(milford.standardPort, nullptr);
    EXPECT_EQ(milford.portName, "MILFORD HAVEN");
    EXPECT_EQ(diamonds.diamonds[1]->standardPort, nullptr);

    int notices = 0;
    const notifex::Box* notice = TideNotice(sink, &notices);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notices, 1);
    EXPECT_NE(notice->text.find("(0509); they show no stream"), std::string::npos) << notice->text;

    // The stream at the diamond is a real one (over two hours it runs, whatever the moment).
    EXPECT_TRUE(diamonds.HasStreamAt(milford.position.x, milford.position.y));
    EXPECT_FALSE(diamonds.HasStreamAt(diamonds.diamonds[1]->position.x, diamonds.diamonds[1]->position.y));
    const std::int64_t now = GetSystemTimeAsTimeT();
    double most = 0.0;
    for (std::int64_t t = now; t <= now + 2 * 3600; t += 1800)
        most = std::max(most, diamonds.GetStreamAt(milford.position.x, milford.position.y, t, *frame->GetNP159()).second);
    EXPECT_GT(most, 0.0);

    // The stream thread gives the diamond its arrow and leaves the other without one.
    CTidalStreamThread* thread = frame->GetTidalStreamThread();
    ASSERT_NE(thread, nullptr);
    thread->Resume();
    bool arrow = false;
    for (std::int64_t t = now; t <= now + 2 * 3600 && !arrow; t += 1800) {
        const std::uint64_t checks = thread->ChecksDone();
        thread->SetTime(t);
        ASSERT_TRUE(thread->WaitForChecks(checks + 2, std::chrono::seconds(10)));
        std::lock_guard<std::mutex> lock(diamonds.StreamMutex());
        for (const POINT& p : milford.arrow)
            arrow = arrow || p.x != 0 || p.y != 0;
        for (const POINT& p : diamonds.diamonds[1]->arrow) {
            EXPECT_EQ(p.x, 0);
            EXPECT_EQ(p.y, 0);
        }
    }
    EXPECT_TRUE(arrow);
    frame->StopEverything();
}

// The list of the diamonds' missing standard ports cannot be written (a folder stands where it
// goes): the start says so once, naming the file and why, and links the diamonds all the same.
TEST_F(TideStartUpTest, AMissingPortsListThatCannotBeWrittenIsSaidWithItsReason)
{
    Write(GetTideFolder() + "TidalDiamond.TDD", tidetest::DiamondFileRecord(49, 496, 51.68, -5.17));
    const std::string missing = GetTideFolder() + CTidalDiamond::kMissingPortsFile;
    std::filesystem::create_directories(missing + "/kept");
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    ASSERT_NE(frame->GetTidalDiamond()->diamonds.at(0)->standardPort, nullptr);
    const std::string said = "The list of the tidal diamonds' missing standard ports \"" + missing +
                             "\" could not be written (a folder stands where the file goes): it keeps what it held";
    int count = 0;
    std::string all;
    for (const notifex::Box& box : sink.boxes) {
        count += box.text.rfind(said, 0) == 0 ? 1 : 0;
        all += box.text + "\n";
    }
    EXPECT_EQ(count, 1) << all;
    EXPECT_TRUE(std::filesystem::is_directory(missing + "/kept"));
    frame->StopEverything();
}

// The user's tide data of the year are read at start-up in both starts; a port of the files
// replaces the built-in port of the same number or adds a standard port's high and low waters,
// and a damaged file is said with the rest.
TEST_F(TideStartUpTest, UserTideFilesAreReadInBothStartsAndTheirProblemsSaidOnce)
{
    const std::string part3 = GetTideFilePath(GetLocalYear(), "Part3");
    Write(part3, PortRecord("0496", "MY MILFORD HAVEN") + PortRecord("999", "MY HARBOUR") +
                     PortRecord("509", "MY SWANSEA") + "cut");
    for (StartConfiguration configuration : {StartConfiguration::Standard, StartConfiguration::Simulation}) {
        sink.boxes.clear();
        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(configuration), 1);
        const CNP159& tides = *frame->GetNP159();
        const CTidalPort* milford = tides.FindPortByCode("496");
        ASSERT_NE(milford, nullptr);
        EXPECT_EQ(milford->name, "MY MILFORD HAVEN");
        ASSERT_NE(tides.FindPortByCode("999"), nullptr);
        EXPECT_NE(tides.FindPortByCode("489"), nullptr);  // the built-in ports stay
        // A file's standard port that is not built in gets its high and low waters.
        const CStandardPort* swansea = frame->GetStandardPortList()->FindPort("509");
        ASSERT_NE(swansea, nullptr);
        EXPECT_GT(swansea->days.size(), 700u);

        int notices = 0;
        const notifex::Box* notice = TideNotice(sink, &notices);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notices, 1);
        EXPECT_NE(notice->text.find(part3 + " ends with an incomplete record"), std::string::npos) << notice->text;
        frame->StopEverything();
    }
}

// The bytes of a record with a little-endian number put at an offset, as the tide files hold it.
template <class Number>
std::string With(std::string record, std::size_t offset, Number value)
{
    std::memcpy(&record[offset], &value, sizeof value);
    return record;
}

// A record of the tables of the year (seasonal, monthly): a code, a second text (the last port's
// code, or the kind), thirteen values.
std::string TableRecord(const std::string& code, const std::string& second, double value)
{
    std::string r(128, '\0');
    for (std::size_t i = 0; i < 8; ++i) {
        r[i] = static_cast<char>(i < code.size() ? ~static_cast<unsigned char>(code[i]) : 0xFF);
        r[9 + i] = static_cast<char>(i < second.size() ? ~static_cast<unsigned char>(second[i]) : 0xFF);
    }
    for (std::size_t i = 0; i < 13; ++i)
        r = With(r, 24 + 8 * i, value);
    return r;
}

// A port's mean-level table: lag 2 days, nine levels.
std::string MeanLevelRecord(const std::string& code, double level)
{
    std::string r(88, '\0');
    for (std::size_t i = 0; i < 8; ++i)
        r[i] = static_cast<char>(i < code.size() ? ~static_cast<unsigned char>(code[i]) : 0xFF);
    r = With(r, 12, std::int32_t{2});
    for (std::size_t i = 0; i < 9; ++i)
        r = With(r, 16 + 8 * i, level);
    return r;
}

}  // namespace

// A user's tide file whose records hold values no real port has (a mean level or an amplitude
// of 1e30 m, a phase past a turn, a negative amplitude, a latitude past the pole, a time offset
// of no time zone): each such port is left out of a real start and said by its record and
// code, as one holding no number is, and the file's other ports are kept; tables of the year
// with such values are ignored and said the same way.
TEST_F(TideStartUpTest, PortsOfValuesNoRealPortHasAreLeftOutAndSaid)
{
    const std::string part3 = GetTideFilePath(GetLocalYear(), "Part3");
    const std::string harbour = PortRecord("999", "MY HARBOUR");
    struct Row {
        const char* code;
        std::size_t offset;  // in the port record
        double value;
        const char* said;
    } rows[] = {
        {"901", 112, 1e30, "mean level Z0 of 1e+30 m; a port's lies from -30 to 30)"},
        {"902", 112 + 2 * 8, 1e30, "M2 amplitude H of 1e+30 m; a port's lies from 0 to 20)"},
        {"903", 112 + 3 * 8, 400, "S2 phase g of 400 degrees; a port's lies from 0 to 360)"},
        {"904", 112 + 6 * 8, -0.5, "K1 amplitude H of -0.5 m; a port's lies from 0 to 20)"},
        {"905", 112 + 10 * 8, 1e30, "quarter-diurnal coefficient of 1e+30 per metre; a port's lies from -5 to 5)"},
        {"906", 104, 95, "latitude of 95 degrees; a port's lies from -90 to 90)"},
    };
    std::string file = harbour;
    for (const Row& row : rows)
        file += With(PortRecord(row.code, "ABSURD"), row.offset, row.value);
    file += With(PortRecord("907", "ABSURD"), 216, std::int32_t{9999});
    Write(part3, file);
    Write(GetTideFilePath(GetLocalYear(), "TableVI"), MeanLevelRecord("999", 1e30));
    Write(GetTideFilePath(GetLocalYear(), "Seasonal"), TableRecord("999", "999", 1e30));
    Write(GetTideFilePath(GetLocalYear(), "M2"), TableRecord("999", "Hm", 1e30));

    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    const CNP159& tides = *frame->GetNP159();
    const CTidalPort* kept = tides.FindPortByCode("999");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name, "MY HARBOUR");
    EXPECT_FALSE(kept->meanLevels.present);
    EXPECT_FALSE(kept->seasonal.present);
    EXPECT_FALSE(kept->m2Amplitudes.present);
    int notices = 0;
    const notifex::Box* notice = TideNotice(sink, &notices);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notices, 1);
    int record = 2;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(tides.FindPortByCode(row.code), nullptr);
        EXPECT_NE(notice->text.find(part3 + ", record " + std::to_string(record++) + " (tide port " + row.code +
                                    ") holds a value no tide port has (" + row.said + "; the port has been left out."),
                  std::string::npos)
            << notice->text;
    }
    EXPECT_EQ(tides.FindPortByCode("907"), nullptr);
    EXPECT_NE(notice->text.find("(tide port 907) holds a value no tide port has (time offset 9999 in hours and minutes"),
              std::string::npos)
        << notice->text;
    // The tables' lines: their file and record, the port, the value; the port keeps none of them.
    for (const char* table : {"TableVI", "Seasonal", "M2"}) {
        const std::size_t at = notice->text.find(GetTideFilePath(GetLocalYear(), table) + ", record 1 (tide port");
        ASSERT_NE(at, std::string::npos) << table << "\n" << notice->text;
        const std::string line = notice->text.substr(at, notice->text.find('\n', at) - at);
        EXPECT_NE(line.find("holds a value no tide port has ("), std::string::npos) << line;
        EXPECT_NE(line.find(" of 1e+30 m; a port's lies from "), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.size() - 10), "; ignored.") << line;
    }
    frame->StopEverything();
}

// Constants each within its own range but all at its edges make a curve of hundreds of
// kilometres (the sixth-diurnal term grows with the cube of the wave); so do a real port's
// constants with a monthly M2 table of 20 m. Neither port is kept, and each is said with its
// record; a port of the largest real tides (the Bay of Fundy's some 16 m range) is kept.
TEST_F(TideStartUpTest, PortsWhoseConstantsTogetherMakeATideNoPortHasAreLeftOutAndSaid)
{
    const std::string part3 = GetTideFilePath(GetLocalYear(), "Part3");
    static const double kEdges[13] = {30, 360, 20, 360, 20, 360, 20, 360, 20, 360, 5, 360, 5};
    static const double kFundy[13] = {7.2, 100, 6.3, 140, 1.0, 10, 0.5, 330, 0.3, 200, 0.02, 100, 0.002};
    Write(part3, PortRecord("999", "MY HARBOUR") + tidetest::PortFileRecord("908", "EDGES", kEdges) +
                     PortRecord("909", "MONTHLY") + tidetest::PortFileRecord("910", "FUNDY", kFundy));
    Write(GetTideFilePath(GetLocalYear(), "M2"), TableRecord("909", "Hm", 20.0));

    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    const CNP159& tides = *frame->GetNP159();
    EXPECT_NE(tides.FindPortByCode("999"), nullptr);
    EXPECT_NE(tides.FindPortByCode("910"), nullptr);
    int notices = 0;
    const notifex::Box* notice = TideNotice(sink, &notices);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notices, 1);
    for (const auto& [code, record] : {std::pair{"908", 2}, std::pair{"909", 3}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(tides.FindPortByCode(code), nullptr);
        const std::string said = part3 + ", record " + std::to_string(record) + " (tide port " + code +
                                 ") holds constants that make a tide no port has (rising and falling up to ";
        const std::size_t at = notice->text.find(said);
        ASSERT_NE(at, std::string::npos) << notice->text;
        const std::string line = notice->text.substr(at, notice->text.find('\n', at) - at);
        EXPECT_NE(line.find(" m from its mean level; a port's stays within 25 m of it); the port has been left out."),
                  std::string::npos)
            << line;
    }
    EXPECT_EQ(notice->text.find("(tide port 910)"), std::string::npos) << notice->text;
    frame->StopEverything();
}

// A damaged tide file of the user's is said at start-up; the program does not sit deaf to its
// position inputs while that notice waits for its OK (a wheelhouse PC restarted with nobody at
// it gets its fixes all the same).
TEST_F(TideStartUpTest, TheTideNoticeWaitsForItsOkWithTheInputsAlreadyOpen)
{
    Write(GetTideFilePath(GetLocalYear(), "Part3"), PortRecord("999", "MY HARBOUR") + "cut");
    InputsAtBox watch("Some tide data could not be used:");
    auto frame = MakeFrame();
    watch.frame = [&frame] { return frame.get(); };
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    ASSERT_TRUE(frame->GetStartUpReport().udpListening);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(watch.listening);
    frame->StopEverything();
}

// The program's own tide data start without a word: the notice is for what the user's files
// and diamonds could not give.
TEST_F(TideStartUpTest, TheProgramsOwnTideDataStartWithoutANotice)
{
    for (StartConfiguration configuration : {StartConfiguration::Standard, StartConfiguration::Simulation}) {
        sink.boxes.clear();
        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(configuration), 1);
        int notices = 0;
        const notifex::Box* notice = TideNotice(sink, &notices);
        EXPECT_EQ(notices, 0) << (notice ? notice->text : std::string());
        EXPECT_NE(frame->GetNP159()->FindPortByCode("513"), nullptr);  // Barry
        frame->StopEverything();
    }
}

// A user's port file at its byte limit, made of the smallest records a port has, each of its own
// number: a real start takes every port, and the ports of a number the program holds already
// replace those in their places.
TEST_F(TideStartUpTest, APortFileAtItsLimitOfPortsOfTheirOwnNumbersIsTakenWhole)
{
    constexpr std::size_t kRecord = 224;
    const std::size_t count = kMostTideFileBytes / kRecord;
    std::string file;
    file.reserve(count * kRecord);
    file += PortRecord("0496", "MY MILFORD HAVEN");
    for (std::size_t i = 1; i < count; ++i)
        file += PortRecord(std::to_string(100000 + i), "PORT");
    ASSERT_LE(file.size(), kMostTideFileBytes);
    Write(GetTideFilePath(GetLocalYear(), "Part3"), file);

    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    const CNP159& tides = *frame->GetNP159();
    const CTidalPort* milford = tides.FindPortByCode("496");
    ASSERT_NE(milford, nullptr);
    EXPECT_EQ(milford->name, "MY MILFORD HAVEN");
    EXPECT_NE(tides.FindPortByCode(std::to_string(100000 + count - 1)), nullptr);
    frame->StopEverything();
}

// Each table file of the year, and the co-tidal file, at its byte limit of records that name no
// port but the last, read beside a port file at its limit: a real start reads every record, and
// the last finds its port (Milford Haven, "0496" in the files) among the file's 74,898.
TEST_F(TideStartUpTest, ATableFileAtItsLimitOfRecordsBesideAPortFileAtItsLimitIsReadWhole)
{
    constexpr std::size_t kPortRecord = 224;
    const std::size_t ports = kMostTideFileBytes / kPortRecord;
    std::string part3;
    part3.reserve(ports * kPortRecord);
    for (std::size_t i = 1; i < ports; ++i)
        part3 += PortRecord(std::to_string(100000 + i), "PORT");
    part3 += PortRecord("0496", "MY MILFORD HAVEN");
    Write(GetTideFilePath(GetLocalYear(), "Part3"), part3);
    part3.clear();
    part3.shrink_to_fit();

    const auto coTidalEntry = [](std::int16_t number, char fill) {
        std::string entry(2 + 64, fill);
        std::memcpy(&entry[0], &number, sizeof number);
        return entry;
    };
    struct Row {
        const char* file;
        std::string elsewhere;  // a record naming no port of the files
        std::string milford;    // the last record, for "0496"
        bool (*taken)(const CTidalPort&);
    } rows[] = {
        {"TableVI", MeanLevelRecord("NONE", 1.0), MeanLevelRecord("0496", 1.5),
         [](const CTidalPort& p) { return p.meanLevels.present && p.meanLevels.levels[0] == 1.5; }},
        {"Seasonal", TableRecord("NONE", "NONE", 0.1), TableRecord("0496", "0496", 0.25),
         [](const CTidalPort& p) { return p.seasonal.present && p.seasonal.values[0] == 0.25; }},
        {"M2", TableRecord("NONE", "Hm", 1.0), TableRecord("0496", "Hm", 2.5),
         [](const CTidalPort& p) { return p.m2Amplitudes.present && p.m2Amplitudes.values[0] == 2.5; }},
        {"S2", TableRecord("NONE", "Hm", 1.0), TableRecord("0496", "Hm", 0.75),
         [](const CTidalPort& p) { return p.s2Amplitudes.present && p.s2Amplitudes.values[0] == 0.75; }},
        {"CoTidal.dat", coTidalEntry(1, 'n'), coTidalEntry(496, 'm'),
         [](const CTidalPort& p) { return p.coTidal[0] == 'm' && p.coTidal[63] == 'm'; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string path = std::string(row.file) == "CoTidal.dat" ? GetCoTidalFilePath()
                                                                         : GetTideFilePath(GetLocalYear(), row.file);
        const std::size_t records = kMostTideFileBytes / row.elsewhere.size();
        std::string file;
        file.reserve(records * row.elsewhere.size());
        for (std::size_t i = 1; i < records; ++i)
            file += row.elsewhere;
        file += row.milford;
        ASSERT_LE(file.size(), kMostTideFileBytes);
        Write(path, file);

        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        const CTidalPort* milford = frame->GetNP159()->FindPortByCode("496");
        ASSERT_NE(milford, nullptr);
        EXPECT_EQ(milford->name, "MY MILFORD HAVEN");
        EXPECT_TRUE(row.taken(*milford));
        frame->StopEverything();
        std::filesystem::remove(path);
    }
}
