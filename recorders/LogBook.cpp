/*
 * Writes the log book, one delimited text row for each event of the own vessel, the targets or the
 * user, and reads such rows back. The Log methods check the settings and the position, FormatRow
 * lays out the thirteen fields, and Write works out the path and appends. Rows at the own fix go
 * through WriteOwnRow, which blanks position, speed and course while the fix is lost. LogVessel
 * also compares each call with the course, position, depth and time it kept from the last due one.
 * The settings file and the rows are both read by position, so writer and reader must keep the
 * same order.
 */
#include "recorders/LogBook.h"

#include <cmath>
#include <cstdio>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "foundation/DelimitedText.h"
#include "instruments/AisTarget.h"
#include "instruments/Gps.h"
#include "foundation/LogAppends.h"

namespace {

// AIS gives rates of turn up to 708 degrees a minute either way (ITU-R M.1371); beyond that
// the value is not a rate.
constexpr double kLargestRateOfTurn = 720.0;

// The ID of the own vessel's rows.
constexpr std::string_view kVesselId = "VESL";

// Exactly (0, 0) counts as a position that was never set. A single zero is fine: x = 0 with y =
// 0.9 lies on the Greenwich meridian and is logged.
bool IsValidPosition(const tagXY& p)
{
    return !(p.x == 0.0 && p.y == 0.0) && p.x != kNoValue && p.y != kNoValue;
}

// Besides kNoValue this turns away NaN and infinities, so that neither reaches a row as a number.
bool Known(double value) { return value != kNoValue && std::isfinite(value); }

// Gives the column headings for an empty file and nothing for one that already has content, so
// rows appended later do not repeat them. Write hands it to AppendToLog through kLogBook.
std::string HeaderOfNewFile(std::int64_t length)
{
    return length == 0 ? std::string(CLogBook::kHeader) : std::string();
}

}  // namespace

// The results are 1, 2, 3, 4, 6, 8 and 12, which all divide 24, so a day splits into whole
// intervals. Values between them mostly go down, but 5 goes up to 6: 7 gives 6, 11 gives 8, and 12
// or more gives 12. Zero, as read from a settings file that lacks the line, and negative values
// give 1.
std::int16_t NormaliseHourInterval(int hours)
{
    if (hours <= 1)
        return 1;
    if (hours <= 4)
        return static_cast<std::int16_t>(hours);
    if (hours <= 7)
        return 6;
    if (hours <= 11)
        return 8;
    return 12;
}

// A message type without a letter gives the character 0, not a space or '0'; in LogAisTarget that
// ends the ID early, leaving plain "AIS".
char AisKindLetter(int messageType)
{
    switch (messageType) {
    case 1: case 2: case 3: return 'A';
    case 4: return 'X';
    case 9: return 'S';
    case 18: case 19: return 'B';
    case 21: return 'N';
    default: return 0;
    }
}

// A quality outside the three known ones gives an empty text, which leaves the column without a
// word.
std::string_view GpsQualityText(int quality)
{
    switch (quality) {
    case GPS_NO_FIX: return "No Fix";
    case GPS_FIX_2D: return "2D Fix";
    case GPS_FIX_3D: return "3D Fix";
    default: return {};
    }
}

// When the settings file cannot be opened, settings_ keeps the values it was constructed with.
// Otherwise the values are taken one after another without their names, so these reads must stay
// in the order of the writes in SaveSettings; a setting put in the middle would shift those after
// it in existing files.
CLogBook::CLogBook()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName))
        return;
    // A file that exists but is short gives false and zero for the lines it lacks.
    LogBookSettings& s = settings_;
    s.useLogBook = file.ReadBool(false);
    s.status = file.ReadBool(false);
    s.logAllVessel = file.ReadBool(false);
    s.logOnCourseChange = file.ReadBool(false);
    s.courseInterval = file.ReadDouble(0.0);
    s.logOnDistanceChange = file.ReadBool(false);
    s.distanceInterval = file.ReadInt(0);
    s.logOnDepthChange = file.ReadBool(false);
    s.depthChange = file.ReadDouble(0.0);
    s.logOnTimeChange = file.ReadBool(false);
    s.timeInterval = file.ReadInt(0);
    s.logAis = file.ReadBool(false);
    s.logMooredVessels = file.ReadBool(false);
    s.logArpa = file.ReadBool(false);
    // Normalised on reading, so a missing or odd number in the file still gives an interval that
    // GetLogName can use.
    s.hourInterval = NormaliseHourInterval(file.ReadShort(0));
    s.automaticFileNames = file.ReadBool(false);
    s.fileName = file.ReadText();
    s.logEvents = file.ReadBool(false);
    s.logTender = file.ReadBool(false);
}

