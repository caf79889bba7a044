/*
 * Takes a picture through a saver callback at a set interval and packs the day's pictures
 * together. Tick, called repeatedly, decides whether one is due and hands over to TakeSnapShot,
 * which can also be called directly; both set the time from which the next interval counts.
 */
#include "recorders/LogSnapShot.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "foundation/LogAppends.h"
#include "foundation/Zipper.h"

CLogSnapShot::CLogSnapShot()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName))
        return;
    // The reads name no key, so their order has to stay that of the writes in SaveSettings.
    interval = file.ReadRealAsInt(600);
    enabled = file.ReadBool(true);
    running_ = file.ReadBool(true);
    prefix = file.ReadText();
}

bool CLogSnapShot::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    file.WriteInt("Interval Seconds", interval);
    file.WriteBool("Enabled", enabled);
    file.WriteBool("Running", running_);
    file.WriteText("Prefix", prefix);
    return file.Close();
}

void CLogSnapShot::SetRunning(bool on)
{
    running_ = on;
    writeFails_ = false;
    // Zero stands for no picture yet, so the next Tick takes one without waiting, if enabled.
    if (on)
        lastSnapShot_ = 0.0;
}

std::string CLogSnapShot::GetFolder() const
{
    return folder_.empty() ? GetLogsFolder("SNAP_SHOT") : folder_;
}

bool CLogSnapShot::Tick()
{
    if (!enabled || !running_)
        return false;
    const double now = clock_.programSeconds();
    // With an interval of 600 and the last picture at 1000, nothing happens at 1600, but a tick at
    // 1600.5 takes one.
    if (lastSnapShot_ != 0.0 && now - lastSnapShot_ <= interval)
        return false;
    const bool taken = TakeSnapShot();
    // A failed picture waits for the next interval too, rather than retrying at every redraw.
    lastSnapShot_ = now;
    return taken;
}

bool CLogSnapShot::TakeSnapShot()
{
    static constexpr std::string_view kNotKeptThen =
        "Snapshots are not kept until it can be written again; the program goes on and says this once for the "
        "folder.";
    const std::string folder = GetFolder();
    if (!saver_)
        return false;
    if (folder.empty()) {
        writeFails_ = true;
        SayNoLogsFolder(kFolderKind, kNotKeptThen);
        return false;
    }
    // Read once, so that the picture's name and the day packed below agree even across midnight.
    const DateTimeDef now = clock_.localNow();
    writeFails_ = !saver_(folder, prefix + MakeSecondStamp(now));
    if (writeFails_) {
        SayLogNotWritten(folder, kFolderKind,
                         LogWriteReason(folder, "the picture of the window could not be written in it"), kNotKeptThen);
        return false;
    }
    lastSnapShot_ = clock_.programSeconds();
    const std::string day = MakeHourlyStamp(0, now);  // the date alone
    ZipMatchingFiles(folder, day, "*.bmp", true);
    return true;
}
