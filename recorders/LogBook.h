#pragma once
// The logbook: the voyage as rows of a CSV file. Automatic rows for the own vessel (on course,
// distance, depth or time change, or on every processed position), the tender, AIS and ARPA
// targets and echo-sounder depths; event rows for man overboard, help calls and the user's
// notes. Each row opens the file, appends one line and closes it, so the file is complete on
// disk after every row and a killed program loses at most the row being written.
//
// Rows have thirteen columns: ID, Date, Time, Source, Latitude, Longitude, PQly, Heading, SOG,
// COG, ROT, Depth and Comment. Text fields (the source and the comment) have commas, carriage
// returns and line feeds replaced by the escape markers of CDelimitedText, so every row reads
// back as thirteen fields whatever the user typed.
//
// Automatic rows are written only while logging is switched on (the status); event rows only
// while the logbook is in use. Positions are radians (x longitude, y latitude), angles degrees,
// speeds knots, depths metres; kNoValue is "not known".
//
// The rows about the own vessel (VESL, DPTH, DATA, *MOB and the vessel's notes) take their
// position, fix quality, speed and course from the own fix. While that fix is lost (the
// receiver has gone silent, or goes on talking without a fix: the watched device's IsLost)
// a row never presents them as current: its Latitude, Longitude, SOG and COG are empty and
// its PQly says "No Fix", as the console shows the lost fix. The columns stay as they are.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "foundation/NotAvailable.h"
#include "foundation/XY.h"
#include "geodesy/Spheroid.h"
#include "instruments/OwnFixWatch.h"
#include "recorders/RecorderClock.h"

class CAisTarget;

// One row of a logbook read back (the viewer fills these; the recorder only writes).
struct tagLogBookRecord {
    std::string id;
    std::string date;
    std::string time;
    std::string source;
    double latitude = kNoValue;   // degrees
    double longitude = kNoValue;  // degrees
    std::string quality;
    double heading = kNoValue;
    double sog = kNoValue;
    double cog = kNoValue;
    double rot = kNoValue;
    double depth = kNoValue;
    std::string comment;
};

// Reads one row of a logbook file (the header row gives false); the text fields' escapes are
// undone.
bool ParseLogBookRow(std::string_view line, tagLogBookRecord& record);

// The settings the set-up dialog edits, stored in "LOGBOOK".
struct LogBookSettings {
    bool useLogBook = false;       // event rows allowed (notes, man overboard, help)
    bool status = false;           // logging switched on (shared with the other recorders)
    bool logEvents = true;         // notes may be written
    bool logAllVessel = true;      // a vessel row for every processed position
    bool logOnCourseChange = false;
    bool logOnDistanceChange = false;
    bool logOnDepthChange = false; // kept for the set-up dialog
    bool logOnTimeChange = false;
    bool logTender = false;
    bool logAis = false;
    bool logMooredVessels = true;
    bool logArpa = false;
    std::int16_t hourInterval = 3;
    bool automaticFileNames = true;
    std::string fileName = "LOG_BOOK";
    double courseInterval = 1.0;         // degrees
    std::int32_t distanceInterval = 463; // metres
    double depthChange = 0.1;            // metres
    std::int32_t timeInterval = 60;      // seconds
};

// 1, 2, 3, 4, 6, 8 or 12: the hours per automatically named file nearest below a stored value.
std::int16_t NormaliseHourInterval(int hours);
// Those hours, the only ones a dialog offers, so that what it shows is what the log uses.
inline constexpr std::int16_t kHoursPerLogFile[] = {1, 2, 3, 4, 6, 8, 12};

// The kind letter of an AIS message type in the logbook's ID column: A (types 1-3), X (4),
// S (9), B (18, 19), N (21); 0 for a type that reports no position.
char AisKindLetter(int messageType);

// The position-quality text of the GPS's fix quality (GPS_QUALITY_INDICATOR); empty for any
// other value.
std::string_view GpsQualityText(int quality);

