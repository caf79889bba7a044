#pragma once
// Manual notices to mariners: notices the user enters by hand on a chart (a name, a text, a
// symbol or an outlined area, a colour), kept for every chart in one file, "Manual.NTM" in the
// notices-to-mariners folder, and drawn on every chart or on the one chart they were entered on.
//
// The file is text with CR LF line ends: "Version:2", then one line per notice, its fields
// separated by commas as CDelimitedText writes them:
//
//   1 name  2 label style  3 week  4 year  5 latitude  6 longitude (radians, 16 decimals)
//   7 colour  8 symbol size  9 symbol  10 fill  11 text  12 show text ("1"/"0")
//   13 all charts  14 chart display number  15 point count N  then N latitude, longitude pairs
//   and, after the points, the chart panel suffix when the notice has one.
//
// Files written by earlier versions have no version line (version 0) and no fields 3 and 4, and
// never hold a panel suffix; such a notice is shown on the un-suffixed panel of its chart.

#include "foundation/XY.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGeoTiffChart;
struct POINT;

// One manual notice.
struct ManualNtmDef {
    enum LabelStyle : std::int32_t { kLabelName = 1, kLabelPosition = 2, kLabelNameAndPosition = 3 };

    std::string m_name;               // the label; new notices are named "NTM:%d"
    std::int32_t m_week = 0;
    std::int32_t m_year = 0;
    std::int32_t m_labelStyle = kLabelName;
    double m_longitude = 0.0;         // reference position, radians: the mean of the points
    double m_latitude = 0.0;
    std::uint32_t m_colour = 255;     // Windows colour value of the symbol, outline and fill
    std::int32_t m_symbol = 5;        // point-symbol type of the chart view
    std::int32_t m_symbolSize = 2;    // index 0-6 into the sizes 2, 4, ... 14 pixels
    std::int32_t m_fill = 5;          // -1 solid, -2 none, else a hatch style
    std::string m_text;
    std::uint8_t m_showText = 0;      // the text is added to the label
    CXYArray m_points;                // x longitude, y latitude (radians); none for a point notice
    std::int32_t m_allCharts = 1;     // 1 every chart; 0 only the chart named below
    std::string m_chartDisplayNumber;
    std::string m_chartPanelSuffix;
};

// Empty name, text and chart; position 0, 0; red; symbol 5, size 2; fill 5 (diagonal cross
// hatch); label by name; text not shown; every chart; no points; this week and year.
void ResetManualNtm(ManualNtmDef& notice);

// The week of notices to mariners that holds day `dayOfYear` (1 = 1 January) of `year`:
// (day + weekday of 31 December of the year before, Sunday 0) / 7. Weeks start on Sunday; the
// days before the first Sunday are week 0, and a year can reach week 53.
int NoticeWeekNumber(int dayOfYear, int year);

// The manual notices, owned by the list.
class CManualNtmList : public std::vector<std::unique_ptr<ManualNtmDef>> {
public:
    // Reads the manual notices file (an empty list when it is missing).
    CManualNtmList();
    // An empty list reading and writing `path` instead (tests and other hosts).
    explicit CManualNtmList(std::string path);

    // Replaces the list by the notices of the file. Lines that cannot be read are reported (see
    // TakeProblems), left out of the list and kept as they are, so that Save writes them back
    // after the notices instead of dropping what the user entered.
    void Read();
    // Writes the whole list through a temporary file, so the previous file survives any failure.
    // False when the file could not be written.
    [[nodiscard]] bool Save();

    // Sets the notice's reference position to the mean of its points; false for an index outside
    // the list or a notice without points.
    bool ComputeCentre(int index);

    // The notice whose boundary the chart's tool is drawing: its last point follows the mouse
    // until a click places it. Shown with the others, but Save writes the notice without that
    // point (its reference position the mean of the points placed), and not at all before its
    // first point is placed. Null for none; the tool clears it when it ends.
    void SetFollower(const ManualNtmDef* notice) { m_follower = notice; }
    const ManualNtmDef* Follower() const { return m_follower; }
    // The notice the chart's tool is moving, whole or by one corner: shown where the mouse takes
    // it, but Save writes it as it stood when the move began (a copy taken here), until a click
    // places it. Null for none; the tool clears it when the move ends.
    void SetMoved(const ManualNtmDef* notice);
    const ManualNtmDef* Moved() const { return m_moved; }

    // The bytes Save writes.
    std::string FileBytes() const;
    const std::string& GetFilePath() const { return m_path; }
    // Messages about lines that could not be read, each naming the file and the line; emptied.
    std::vector<std::string> TakeProblems();
    // Lines of the file that could not be read, kept to be written back.
    const std::vector<std::string>& UnreadLines() const { return m_unreadLines; }

private:
    std::string m_path;
    std::vector<std::string> m_unreadLines;
    std::vector<std::string> m_problems;
    const ManualNtmDef* m_follower = nullptr;
    const ManualNtmDef* m_moved = nullptr;
    ManualNtmDef m_movedAsItStood;
};

// The file name inside the notices-to-mariners folder.
inline constexpr const char* kManualNoticesFile = "Manual.NTM";
inline constexpr const char* kManualNoticesVersionLine = "Version:2";

// 1-based index of the segment (the last one closes the outline back to the first point) that
// passes within 10 pixels beside the window point, or -1. Points that do not convert onto the
// chart break the segments they end.
int HitTestNoticeLine(const POINT& point, const ManualNtmDef& notice, CGeoTiffChart& chart);
// True when the window point lies inside the notice's outline (three points or more).
bool HitTestNoticeArea(const POINT& point, const ManualNtmDef& notice, CGeoTiffChart& chart);
