/*
 * Turns received instrument lines into hour-block log files with time tags between them. The
 * constructor and SetLogging set the title and the tag state; WriteLine then works out the file,
 * decides on a tag, and appends tag and line together. The state that decides the next tag moves
 * on only after a successful append, so a failure does not lose a tag that was due.
 */
#include "recorders/RawLog.h"

#include <cstdio>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "foundation/DelimitedText.h"
#include "foundation/LogAppends.h"
#include "foundation/TextHelpers.h"
#include "instruments/SentenceType.h"
#include "recorders/LogBook.h"

std::string BuildUtcTimeTag(const DateTimeDef& utc)
{
    char text[64];
    // Hundredths are cut, not rounded: 670 ms gives 67 and 999 ms gives 99, so the field keeps two
    // digits and does not spill into the next second.
    std::snprintf(text, sizeof text, "$GPZDA,%02d%02d%02d.%02d,%02d,%02d,%04d,00,00", utc.hour, utc.minute,
                  utc.second, utc.millisecond / 10, utc.day, utc.month, utc.year);
    std::string line = text;
    AppendNmeaChecksum(line);
    return line;
}

CRawLog::CRawLog()
{
    CConfigFile file;
    if (file.OpenForRead(kSettingsName)) {
        // The values are read without names, so this order must stay the same as the order written
        // in SaveSettings.
        reservedFlag = file.ReadBool(false);
        status_ = file.ReadBool(false);
        addTimeTag = file.ReadBool(false);
        timeTagFrequency = file.ReadShort(0);
        hourInterval_ = NormaliseHourInterval(file.ReadInt(0));
    }
    if (status_)
        fileTitle_ = MakeHourlyStamp(hourInterval_, clock_.localNow());
}

bool CRawLog::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    file.WriteBool("", reservedFlag);
    file.WriteBool("Status", status_);
    file.WriteBool("Add Time Tag", addTimeTag);
    file.WriteInt("Time Tag Frequency", timeTagFrequency);
    file.WriteInt("Hour Interval", hourInterval_);
    return file.Close();
}

void CRawLog::SetHourInterval(int hours)
{
    hourInterval_ = NormaliseHourInterval(hours);
}

void CRawLog::SetLogging(bool on)
{
    // Without this return, switching on twice would make a new title and force another tag.
    if (on == status_)
        return;
    status_ = on;
    if (on) {
        fileTitle_ = MakeHourlyStamp(hourInterval_, clock_.localNow());
    } else {
        fileTitle_.clear();
        fileLength_ = 0;
    }
    lastTimeTag_ = 0.0;
    tagDue_ = true;
    writeFails_ = false;
}

std::string CRawLog::GetFilePath() const
{
    if (fileTitle_.empty())
        return {};
    const std::string folder = folder_.empty() ? GetLogsFolder("RAW_DATA") : folder_;
    // An empty result also stands for no folder to be had; WriteLine takes it as a failed write.
    return folder.empty() ? std::string() : folder + fileTitle_ + ".LOG";
}

bool CRawLog::WriteLine(std::string_view line)
{
    if (!status_)
        return false;
    // Made anew for each line, which is how the log rolls over: with 6-hour blocks the first line
    // at 06:00 local time goes to the "@0600" file.
    fileTitle_ = MakeHourlyStamp(hourInterval_, clock_.localNow());
    static constexpr LogAppend kRawLog{
        kMostFileBytes, kFileKind,
        "Received lines are no longer logged in it; the log goes on in the file of the next block of hours (a "
        "shorter block in the logging set-up keeps each file smaller).",
        "Received lines are not logged until it can be written again; the program goes on and says this once for "
        "the file."};
    const std::string path = GetFilePath();
    if (path.empty()) {
        writeFails_ = true;
        SayNoLogsFolder(kFileKind, kRawLog.failedThen);
        return false;
    }

    const double now = clock_.programSeconds();
    const bool ownShip = line.size() >= 7 && EqualsNoCase(line.substr(0, 7), "!AIVDO,");
    // The path comparison gives each new file its opening tag, even when the last tag is less than
    // 60 s old.
    const bool tag = tagDue_ || path != lastPath_ || ownShip || GetSentenceType(line) == kSentenceGGA || now - lastTimeTag_ >= kTimeTagSeconds;

    std::string bytes;
    if (tag)
        bytes = BuildUtcTimeTag(clock_.utcNow());
    // Tag and line share one buffer and so one append. Inner line breaks are dropped because a
    // reader would take them for the end of a line.
    for (char c : line)
        if (c != '\r' && c != '\n')
            bytes += c;
    bytes += "\r\n";
    std::int64_t length = 0;
    writeFails_ = AppendToLog(path, bytes, kRawLog, &length) != SaveOutcome::kWritten;
    if (writeFails_)
        return false;
    // Reached only after a successful write; otherwise the next line would find no tag due and the
    // file could start without one.
    lastPath_ = path;
    if (tag) {
        lastTimeTag_ = now;
        tagDue_ = false;
    }
    fileLength_ = length;
    return true;
}
