/*
 * Parses the manual notices file into ManualNtmDef objects and turns the list back into bytes.
 * Read cuts the file into lines, parses each one under the version last seen and sets aside the
 * lines it cannot parse. FileBytes writes the notices followed by those lines, and Save puts the
 * result on disk. m_follower and m_moved mark notices in the middle of an edit; they are matched
 * by address while writing, so that a half-finished edit does not reach the file. Messages gather
 * in m_problems until TakeProblems hands them out.
 */
#include "charts/ManualNotices.h"

#include "charts/NoticeFiles.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "foundation/DelimitedText.h"
#include "foundation/TextHelpers.h"
#include "platform/Files.h"

#include <chrono>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Fields up to the point count: 15 in a versioned file, 13 without week and year.
constexpr int kFieldsBeforePoints = 15;
constexpr int kFieldsBeforePointsVersion0 = 13;
// One unit in the sixteenth decimal of a radian is less than a nanometre on the earth's surface,
// so rewriting a file does not shift a notice noticeably.
constexpr int kPositionDecimals = 16;

// The bound is about 1.5708 because positions are radians; a latitude given in degrees, such as
// 50, fails here.
bool IsLatitude(double value) { return std::isfinite(value) && std::fabs(value) <= std::numbers::pi / 2; }
// Longitudes east of 180 degrees or west of -180 are allowed as far as one more turn, as
// notices drawn across the 180 degree meridian may keep them.
bool IsLongitude(double value) { return std::isfinite(value) && std::fabs(value) <= 2 * std::numbers::pi; }

// Reads one notice line; false when it is malformed (too few fields, a position that is not set
// or not a position). `truncated` is set when the line holds fewer points than it counts.
bool ReadNoticeLine(std::string_view line, int version, ManualNtmDef& notice, bool& truncated)
{
    CDelimitedText text;
    text.SetText(line);
    if (text.CountFields() < (version > 0 ? kFieldsBeforePoints : kFieldsBeforePointsVersion0)) return false;
    // Each read takes the next field off the front of the text, so this order must match the
    // appends in NoticeLine. Lines of version 0 skip week and year, which keep their default of 0.
    notice.m_name = text.ReadText();
    notice.m_labelStyle = text.ReadInt();
    if (version > 0) {
        notice.m_week = text.ReadInt();
        notice.m_year = text.ReadInt();
    }
    notice.m_latitude = text.ReadDouble();
    notice.m_longitude = text.ReadDouble();
    notice.m_colour = text.ReadUInt();
    notice.m_symbolSize = text.ReadInt();
    notice.m_symbol = text.ReadInt();
    notice.m_fill = text.ReadInt();
    notice.m_text = text.ReadText();
    notice.m_showText = text.ReadText() == "1" ? 1 : 0;
    const int allCharts = text.ReadInt();
    // A value other than 0 becomes 1, so a 7 in the file is written back as 1.
    notice.m_allCharts = allCharts == 0 ? 0 : 1;
    notice.m_chartDisplayNumber = text.ReadText();
    const int count = text.ReadInt();
    // A count of 0 is valid and means a notice with a position but no outline. A rejected line is
    // kept word for word by Read.
    if (count < 0 || count == INT_MAX) return false;
    // A pair that would end within the last two characters of the line is not read.
    while (count > 0 && text.GetText().size() > 2 && static_cast<int>(notice.m_points.size()) < count) {
        tagXY point;
        point.y = text.ReadDouble();
        point.x = text.ReadDouble();
        // One bad pair rejects the whole notice, since an outline without that corner would
        // enclose a different area.
        if (!IsLatitude(point.y) || !IsLongitude(point.x)) return false;
        notice.m_points.push_back(point);
    }
    truncated = static_cast<int>(notice.m_points.size()) < count;
    // The suffix is read only after all counted points were found; otherwise the remaining text is
    // a leftover of the points and would be mistaken for a suffix.
    if (!truncated && !text.GetText().empty()) notice.m_chartPanelSuffix = text.ReadText();
    // The stored position matters only without points, because Read replaces it by their mean
    // otherwise.
    if (notice.m_points.empty() && (!IsLatitude(notice.m_latitude) || !IsLongitude(notice.m_longitude)))
        return false;
    return true;
}

// Writes week and year for every notice, also one read from a version 0 line, to agree with the
// version line that FileBytes puts first.
std::string NoticeLine(const ManualNtmDef& notice)
{
    CDelimitedText text;
    text.AppendText(notice.m_name);
    text.AppendInt(notice.m_labelStyle);
    text.AppendInt(notice.m_week);
    text.AppendInt(notice.m_year);
    text.AppendDouble(notice.m_latitude, kPositionDecimals);
    text.AppendDouble(notice.m_longitude, kPositionDecimals);
    text.AppendUInt(notice.m_colour);
    text.AppendInt(notice.m_symbolSize);
    text.AppendInt(notice.m_symbol);
    text.AppendInt(notice.m_fill);
    text.AppendText(notice.m_text);
    text.AppendBool(notice.m_showText != 0);
    text.AppendInt(notice.m_allCharts);
    text.AppendText(notice.m_chartDisplayNumber);
    text.AppendInt(static_cast<int>(notice.m_points.size()));
    for (const tagXY& point : notice.m_points) {
        text.AppendDouble(point.y, kPositionDecimals);
        text.AppendDouble(point.x, kPositionDecimals);
    }
    // Without a suffix the line is what earlier versions wrote; they read past the suffix.
    if (!notice.m_chartPanelSuffix.empty()) text.AppendText(notice.m_chartPanelSuffix);
    return std::string(text.GetText());
}

}  // namespace

