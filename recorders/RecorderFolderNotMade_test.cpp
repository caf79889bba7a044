// Each recorder whose folder cannot be made (the raw log, the logbook, the snapshots and the
// screen recording) says why, in the system's own words: the folder of its path the system
// refused and the reason it gave, not only that the folder is missing.
#include "foundation/LogAppends.h"
#include "recorders/LogBook.h"
#include "recorders/LogSnapShot.h"
#include "recorders/RawLog.h"
#include "recorders/RecorderTestSupport.h"
#include "recorders/ScreenRecorder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using recorders_test::SteppedClock;

struct Recorder {
    const char* name;
    // Writes once into the folder given.
    std::function<void(const std::string& folder, SteppedClock& clock)> write;
};

const Recorder kRecorders[] = {
    {"raw log",
     [](const std::string& folder, SteppedClock& clock) {
         CRawLog raw;
         raw.SetFolder(folder);
         raw.SetClock(clock.Clock());
         raw.SetLogging(true);
         EXPECT_FALSE(raw.WriteLine("$GPGLL,5000.000,N,00100.000,W,120000,A*00"));
         EXPECT_TRUE(raw.WriteFails());
     }},
    {"logbook",
     [](const std::string& folder, SteppedClock& clock) {
         CLogBook book;
         book.SetFolder(folder);
         book.SetClock(clock.Clock());
         book.Settings().useLogBook = true;
         EXPECT_FALSE(book.LogNote("VESL", "Test", {-0.02, 0.87}, 1, 10.0, 5.0, 10.0, "a note"));
         EXPECT_TRUE(book.WriteFails());
     }},
    {"snapshots",
     [](const std::string& folder, SteppedClock& clock) {
         CLogSnapShot snaps;
         snaps.SetFolder(folder);
         snaps.SetClock(clock.Clock());
         snaps.SetSaver([](const std::string& f, const std::string& title) {
             return quorl::test::WriteFileBytes(f + title + ".BMP", "BM picture");
         });
         snaps.enabled = true;
         snaps.SetRunning(true);
         EXPECT_FALSE(snaps.Tick());
         EXPECT_TRUE(snaps.WriteFails());
     }},
    {"screen recording",
     [](const std::string& folder, SteppedClock& clock) {
         CMyAVI avi;
         avi.SetFolder(folder);
         avi.SetClock(clock.Clock());
         avi.SetCapture(
             [](ScreenFrame& f) {
                 f.width = 16;
                 f.height = 16;
                 f.bgra.assign(16 * 16 * 4, 0);
                 return true;
             },
             [] { return std::pair{16, 16}; });
         avi.SetReport([](const std::string&) {});
         avi.enabled = true;
         avi.SetRecording(true);
         EXPECT_FALSE(avi.Tick());
         EXPECT_TRUE(avi.WriteFails());
     }},
};

void PrintTo(const Recorder& recorder, std::ostream* out) { *out << recorder.name; }

class RecorderFolderNotMade : public ::testing::TestWithParam<Recorder> {
protected:
    void SetUp() override
    {
        before_ = SetLogFailureSink([this](const std::string& text) { said.push_back(text); });
    }
    void TearDown() override { SetLogFailureSink(std::move(before_)); }

    instruments_test::SettingsDrive drive;
    quorl::test::TempDir place;
    SteppedClock clock;
    std::vector<std::string> said;

private:
    LogFailureSink before_;
};

TEST_P(RecorderFolderNotMade, SaysTheFolderTheSystemRefusedAndItsReason)
{
    // The top of the logs' folder is a link to nowhere: the system refuses to make a folder in
    // its place whoever runs the program, as it refuses one on a read-only card or where the
    // user may not write.
    const std::filesystem::path top = place.path() / "LOGS";
    std::filesystem::create_directory_symlink(place.path() / "gone" / "LOGS", top);
    ASSERT_NE(::mkdir(top.c_str(), 0777), 0);
    const std::string systemSays = std::generic_category().message(errno);

    GetParam().write((top / "2026" / "December" / "RECORDER").string() + "/", clock);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(" cannot be written: its folder \"" + top.string() + "\" cannot be made: " + systemSays + "."),
              std::string::npos)
        << said[0];
    EXPECT_FALSE(std::filesystem::exists(place.path() / "gone"));
}

INSTANTIATE_TEST_SUITE_P(EveryRecorder, RecorderFolderNotMade, ::testing::ValuesIn(kRecorders),
                         [](const ::testing::TestParamInfo<Recorder>& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

// No drive to make the logs' folder on at all: the drive's own folder cannot be made (a file
// stands where its folder goes). The log names that file.
TEST(RecorderWithoutADrive, SaysWhyTheDrivesFolderCannotBeMade)
{
    quorl::test::TempDir place;
    const std::string file = place.folder() + "NotAFolder";
    ASSERT_TRUE(quorl::test::WriteFileBytes(file, "x"));
    const std::string drive = file + "/Quorl";
    const quorl::test::ScopedEnv noDrive("QUORL_DRIVE_C", drive.c_str());
    std::vector<std::string> said;
    LogFailureSink before = SetLogFailureSink([&said](const std::string& text) { said.push_back(text); });
    SteppedClock clock;
    CRawLog raw;
    raw.SetClock(clock.Clock());
    raw.SetLogging(true);
    EXPECT_FALSE(raw.WriteLine("$GPGLL,5000.000,N,00100.000,W,120000,A*00"));
    SetLogFailureSink(std::move(before));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("\"LOGS\" cannot be written: a file stands where its folder \"" + file + "\" goes."),
              std::string::npos)
        << said[0];
}

}  // namespace