// The names written here are not checked by the constructor, which goes by order alone. The result
// is that of Close, so a true means the file was also finished.
bool CLogBook::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    const LogBookSettings& s = settings_;
    file.WriteBool("Use Log Book", s.useLogBook);
    file.WriteBool("Status", s.status);
    file.WriteBool("Log All Vessel", s.logAllVessel);
    file.WriteBool("Log On Course Change", s.logOnCourseChange);
    file.WriteDouble("Course Interval Degrees", s.courseInterval, 3);
    file.WriteBool("Log On Distance Change", s.logOnDistanceChange);
    file.WriteInt("Distance Interval Metres", s.distanceInterval);
    file.WriteBool("Log On Depth Change", s.logOnDepthChange);
    file.WriteDouble("Depth Change Metres", s.depthChange, 3);
    file.WriteBool("Log On Time Change", s.logOnTimeChange);
    file.WriteInt("Time Interval Seconds", s.timeInterval);
    file.WriteBool("Log AIS", s.logAis);
    file.WriteBool("Log Moored Vessels", s.logMooredVessels);
    file.WriteBool("Log ARPA", s.logArpa);
    file.WriteShort("Hour Interval", s.hourInterval);
    file.WriteBool("Automatic File Names", s.automaticFileNames);
    file.WriteText("File Name", s.fileName);
    file.WriteBool("Log Events", s.logEvents);
    file.WriteBool("Log Tender", s.logTender);
    return file.Close();
}

// An empty file name falls back to the hourly stamp even when automatic names are off, so the name
// does not come out blank.
std::string CLogBook::GetLogName() const
{
    if (settings_.automaticFileNames || settings_.fileName.empty())
        return MakeHourlyStamp(settings_.hourInterval, clock_.localNow());
    return settings_.fileName;
}

// An empty result means there is no folder to write to, and Write reports it. No separator is put
// between folder and name, so folder_, when set, must end with one.
std::string CLogBook::GetLogPath() const
{
    const std::string folder = folder_.empty() ? GetLogsFolder("LogBook") : folder_;
    if (folder.empty())
        return {};
    return folder + GetLogName() + ".CSV";
}

// Builds one row, ended by CR LF, with the fields in the order ParseLogBookRow reads them. Values
// that are not known go in as kNoValue, so a column is never left out and later ones keep their
// places. The position comes in radians, x being the longitude and y the latitude, and is written
// in degrees with latitude first.
std::string CLogBook::FormatRow(std::string_view id, std::string_view source, const tagXY& position,
                                std::string_view quality, double heading, double sog, double cog,
                                double rot, double depth, std::string_view comment) const
{
    const DateTimeDef now = clock_.localNow();
    CDelimitedText row;
    row.AppendText(id);
    row.AppendText(FormatDate(now.day, now.month, now.year, DATE_DAY_MON_YEAR));
    row.AppendText(FormatClock(now.hour, now.minute, now.second, now.millisecond, TIME_HH_MM_SS_MMM, false));
    row.AppendText(source);
    row.AppendDouble(Known(position.y) ? position.y * kDegreesPerRadian : kNoValue, 12);
    row.AppendDouble(Known(position.x) ? position.x * kDegreesPerRadian : kNoValue, 12);
    row.AppendText(quality);
    row.AppendDouble(heading == -1.0 || !Known(heading) ? kNoValue : heading, 3);
    // Speed and course are written together or not at all, since the course of a vessel at rest
    // means nothing: a speed of 0.0 with a course of 90 leaves both without a value. A course of
    // -1 also counts as unknown.
    const bool moving = Known(sog) && Known(cog) && sog > 0.0 && cog != -1.0;
    row.AppendDouble(moving ? sog : kNoValue, 3);
    row.AppendDouble(moving ? cog : kNoValue, 3);
    row.AppendDouble(Known(rot) ? rot : kNoValue, 3);
    row.AppendDouble(Known(depth) ? depth : kNoValue, 3);
    // Always the thirteenth field, escaped like the source, so a comment never adds fields or
    // lines to the file.
    row.AppendText(comment);
    return row.GetTextCrLf();
}