class CLogBook : public COwnFixWatch {
public:
    static constexpr std::string_view kSettingsName = "LOGBOOK";
    // A logbook file, which its writer and its viewer share. The most a real logbook takes: a
    // day's rows with AIS logged at a busy port, where the receiver runs at its full 38,400 baud
    // (some 64 reports a second of rows of about 130 bytes: 720 MB), with the vessel's row each
    // second (10 MB more); a file named by the user instead of the hour grows for as long as it
    // is kept. A row that would take the file past this is not written (said once per file and
    // run) and the file keeps every row it had; a row that cannot be written (a file where the
    // logbook's folder goes, a full disk) is said once per file and run with the reason. The
    // viewer reads a file of this size a piece at a time and keeps where each line starts, not
    // its text.
    static constexpr std::uint64_t kMostFileBytes = std::uint64_t{1} << 30;
    static constexpr FileKind kFileKind{"logbook",
                                        "It is not shown: open it with a spreadsheet or a text editor. The file is "
                                        "left as it is and the logbook goes on being written."};
    static constexpr std::string_view kHeader =
        "ID,Date,Time,Source,Latitude,Longitude,PQly,Heading,SOG,COG,ROT,Depth,Comment\r\n";

    // Reads "LOGBOOK", or takes the defaults when there is none.
    CLogBook();

    LogBookSettings& Settings() { return settings_; }
    const LogBookSettings& Settings() const { return settings_; }
    bool IsLogging() const { return settings_.status; }
    void SetStatus(bool on)
    {
        settings_.status = on;
        writeFails_ = false;
    }
    // True while the last row could not be written (cleared by a row written, or by switching
    // logging): the status bar shows the logbook as not logging.
    bool WriteFails() const { return writeFails_; }

    // Writes "LOGBOOK"; false when it could not be saved (the previous file then stays).
    [[nodiscard]] bool SaveSettings() const;

    // The current file title (an hourly stamp or the stored name) and its full path.
    std::string GetLogName() const;
    std::string GetLogPath() const;
    // The folder of the log files; the LogBook folder of the month under LOGS unless given.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    void SetClock(RecorderClock clock) { clock_ = std::move(clock); }

    // Automatic rows (written only while logging is on).
    bool LogVessel(std::string_view source, const tagXY& position, int gpsQuality, double heading,
                   double sog, double cog, double depth = kNoValue, std::string_view comment = {});
    bool LogTender(std::string_view source, const tagXY& position, double heading, double sog,
                   double cog, std::string_view comment = {});
    // An AIS target of the kind letter of its last message (A, X, S, B or N).
    bool LogAisTarget(const CAisTarget& target, char kindLetter);
    bool LogDepth(const tagXY& position, double depth);
    // What an input lost ("DATA", the input's name as source, the counts as comment); the
    // position is the vessel's, left empty when it has none.
    bool LogInputLosses(std::string_view input, const tagXY& position, std::string_view counts);
    // Status letter 'L' lost, 'Q' query, 'T' tracking.
    bool LogArpaTarget(const tagXY& position, char status, double sog, double cog, std::string_view name);

    // Event rows (written only while the logbook is in use).
    // The tidal stream is its set in degrees and drift in knots.
    bool LogManOverboard(const tagXY& position, int gpsQuality, double heading, double sog, double cog,
                         std::optional<std::pair<double, double>> tidalStream);
    // The pair, when given, fills the SOG and COG columns.
    bool LogHelpEntry(const tagXY& position, std::optional<std::pair<double, double>> values,
                      std::string_view text);
    // A note of the entry dialog (also needs "log events").
    bool LogNote(std::string_view kind, std::string_view source, const tagXY& position, int gpsQuality,
                 double heading, double sog, double cog, std::string_view comment);

    // The line of one row, with its line end (exposed for the tests and the viewer).
    std::string FormatRow(std::string_view id, std::string_view source, const tagXY& position,
                          std::string_view quality, double heading, double sog, double cog,
                          double rot, double depth, std::string_view comment) const;

private:
    // The columns a row about the own vessel takes from the own fix, as they may be written now.
    struct OwnFixColumns {
        tagXY position;
        std::string_view quality;
        double sog;
        double cog;
    };
    // `gpsQuality` -1: the row has no quality column of its own (it says "No Fix" only while
    // the fix is lost).
    OwnFixColumns OwnFix(const tagXY& position, int gpsQuality, double sog, double cog) const;
    // Every row about the own vessel is written here.
    [[nodiscard]] bool WriteOwnRow(std::string_view id, std::string_view source, const tagXY& position, int gpsQuality,
                     double heading, double sog, double cog, double depth, std::string_view comment);
    [[nodiscard]] bool Write(const std::string& line);
    bool writeFails_ = false;

    LogBookSettings settings_;
    std::string folder_;
    RecorderClock clock_;
    // The last vessel row; never stored.
    tagXY lastPosition_;
    double lastCourse_ = -1.0;
    double lastDepth_ = kNoValue;
    double lastTime_ = 0.0;
    CSpheroid spheroid_;
};
