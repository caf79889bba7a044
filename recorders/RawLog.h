#pragma once
// The raw data log: every received instrument line, exactly as it arrived (its own talker
// letters kept), in text files of an hour block each, with "$GPZDA" time-tag lines in
// universal time between them so that a voyage can be replayed or examined later.
//
// A time tag goes before the first line after logging is switched on, before every GGA line
// and every "!AIVDO," line (own-ship AIS position), and otherwise before the first line once
// 60 s of the program clock have passed since the last tag, and at the start of every new file
// so that each file replays on its own. Each line is appended with one
// write to a file opened for it alone, so a killed program loses at most that line.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/FileReadLimit.h"
#include "recorders/RecorderClock.h"

// The time-tag line of a universal time: "$GPZDA,hhmmss.ss,dd,mm,yyyy,00,00*hh" and CR LF.
std::string BuildUtcTimeTag(const DateTimeDef& utc);

class CRawLog {
public:
    static constexpr std::string_view kSettingsName = "RAW LOG";
    static constexpr double kTimeTagSeconds = 60.0;
    // One file holds a block of one to twenty-four hours; a day's block of the busiest input,
    // AIS at 38,400 baud (some 330 MB), with the instruments beside it, stays under 512 MiB.
    // The replay reads a log a block at a time and keeps its lines, about the file's size
    // again, and refuses a larger one unread; the writer stops a file at the same size, so
    // that every log it writes can be replayed.
    static constexpr std::uint64_t kMostFileBytes = std::uint64_t{512} << 20;
    static constexpr FileKind kFileKind{
        "raw log", "Nothing of it is replayed: the replay keeps the log it had, and the file is left as it is."};

    // Reads "RAW LOG", or takes the defaults; a stored status switched on resumes logging.
    CRawLog();

    // Writes "RAW LOG"; false when it could not be saved.
    [[nodiscard]] bool SaveSettings() const;

    // Switches logging; a change of state also makes the next line carry a time tag.
    void SetLogging(bool on);
    bool IsLogging() const { return status_; }
    // The title of the current file; empty while logging is off.
    const std::string& GetFileTitle() const { return fileTitle_; }
    std::string GetFilePath() const;
    std::int64_t GetFileLength() const { return fileLength_; }
    std::int16_t GetHourInterval() const { return hourInterval_; }
    void SetHourInterval(int hours);

    // The folder of the raw files; the RAW_DATA folder of the month under LOGS unless given.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    void SetClock(RecorderClock clock) { clock_ = std::move(clock); }

    // Appends one received line (its own line end and any CR or LF inside are dropped). False
    // while logging is off or when the file cannot be written. A line that would take the file
    // past kMostFileBytes is not written (said once per file and run by its name and figures):
    // the file keeps what it held, and the log goes on in the next block's file. A line that
    // cannot be written (a file where the log's folder goes, a full disk) is said once per file
    // and run by its name and the reason, and reception goes on.
    [[nodiscard]] bool WriteLine(std::string_view line);
    // True while the last line could not be written (cleared by a line written, or by
    // switching logging): the status bar shows the log as not logging.
    bool WriteFails() const { return writeFails_; }

    // Kept for the set-up dialog; the recorder does not use them.
    bool reservedFlag = false;
    bool addTimeTag = true;
    std::int16_t timeTagFrequency = 300;

private:
    std::string fileTitle_;
    bool status_ = false;
    std::int16_t hourInterval_ = 6;
    std::int64_t fileLength_ = 0;
    double lastTimeTag_ = 0.0;
    std::string lastPath_;  // the file the last line went to
    bool tagDue_ = true;
    bool writeFails_ = false;
    std::string folder_;
    RecorderClock clock_;
};