// While the fix is lost the last position, speed and course may still be handed in; they are
// replaced by kNoValue and the quality reads "No Fix", so old values are not logged as current
// ones.
CLogBook::OwnFixColumns CLogBook::OwnFix(const tagXY& position, int gpsQuality, double sog, double cog) const
{
    if (!IsOwnFixLost())
        return {position, GpsQualityText(gpsQuality), sog, cog};
    return {{kNoValue, kNoValue}, GpsQualityText(GPS_NO_FIX), kNoValue, kNoValue};
}

// Only what comes from the fix is blanked when it is lost; heading and depth are written as given.
// The rate of turn has no value in these rows.
bool CLogBook::WriteOwnRow(std::string_view id, std::string_view source, const tagXY& position, int gpsQuality,
                           double heading, double sog, double cog, double depth, std::string_view comment)
{
    const OwnFixColumns fix = OwnFix(position, gpsQuality, sog, cog);
    return Write(FormatRow(id, source, fix.position, fix.quality, heading, fix.sog, fix.cog, kNoValue, depth, comment));
}

// Appends one finished row. The path is worked out afresh on each call, so with hourly names the
// rows move to the next file by themselves. writeFails_ tells how the latest attempt went and
// clears again with the next row that is written.
bool CLogBook::Write(const std::string& line)
{
    static constexpr LogAppend kLogBook{
        kMostFileBytes, kFileKind,
        "Its rows are no longer written: switch the logbook to files named by the hour in its set-up, or move the "
        "file away to have the rows written again.",
        "Its rows are not written until it can be written again; the program goes on and says this once for the "
        "file.",
        &HeaderOfNewFile, true};
    const std::string path = GetLogPath();
    if (path.empty()) {
        writeFails_ = true;
        SayNoLogsFolder(kFileKind, kLogBook.failedThen);
        return false;
    }
    writeFails_ = AppendToLog(path, line, kLogBook) != SaveOutcome::kWritten;
    return !writeFails_;
}

