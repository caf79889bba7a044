#pragma once
// The snapshot recorder: a picture of the main window every `interval` seconds while logging
// is on, gathered at once into the zip archive of the day ("13Dec2026.zip") in the snapshot
// folder, so the folder holds one archive a day and no loose pictures.
//
// The picture itself is taken by the caller's saver (the window capture lives with the
// widgets); this class decides when, names the files and archives them.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/FileReadLimit.h"
#include "recorders/RecorderClock.h"

class CLogSnapShot {
public:
    static constexpr std::string_view kSettingsName = "SnapShot";
    // A picture that cannot be written is said once per folder and run, and the next is tried
    // at the next interval.
    static constexpr FileKind kFolderKind{"snapshot folder", {}};

    // Writes the picture to "<folder><title>.BMP"; true when written.
    using Saver = std::function<bool(const std::string& folder, const std::string& title)>;

    // Reads "SnapShot", or takes the defaults.
    CLogSnapShot();
    // Writes "SnapShot" (the set-up dialog's settings); false when it could not be saved.
    [[nodiscard]] bool SaveSettings() const;

    void SetSaver(Saver saver) { saver_ = std::move(saver); }
    // The folder of the pictures; the SNAP_SHOT folder of the month under LOGS unless given.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    void SetClock(RecorderClock clock) { clock_ = std::move(clock); }

    // Switched with logging; on makes the first picture follow at the next tick.
    void SetRunning(bool on);
    bool IsRunning() const { return running_; }
    // True while the last picture could not be written (cleared by one written, or by
    // switching): the status bar shows logging as not logging.
    bool WriteFails() const { return writeFails_; }

    // After each redraw: a picture when enabled, running and more than the interval has passed
    // since the last one. True when a picture was written.
    bool Tick();
    // One picture now, then every picture of the folder into the day's archive.
    bool TakeSnapShot();
    std::string GetFolder() const;

    bool enabled = false;
    std::int32_t interval = 600;  // seconds
    std::string prefix;

private:
    bool running_ = false;
    bool writeFails_ = false;
    double lastSnapShot_ = 0.0;
    std::string folder_;
    RecorderClock clock_;
    Saver saver_;
};
