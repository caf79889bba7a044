#include "recorders/ScreenRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "recorders/RecorderTestSupport.h"

namespace {

using recorders_test::SteppedClock;

// ffprobe's view of a video file: "codec,width,height,pix_fmt,frames".
std::string Probe(const std::string& path)
{
    std::string out = quorl::test::RunCommand(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,pix_fmt,width,height,nb_read_frames -of csv=p=0 '" + path + "' 2>&1");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

ScreenFrame Solid(int width, int height, std::uint8_t blue)
{
    ScreenFrame f;
    f.width = width;
    f.height = height;
    f.bgra.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < f.bgra.size(); i += 4) {
        f.bgra[i] = blue;
        f.bgra[i + 3] = 255;
    }
    return f;
}

TEST(AviWriter, FramesReadBackByFfprobe)
{
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "three.AVI";
    CAviWriter writer;
    ASSERT_TRUE(writer.Open(path, 64, 48)) << writer.LastError();
    for (int i = 0; i < 3; ++i) {
        const ScreenFrame f = Solid(64, 48, static_cast<std::uint8_t>(80 * i));
        ASSERT_TRUE(writer.AddFrame(f.bgra.data(), f.bgra.size())) << writer.LastError();
    }
    EXPECT_FALSE(writer.AddFrame(Solid(32, 32, 0).bgra.data(), 32 * 32 * 4));  // wrong size
    EXPECT_EQ(writer.FrameIndex(), 3);
    ASSERT_TRUE(writer.Close()) << writer.LastError();
    EXPECT_EQ(Probe(path), "rawvideo,64,48,bgra,3");
    const std::string rate = quorl::test::RunCommand("ffprobe -v error -select_streams v:0 -show_entries "
                                                     "stream=r_frame_rate -of csv=p=0 '" + path + "'");
    EXPECT_EQ(rate.substr(0, 3), "1/1");
    // An existing file is never overwritten.
    EXPECT_FALSE(writer.Open(path, 64, 48));
}

TEST(AviWriter, TopRowComesFirst)
{
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "rows.AVI";
    ScreenFrame f = Solid(16, 16, 0);
    for (int x = 0; x < 16; ++x)
        f.bgra[x * 4 + 2] = 255;  // the top row red
    CAviWriter writer;
    ASSERT_TRUE(writer.Open(path, 16, 16));
    ASSERT_TRUE(writer.AddFrame(f.bgra.data(), f.bgra.size()));
    ASSERT_TRUE(writer.Close());
    // The first decoded row's first pixel, as RGB bytes.
    const std::string rgb = quorl::test::RunCommand("ffmpeg -v error -i '" + path +
                                                    "' -frames:v 1 -f rawvideo -pix_fmt rgb24 - | head -c 3 | od -An -tu1");
    EXPECT_NE(rgb.find("255"), std::string::npos) << rgb;
    EXPECT_EQ(rgb.find("255"), rgb.find_first_not_of(' ')) << rgb;
}

class ScreenRecorderTest : public ::testing::Test {
protected:
    ScreenRecorderTest()
    {
        avi.SetFolder(folder.folder());
        avi.SetClock(clock.Clock());
        avi.SetCapture([this](ScreenFrame& f) { f = Solid(screenWidth, screenHeight, 200); return true; },
                       [this] { return std::pair{screenWidth, screenHeight}; });
        avi.SetReport([this](const std::string& line) { reports.push_back(line); });
        avi.enabled = true;
    }
    std::vector<std::string> Files() const { return recorders_test::FolderFiles(folder.path()); }
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir folder;
    SteppedClock clock;
    int screenWidth = 40;
    int screenHeight = 30;
    std::vector<std::string> reports;
    CMyAVI avi;
};

TEST_F(ScreenRecorderTest, OneFrameAMinuteIntoTheThreeHourFile)
{
    EXPECT_FALSE(avi.Tick());  // not recording yet
    avi.SetRecording(true);
    EXPECT_TRUE(avi.Tick());
    EXPECT_EQ(avi.FileKey(), folder.folder() + "13Dec2026@0300.AVI");
    clock.seconds += 59;
    EXPECT_FALSE(avi.Tick());
    clock.seconds += 1;
    EXPECT_TRUE(avi.Tick());
    // The screen grew: the file keeps its size.
    screenWidth = 50;
    clock.seconds += 60;
    EXPECT_TRUE(avi.Tick());
    // 06:00 opens the next block's file.
    clock.local = DateTimeDef::FromCalendar(2026, 12, 13, 6, 0, 0);
    clock.seconds += 60;
    EXPECT_TRUE(avi.Tick());
    avi.SetRecording(false);
    EXPECT_EQ(Files(), (std::vector<std::string>{"13Dec2026@0300.AVI", "13Dec2026@0600.AVI"}));
    EXPECT_EQ(Probe(folder.folder() + "13Dec2026@0300.AVI"), "rawvideo,40,30,bgra,3");
    EXPECT_EQ(Probe(folder.folder() + "13Dec2026@0600.AVI"), "rawvideo,50,30,bgra,1");
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScreenRecorderTest, ASecondRunInTheBlockRecordsIntoASecondStampedFile)
{
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder.folder() + "13Dec2026@0300.AVI", "earlier run"));
    avi.SetRecording(true);
    ASSERT_TRUE(avi.Tick());
    EXPECT_EQ(avi.FileKey(), folder.folder() + "13Dec2026@0300.AVI");
    EXPECT_EQ(avi.OpenPath(), folder.folder() + "13Dec2026@055930.AVI");
    avi.SetRecording(false);
    EXPECT_EQ(quorl::test::ReadFileBytes(folder.folder() + "13Dec2026@0300.AVI"), "earlier run");
    EXPECT_EQ(Probe(folder.folder() + "13Dec2026@055930.AVI"), "rawvideo,40,30,bgra,1");
}