// Writes a row when at least one trigger is due; the triggers are tried in turn and the first that
// holds settles it. False means either that nothing was due or that the row could not be written,
// so a caller cannot tell the two apart from the result.
bool CLogBook::LogVessel(std::string_view source, const tagXY& position, int gpsQuality, double heading,
                         double sog, double cog, double depth, std::string_view comment)
{
    if (!settings_.status || !IsValidPosition(position))
        return false;
    const LogBookSettings& s = settings_;
    const double now = clock_.programSeconds();
    // While the fix is lost the course and the position are not known: neither can have
    // changed, and the next fix is measured from the last one logged.
    const bool fixLost = IsOwnFixLost();
    bool due = s.logAllVessel;
    if (!due && !fixLost && s.logOnCourseChange && s.courseInterval > 0.0 && cog != -1.0 && Known(cog)) {
        double change = std::fabs(lastCourse_ - cog);
        // Takes the shorter way round the circle: from 350 to 10 the plain difference is 340,
        // which becomes 20.
        if (change > 180.0)
            change = 360.0 - change;
        // A last course of -1 means there is none to compare with, so the first known course is
        // due at once.
        due = lastCourse_ == -1.0 || change >= s.courseInterval;
    }
    if (!due && !fixLost && s.logOnDistanceChange && s.distanceInterval > 0) {
        double distance = 0.0;
        spheroid_.GetGreatCircleCourse(lastPosition_.y, lastPosition_.x, position.y, position.x, &distance,
                                       nullptr, nullptr);
        due = distance >= s.distanceInterval;
    }
    if (!due && s.depthChange > 0.0 && Known(depth))
        due = lastDepth_ == kNoValue || std::fabs(depth - lastDepth_) > s.depthChange;
    // This trigger also works while the fix is lost, so rows marked "No Fix" go on at the set
    // interval. Seconds come from the program's clock, not from the local time written in the row.
    if (!due && s.logOnTimeChange && s.timeInterval >= 1)
        due = now - lastTime_ >= s.timeInterval;
    if (!due)
        return false;
    const bool written = WriteOwnRow(kVesselId, source, position, gpsQuality, heading, sog, cog, depth, comment);
    // The triggers measure from this fix whether or not the file could be written, so a
    // missing drive does not turn every later fix into a row.
    if (!fixLost) {
        // Left alone while the fix is lost, so a row written for time or depth in the meantime
        // does not move the point the next fix is measured from.
        lastCourse_ = cog;
        lastPosition_ = position;
    }
    lastDepth_ = depth;
    lastTime_ = now;
    return written;
}

// The quality column stays empty and the position is written as given, whatever the state of the
// own fix.
bool CLogBook::LogTender(std::string_view source, const tagXY& position, double heading, double sog,
                         double cog, std::string_view comment)
{
    if (!settings_.status || !settings_.logTender || !IsValidPosition(position))
        return false;
    return Write(FormatRow("TNDR", source, position, {}, heading, sog, cog, kNoValue, kNoValue, comment));
}

// Writes the MMSI as the source and the target's status text as the comment. Moored targets need a
// setting of their own besides the one for AIS.
bool CLogBook::LogAisTarget(const CAisTarget& target, char kindLetter)
{
    if (!settings_.status || !settings_.logAis || !IsValidPosition(target.position))
        return false;
    if (target.moored && !settings_.logMooredVessels)
        return false;
    char id[8];
    // The letter 'A' gives "AISA"; a letter of 0 ends the string after "AIS".
    std::snprintf(id, sizeof id, "AIS%c", kindLetter);
    char mmsi[16];
    // An MMSI has nine digits and may begin with zeros, which the number has lost: 2442000 is
    // written as 002442000.
    std::snprintf(mmsi, sizeof mmsi, "%09ld", static_cast<long>(target.MMSI));
    // Turns to port are negative and are logged as they are.
    const double rot = Known(target.rateOfTurn) && std::fabs(target.rateOfTurn) <= kLargestRateOfTurn
                           ? target.rateOfTurn
                           : kNoValue;
    return Write(FormatRow(id, mmsi, target.position, target.accuracyText, target.heading, target.SOG,
                           target.COG, rot, kNoValue, target.statusText));
}

// An unknown depth is refused, since the depth is all this row has to tell. When the fix is lost
// the row is still written, without a position.
bool CLogBook::LogDepth(const tagXY& position, double depth)
{
    if (!settings_.status || !IsValidPosition(position) || !Known(depth))
        return false;
    return WriteOwnRow("DPTH", "Echosounder", position, -1, kNoValue, kNoValue, kNoValue, depth, {});
}

// Unlike the other rows this one is written without a valid position too, with both coordinates
// left without a value: losses on an input matter even before the first fix.
bool CLogBook::LogInputLosses(std::string_view input, const tagXY& position, std::string_view counts)
{
    if (!settings_.status)
        return false;
    const tagXY where = IsValidPosition(position) ? position : tagXY{kNoValue, kNoValue};
    return WriteOwnRow("DATA", input, where, -1, kNoValue, kNoValue, kNoValue, kNoValue, counts);
}

