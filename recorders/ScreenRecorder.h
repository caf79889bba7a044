#pragma once
// The screen recorder (CMyAVI): a time-lapse video of the whole desktop while logging is on.
// At most one frame a minute, uncompressed 32-bit frames played back at one frame a second, a
// new file every three hours ("13Dec2026@0600.AVI" in the AVI folder of the month under
// LOGS). A second run within the same three hours, or a file that has reached the container's
// size limit, goes on in a file named by the second instead, so no file is ever overwritten
// and none grows past what AVI readers accept.
//
// The screen is read by the caller's capture (it lives with the widgets); the frame size is
// fixed when a file is opened, and a screen that changed size since is cut or padded with
// black to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "recorders/AviWriter.h"
#include "recorders/RecorderClock.h"

struct ScreenFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;  // rows top first, 4 bytes a pixel
};

class CMyAVI {
public:
    static constexpr std::string_view kSettingsName = "AVI Logging";
    // A file that cannot be opened or written is said once per file and run, besides the
    // report's line (FFmpeg's own words).
    static constexpr FileKind kFileKind{"screen recording", {}};
    static constexpr double kFrameSeconds = 60.0;
    static constexpr int kBlockHours = 3;
    // The RIFF size of AVI 1.0, which every reader handles; a file closes before a frame
    // would take it past this.
    static constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 30;

    using Capture = std::function<bool(ScreenFrame& frame)>;
    using ScreenSize = std::function<std::pair<int, int>()>;
    using Reporter = std::function<void(const std::string& line)>;

    // Reads "AVI Logging" (line 1: enabled; false without the file).
    CMyAVI();
    ~CMyAVI();
    [[nodiscard]] bool SaveSettings() const;

    void SetCapture(Capture capture, ScreenSize screenSize)
    {
        capture_ = std::move(capture);
        screenSize_ = std::move(screenSize);
    }
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    void SetClock(RecorderClock clock) { clock_ = std::move(clock); }
    // Where failures are written (the standard error stream unless given).
    void SetReport(Reporter report) { report_ = std::move(report); }
    void SetMaxFileBytes(std::int64_t bytes) { maxFileBytes_ = bytes; }

    // Switched with logging: on takes a first frame at the next tick; off closes the file.
    void SetRecording(bool on);
    bool IsRecording() const { return running_; }
    // True while the last file or frame could not be written (cleared by a frame written, or
    // by switching): the status bar shows logging as not logging.
    bool WriteFails() const { return writeFails_; }

    // After every redraw; true when a frame was written.
    bool Tick();
    bool OpenNewFile();
    bool AddFrame(const ScreenFrame& frame);
    // Closes the open file; gives its path (empty when none was open).
    std::string Close();

    // The three-hour path of now, and the path of the open file.
    std::string BlockPath() const;
    const std::string& FileKey() const { return fileKey_; }
    std::string OpenPath() const { return writer_.IsOpen() ? writer_.Path() : std::string(); }

    bool enabled = false;

private:
    std::string Folder() const;
    void Report(const std::string& line) const;

    CAviWriter writer_;
    std::string fileKey_;
    double lastFrame_ = 0.0;
    bool running_ = false;
    bool writeFails_ = false;
    std::int64_t maxFileBytes_ = kMaxFileBytes;
    std::string folder_;
    RecorderClock clock_;
    Capture capture_;
    ScreenSize screenSize_;
    Reporter report_;
    ScreenFrame frame_;  // the capture buffer, kept between ticks
};
