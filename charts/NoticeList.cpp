/*
 * Keeps one chart's notices in memory, filled either from an index of notice files or from notes
 * in shape files. Construction reads the index lines and then the saved settings, but loads no
 * notice. LoadForChart looks the chart up in the stored index lines, while LoadNotes reads both
 * note layers and derives the week and year from a date; both empty the list first. What cannot be
 * read is gathered as messages that outlast a reload until TakeProblems hands them over.
 */
#include "charts/NoticeList.h"

#include "charts/ManualNotices.h"
#include "charts/NoticeFiles.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "foundation/DelimitedText.h"
#include "foundation/TextHelpers.h"
#include "platform/Files.h"
#include "foundation/SettingsSaves.h"

#include <climits>
#include <cstdlib>

namespace {

// Week numbers run from 0 to 53; a year outside this range is not a notice year.
bool IsNoticeWeek(int week) { return week >= 0 && week <= 53; }
bool IsNoticeYear(int year) { return year >= 1900 && year <= 9999; }

}  // namespace

CNtmList::CNtmList()
{
    ReadIndex();
    ReadSettings();
}

CNtmList::~CNtmList() = default;

// The week, year, index lines and gathered messages stay, so a chart can be looked up again
// without rereading the index.
void CNtmList::RemoveAll()
{
    clear();
    m_active = 0;
}

// When no file matches in whatever case, the path is returned as spelled, so messages still have a
// file to name.
std::string CNtmList::IndexPath() const
{
    const std::string path = GetNtmFolder() + kNoticeIndexFile;
    return platform::FindIgnoringCase(path).value_or(path);
}

bool CNtmList::ReadIndex()
{
    const std::string path = IndexPath();
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    const std::vector<std::string> lines = SplitNoticeLines(bytes);
    if (lines.empty()) {
        m_week = m_year = INT_MAX;
        return false;
    }
    CDelimitedText header;
    header.SetText(lines.front());
    m_week = header.ReadInt();
    m_year = header.ReadInt();
    if (!IsNoticeWeek(m_week) || !IsNoticeYear(m_year))
        m_problems.push_back(NoticeLineProblem(path, 1, "the week and year of the notices cannot be read"));
    // New lines are appended to those already held, so success is judged by growth and not by
    // whether the vector is empty.
    const std::size_t before = m_indexLines.size();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (TrimBlanks(lines[i]).empty()) continue;
        m_indexLines.push_back(lines[i]);
    }
    return m_indexLines.size() > before;
}

// Fields are asked for without a name, so the order here must match the order SaveSettings writes.
void CNtmList::ReadSettings()
{
    CConfigFile file;
    if (file.OpenForRead(kNoticeSettingsName)) {
        m_show = file.ReadBool(false) ? 1 : 0;
        m_symbols = file.ReadBool(false) ? 1 : 0;
        m_annotate = file.ReadBool(false) ? 1 : 0;
        m_active = file.ReadInt(0);
    } else {
        m_show = 0;
        m_symbols = 1;
        m_annotate = 0;
        m_active = 0;
    }
}

bool CNtmList::SaveSettings()
{
    CConfigFile file;
    if (!file.OpenForWrite(kNoticeSettingsName)) return false;
    file.WriteBool("Show", m_show != 0);
    file.WriteBool("Symbols", m_symbols != 0);
    file.WriteBool("Annotate", m_annotate != 0);
    file.WriteInt("Active", m_active);
    return file.Close();
}

void CNtmList::SetActive(int index)
{
    if (index < 0 || index >= static_cast<int>(size())) return;
    m_active = index;
    SayIfSettingsNotSaved("notices to mariners settings", [&] { return SaveSettings(); });
}

bool CNtmList::LoadForChart(const std::string& chartKey)
{
    std::string key = StripChartPrefix(chartKey);
    // "UK0002" becomes "2", and a key of zeros alone becomes empty. The index's own keys keep
    // their zeros, so an entry "0002" does not match.
    key.erase(0, key.find_first_not_of('0') == std::string::npos ? key.size() : key.find_first_not_of('0'));
    if (m_indexLines.empty()) ReadIndex();
    RemoveAll();
    bool found = false;
    for (std::size_t i = 0; i < m_indexLines.size() && !found; ++i) {
        CDelimitedText line;
        line.SetText(m_indexLines[i]);
        if (!EqualsNoCase(TrimBlanks(line.ReadText()), key)) continue;
        // The chart counts as found even when none of its files can be read.
        found = true;
        while (!line.GetText().empty()) {
            const std::string name = TrimBlanks(line.ReadText());
            if (name.empty()) continue;
            auto note = std::make_unique<CNTM>();
            if (note->ReadNoticeFile(name))
                push_back(std::move(note));
            else
                m_problems.push_back(NoticeLineProblem(IndexPath(), static_cast<int>(i) + 2,
                                                       "the notice file \"" + name + ".TXT\" cannot be read"));
        }
    }
    if (m_active > static_cast<int>(size())) m_active = 0;
    return found;
}

bool CNtmList::LoadNotes(const std::string& chartKey, const std::string& thirdDate, const std::string& secondTitle)
{
    RemoveAll();
    const std::string year4 = MidText(thirdDate, static_cast<long long>(thirdDate.size()) - 4);
    // Both layers are read before the results are combined; a direct || would skip the areas once
    // a point note was found.
    const bool points = ReadShapeNotes(kPointNotesLayer, chartKey, secondTitle, year4);
    const bool areas = ReadShapeNotes(kAreaNotesLayer, chartKey, secondTitle, year4);
    const bool found = points || areas;
    int dayOfYear = 0, year = 0;
    // Without notes the week is 1 even when the date parses.
    if (found && ParseDateToDayOfYear(thirdDate, 1, dayOfYear, year)) {
        m_year = year;
        m_week = NoticeWeekNumber(dayOfYear, year);
    } else {
        m_year = std::atoi(year4.c_str());
        m_week = 1;
    }
    return found;
}

std::vector<std::string> CNtmList::TakeProblems()
{
    std::vector<std::string> taken;
    taken.swap(m_problems);
    return taken;
}