TEST_F(ScreenRecorderTest, RollsOverBeforeTheSizeLimit)
{
    const std::int64_t frame = 40 * 30 * 4;
    avi.SetMaxFileBytes(64 * 1024 + 3 * frame + 16 * 1024);
    avi.SetRecording(true);
    for (int i = 0; i < 6; ++i) {
        clock.seconds += 60;
        clock.local.second = 30 + 5 * i;
        ASSERT_TRUE(avi.Tick()) << i;
    }
    avi.SetRecording(false);
    const auto files = Files();
    ASSERT_GE(files.size(), 2u);
    int frames = 0;
    for (const std::string& name : files) {
        const std::string path = folder.folder() + name;
        EXPECT_LE(static_cast<std::int64_t>(std::filesystem::file_size(path)), 64 * 1024 + 3 * frame + 16 * 1024);
        const std::string probe = Probe(path);
        ASSERT_TRUE(probe.starts_with("rawvideo,40,30,bgra,")) << name << ": " << probe;
        frames += std::stoi(probe.substr(probe.rfind(',') + 1));
    }
    EXPECT_EQ(frames, 6);
}

TEST_F(ScreenRecorderTest, OffAndOnWithinAMinuteTakesAFrameAtOnce)
{
    avi.SetRecording(true);
    ASSERT_TRUE(avi.Tick());
    avi.SetRecording(false);
    avi.SetRecording(true);
    clock.seconds += 5;
    clock.local.second += 5;
    EXPECT_TRUE(avi.Tick());
    EXPECT_EQ(avi.OpenPath(), folder.folder() + "13Dec2026@055935.AVI");
}

TEST_F(ScreenRecorderTest, UnwritableFolderIsReportedAndRetried)
{
    avi.SetFolder(folder.folder() + "missing/");
    avi.SetRecording(true);
    EXPECT_FALSE(avi.Tick());
    EXPECT_EQ(reports.size(), 1u);
    avi.SetFolder(folder.folder());
    EXPECT_TRUE(avi.Tick());
}

TEST_F(ScreenRecorderTest, EnabledFlagIsTheFirstSettingsLine)
{
    EXPECT_FALSE(CMyAVI().enabled);
    drive.Write("AVI Logging", "Enabled = 1\r\n");
    EXPECT_TRUE(CMyAVI().enabled);
}

}  // namespace
