#pragma once
// The notices and notes of one open chart, owned by its chart document, with the notice index
// and the display settings they share.
//
// Charts whose code begins with a letter other than "I" take their notices from the notice index
// "NTM.IDX" of the NTM folder: line 1 holds the week and the year of the notices, every further
// line a chart key and the names of that chart's notice files, separated by commas. Charts whose
// code begins with "I" take their notes from the shape files "PointNotes" and "AreaNotes" in the
// "Notes" folder of "MyCharts", whose attribute table holds the note's name, its text (lines
// separated by CR) and the chart key it belongs to.
//
// Everything that cannot be read is left out and described in a message naming the file and the
// line or record (TakeProblems); whatever else the files hold still loads.

#include "charts/NoticeText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CNtmList : public std::vector<std::unique_ptr<CNTM>> {
public:
    // Reads the index file, then the "NTMs" settings.
    CNtmList();
    ~CNtmList();

    // Deletes every notice; the active index becomes 0.
    void RemoveAll();
    // Reads "NTM.IDX": week and year from line 1 (an empty field gives the largest int) and
    // every further line into the index lines. False when it cannot be opened (nothing then
    // changes) or holds no chart line.
    bool ReadIndex();
    // For an index inside the list: it becomes the active notice and the settings are saved.
    void SetActive(int index);
    // Writes the "NTMs" settings; false when they could not be saved.
    [[nodiscard]] bool SaveSettings();

    // Replaces the list by the notices the index names for the chart; true when the chart has a
    // line in the index. The key loses a national prefix and its leading zeros, and is compared
    // with the index's keys ignoring letter case.
    bool LoadForChart(const std::string& chartKey);
    // Replaces the list by the chart's notes from the two notes shape files and sets the week and
    // year from the chart's third date (display text); true when notes were found.
    bool LoadNotes(const std::string& chartKey, const std::string& thirdDate, const std::string& secondTitle);
    // Appends the notes of one notes shape file ("PointNotes" or "AreaNotes") for the chart.
    bool ReadShapeNotes(const std::string& layer, const std::string& chartKey, const std::string& secondTitle,
                        const std::string& year);
    // The same for the shape file at `path` (without extension) of the layer.
    bool ReadShapeNotesAt(const std::string& path, const std::string& layer, const std::string& chartKey,
                          const std::string& secondTitle, const std::string& year);

    // Messages about what could not be read; emptied.
    std::vector<std::string> TakeProblems();

    std::vector<std::string> m_indexLines;  // every line of "NTM.IDX" after the first
    std::int32_t m_week = 0;
    std::int32_t m_year = 0;
    std::uint8_t m_show = 0;      // the chart view draws the chart's notices
    std::uint8_t m_symbols = 0;
    std::uint8_t m_annotate = 0;
    std::int32_t m_active = 0;    // index of the selected notice

private:
    void ReadSettings();
    std::string IndexPath() const;

    std::vector<std::string> m_problems;
};

inline constexpr const char* kNoticeIndexFile = "NTM.IDX";
inline constexpr const char* kNoticeSettingsName = "NTMs";
inline constexpr const char* kPointNotesLayer = "PointNotes";
inline constexpr const char* kAreaNotesLayer = "AreaNotes";
// The source every shape note names.
inline constexpr const char* kShapeNotesSource = "Ostrel";
