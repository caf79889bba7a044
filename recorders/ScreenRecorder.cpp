#include "recorders/ScreenRecorder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "foundation/LogAppends.h"

namespace {

constexpr std::string_view kNotWrittenThen =
    "The screen is not recorded in it; the program goes on, tries again at the next frame and says this once for "
    "the file.";

// Room for the index and chunk headers a frame adds besides its pixels.
constexpr std::int64_t kFrameOverhead = 64 * 1024;

// Copies the part of `from` that fits into `to` (whose size stays); the rest of `to` black.
void FitFrame(const ScreenFrame& from, ScreenFrame& to)
{
    std::fill(to.bgra.begin(), to.bgra.end(), std::uint8_t{0});
    const int rows = std::min(from.height, to.height);
    const int columns = std::min(from.width, to.width);
    if (rows <= 0 || columns <= 0 || from.bgra.size() < static_cast<std::size_t>(from.width) * from.height * 4)
        return;
    for (int y = 0; y < rows; ++y)
        std::memcpy(&to.bgra[static_cast<std::size_t>(y) * to.width * 4],
                    &from.bgra[static_cast<std::size_t>(y) * from.width * 4], static_cast<std::size_t>(columns) * 4);
}

}  // namespace

CMyAVI::CMyAVI()
{
    CConfigFile file;
    if (file.OpenForRead(kSettingsName)) {
        enabled = file.ReadBool(false);
    }
}

CMyAVI::~CMyAVI()
{
    Close();
}

bool CMyAVI::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    file.WriteBool("Enabled", enabled);
    return file.Close();
}

void CMyAVI::Report(const std::string& line) const
{
    // FFmpeg's own words, for whoever reads the standard error; the user is told once per file
    // (SayLogNotWritten), and the recording goes on at the next tick that works.
    if (report_)
        report_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

std::string CMyAVI::Folder() const
{
    return folder_.empty() ? GetLogsFolder("AVI") : folder_;
}

std::string CMyAVI::BlockPath() const
{
    const std::string folder = Folder();
    return folder.empty() ? std::string() : folder + MakeHourlyStamp(kBlockHours, clock_.localNow()) + ".AVI";
}

void CMyAVI::SetRecording(bool on)
{
    running_ = on;
    writeFails_ = false;
    if (on) {
        lastFrame_ = 0.0;
    } else {
        fileKey_.clear();
        lastFrame_ = -1.0;
        Close();
    }
}

std::string CMyAVI::Close()
{
    const std::string path = writer_.Path();
    if (!writer_.IsOpen())
        return {};
    if (!writer_.Close()) {
        Report("AVI " + path + ": " + writer_.LastError());
        writeFails_ = true;
        SayLogNotWritten(path, kFileKind, writer_.LastError(), kNotWrittenThen);
    }
    return path;
}

bool CMyAVI::OpenNewFile()
{
    const std::string key = BlockPath();
    if (key.empty() || writer_.IsOpen()) {
        fileKey_.clear();
        if (key.empty()) {
            writeFails_ = true;
            SayNoLogsFolder(kFileKind, kNotWrittenThen);
        }
        return false;
    }
    std::error_code ec;
    std::string path = key;
    if (std::filesystem::exists(key, ec))
        path = Folder() + MakeSecondStamp(clock_.localNow()) + ".AVI";
    // The size of the whole virtual screen now; it stays for the whole file.
    const auto [width, height] = screenSize_ ? screenSize_() : std::pair{0, 0};
    if (width > 0 && height > 0 && (width != frame_.width || height != frame_.height)) {
        frame_.width = width;
        frame_.height = height;
        frame_.bgra.assign(static_cast<std::size_t>(width) * height * 4, 0);
    }
    if (!writer_.Open(path, frame_.width, frame_.height, 1)) {
        Report("AVI " + path + ": " + writer_.LastError());
        writeFails_ = true;
        SayLogNotWritten(path, kFileKind, LogWriteReason(Folder(), writer_.LastError()), kNotWrittenThen);
        return false;
    }
    fileKey_ = key;
    lastFrame_ = 0.0;
    return true;
}

bool CMyAVI::AddFrame(const ScreenFrame& frame)
{
    if (!writer_.IsOpen())
        return false;
    if (!writer_.AddFrame(frame.bgra.data(), frame.bgra.size())) {
        Report("AVI " + writer_.Path() + ": " + writer_.LastError());
        writeFails_ = true;
        SayLogNotWritten(writer_.Path(), kFileKind, writer_.LastError(), kNotWrittenThen);
        return false;
    }
    writeFails_ = false;
    return true;
}

bool CMyAVI::Tick()
{
    if (!enabled || !running_)
        return false;
    const double now = clock_.programSeconds();
    if (!fileKey_.empty() && lastFrame_ != 0.0 && now - lastFrame_ < kFrameSeconds)
        return false;
    const bool newBlock = fileKey_.empty() || BlockPath() != fileKey_;
    // Before the next frame would take the file past the container's limit, it is closed and
    // the recording goes on in a new file.
    const bool full = writer_.IsOpen() &&
                      writer_.BytesWritten() + static_cast<std::int64_t>(writer_.FrameBytes()) + kFrameOverhead >
                          maxFileBytes_;
    if (newBlock || full || !writer_.IsOpen()) {
        fileKey_.clear();
        lastFrame_ = -1.0;
        Close();
        if (!OpenNewFile())
            return false;
    }
    ScreenFrame captured;
    if (!capture_ || !capture_(captured))
        return false;
    FitFrame(captured, frame_);
    if (!AddFrame(frame_))
        return false;
    lastFrame_ = now;
    return true;
}