// The target's name goes into the source column and its status letter into the quality column as a
// word; another letter leaves the quality empty.
bool CLogBook::LogArpaTarget(const tagXY& position, char status, double sog, double cog, std::string_view name)
{
    if (!settings_.status || !settings_.logArpa || !IsValidPosition(position))
        return false;
    std::string_view quality;
    switch (status) {
    case 'L': quality = "Lost"; break;
    case 'Q': quality = "Query"; break;
    case 'T': quality = "Track"; break;
    default: break;
    }
    return Write(FormatRow("ARPA", name, position, quality, kNoValue, sog, cog, kNoValue, kNoValue, {}));
}

// Depends on useLogBook and not on status, so the entry is made even while the regular logging is
// switched off.
bool CLogBook::LogManOverboard(const tagXY& position, int gpsQuality, double heading, double sog, double cog,
                               std::optional<std::pair<double, double>> tidalStream)
{
    if (!settings_.useLogBook || !IsValidPosition(position))
        return false;
    std::string comment;
    if (tidalStream) {
        char text[96];
        // A set of 45.5 and a drift of 1.234 give "Set 045.50" and "Drift 1.23". The degree sign
        // is the single Windows-1252 byte B0, and the space after it also ends the hex escape,
        // which would otherwise swallow the D of Drift.
        std::snprintf(text, sizeof text, "Tide  Set %06.2lf\xB0  Drift %.2lf Knots", tidalStream->first,
                      tidalStream->second);
        comment = text;
    }
    return WriteOwnRow("*MOB", "MOB", position, gpsQuality, heading, sog, cog, kNoValue, comment);
}

// The optional pair holds speed first and course second. Without it both columns stay without a
// value, as they do for a speed of 0.
bool CLogBook::LogHelpEntry(const tagXY& position, std::optional<std::pair<double, double>> values,
                            std::string_view text)
{
    if (!settings_.useLogBook || !IsValidPosition(position))
        return false;
    const double sog = values ? values->first : kNoValue;
    const double cog = values ? values->second : kNoValue;
    return Write(FormatRow("HELP", "Manual", position, {}, kNoValue, sog, cog, kNoValue, kNoValue, text));
}

// Needs both useLogBook and logEvents. The kind becomes the row's ID and also decides whether a
// lost own fix blanks the position.
bool CLogBook::LogNote(std::string_view kind, std::string_view source, const tagXY& position, int gpsQuality,
                       double heading, double sog, double cog, std::string_view comment)
{
    if (!settings_.useLogBook || !settings_.logEvents || !IsValidPosition(position))
        return false;
    // A note of the vessel is written at the own fix; one of a target at the target's position.
    if (kind == kVesselId)
        return WriteOwnRow(kind, source, position, gpsQuality, heading, sog, cog, kNoValue, comment);
    return Write(FormatRow(kind, source, position, GpsQualityText(gpsQuality), heading, sog, cog, kNoValue,
                           kNoValue, comment));
}

// Reads the fields in the order FormatRow wrote them; latitude and longitude stay in degrees.
// Twelve fields are enough, so a row without the comment is accepted. A shorter line leaves the
// record untouched, while a heading line, known by "ID" in its first field, also gives false but
// has already cleared the record.
bool ParseLogBookRow(std::string_view line, tagLogBookRecord& record)
{
    CDelimitedText row;
    row.SetText(line);
    if (row.CountFields() < 12)
        return false;
    record = {};
    record.id = row.ReadText();
    if (record.id == "ID")
        return false;
    record.date = row.ReadText();
    record.time = row.ReadText();
    record.source = row.ReadText();
    record.latitude = row.ReadDouble();
    record.longitude = row.ReadDouble();
    record.quality = row.ReadText();
    record.heading = row.ReadDouble();
    record.sog = row.ReadDouble();
    record.cog = row.ReadDouble();
    record.rot = row.ReadDouble();
    record.depth = row.ReadDouble();
    record.comment = row.ReadText();
    return true;
}