int NoticeWeekNumber(int dayOfYear, int year)
{
    using namespace std::chrono;
    // c_encoding counts from Sunday 0 to Saturday 6. For day 60 of 2024 the last day before was a
    // Sunday, giving (60 + 0) / 7 = 8; for day 1 of 2022 it was a Friday, giving (1 + 5) / 7 = 0.
    const weekday lastDay{sys_days{std::chrono::year{year - 1} / December / 31}};
    return (dayOfYear + static_cast<int>(lastDay.c_encoding())) / 7;
}

void ResetManualNtm(ManualNtmDef& notice)
{
    notice = ManualNtmDef{};
    int year = 0;
    // Day and year come from the same call, so the week is worked out for the year the day belongs
    // to.
    const int day = GetLocalDayOfYear(&year);
    notice.m_year = year;
    notice.m_week = NoticeWeekNumber(day, year);
}

CManualNtmList::CManualNtmList() : CManualNtmList(GetNoticesToMarinersFolder() + kManualNoticesFile)
{
    Read();
}

CManualNtmList::CManualNtmList(std::string path) : m_path(std::move(path)) {}

// Call this before the notice is changed, as the copy is taken now. Null leaves the old copy in
// place, but FileBytes uses it only for a notice whose address equals m_moved.
void CManualNtmList::SetMoved(const ManualNtmDef* notice)
{
    m_moved = notice;
    if (notice) m_movedAsItStood = *notice;
}

void CManualNtmList::Read()
{
    // Clearing destroys the notices, so both edit pointers must be dropped with them or they would
    // dangle. m_problems is not cleared: messages from earlier reads stay until they are taken.
    clear();
    m_follower = nullptr;
    m_moved = nullptr;
    m_unreadLines.clear();
    const std::string found = platform::FindIgnoringCase(m_path).value_or(m_path);
    std::string bytes;
    if (!ReadWholeFile(found, bytes)) return;
    // A version line applies to the lines after it, so notices above it are read as version 0.
    int version = 0;
    int lineNumber = 0;
    for (const std::string& line : SplitNoticeLines(bytes)) {
        // Blank lines are counted before they are skipped, which keeps the reported numbers equal
        // to those in a text editor.
        ++lineNumber;
        if (line.empty()) continue;
        if (line.size() >= 8 && EqualsNoCase(std::string_view(line).substr(0, 8), "VERSION:")) {
            version = std::atoi(line.c_str() + 8);
            continue;
        }
        auto notice = std::make_unique<ManualNtmDef>();
        bool truncated = false;
        if (!ReadNoticeLine(line, version, *notice, truncated)) {
            m_unreadLines.push_back(line);
            m_problems.push_back(NoticeLineProblem(found, lineNumber,
                                                   "the notice cannot be read; it is left off the charts and kept in "
                                                   "the file as it is"));
            continue;
        }
        if (truncated)
            m_problems.push_back(NoticeLineProblem(found, lineNumber, "the notice holds fewer points than it counts"));
        push_back(std::move(notice));
        // Overrides the position in the file by the mean of the points. A notice without points
        // keeps the position it was read with, and the false returned for it needs no handling.
        ComputeCentre(static_cast<int>(size()) - 1);
    }
}

std::string CManualNtmList::FileBytes() const
{
    std::string bytes = std::string(kManualNoticesVersionLine) + "\r\n";
    for (const auto& notice : *this) {
        if (notice.get() == m_moved) {
            bytes += NoticeLine(m_movedAsItStood) + "\r\n";
            continue;
        }
        if (notice.get() != m_follower) {
            bytes += NoticeLine(*notice) + "\r\n";
            continue;
        }
        if (notice->m_points.size() < 2) continue;  // no point of it placed yet
        ManualNtmDef placed = *notice;
        // The last point only follows the mouse. With three points held, two are written and the
        // mean is taken over those two; the work is done on a copy, so the notice on screen is
        // untouched.
        placed.m_points.pop_back();
        double x = 0, y = 0;
        for (const tagXY& point : placed.m_points) {
            x += point.x;
            y += point.y;
        }
        placed.m_longitude = x / static_cast<double>(placed.m_points.size());
        placed.m_latitude = y / static_cast<double>(placed.m_points.size());
        bytes += NoticeLine(placed) + "\r\n";
    }
    for (const std::string& line : m_unreadLines) bytes += line + "\r\n";
    return bytes;
}

bool CManualNtmList::Save()
{
    // Writes to an existing file whose name differs only in case, so a second file does not appear
    // beside it.
    const std::string target = platform::FindIgnoringCase(m_path).value_or(m_path);
    if (!MayWriteOver(target, kMostNoticeFileBytes, kNoticeFile)) return false;
    if (platform::SaveFileAtomically(target, FileBytes())) return true;
    m_problems.push_back(target + ": the manual notices could not be saved; the file keeps its previous notices.");
    return false;
}

// Takes the plain mean of the coordinates. An outline across the 180 degree meridian works when
// its longitudes run on past pi: 3.13 and 3.15 give 3.14.
bool CManualNtmList::ComputeCentre(int index)
{
    if (index < 0 || index >= static_cast<int>(size())) return false;
    ManualNtmDef& notice = *(*this)[index];
    if (notice.m_points.empty()) return false;
    double x = 0, y = 0;
    for (const tagXY& point : notice.m_points) {
        x += point.x;
        y += point.y;
    }
    notice.m_longitude = x / static_cast<double>(notice.m_points.size());
    notice.m_latitude = y / static_cast<double>(notice.m_points.size());
    return true;
}

std::vector<std::string> CManualNtmList::TakeProblems()
{
    std::vector<std::string> taken;
    taken.swap(m_problems);
    return taken;
}
