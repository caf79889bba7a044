#include "instruments/AisDictionary.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileCountLimit.h"
#include "foundation/Utf8Text.h"
#include "foundation/FileReadLimit.h"
#include "instruments/AisTarget.h"
#include "platform/Files.h"
#include "foundation/OncePerRun.h"

namespace {

// A station's record takes about a hundred bytes however short its line: "1,32,0,,,0,0,0,0,0,0",
// the shortest line the save writes, is 22 bytes, so the byte limit holds some three million
// stations written by the program, and a file of one-digit lines sixteen times as many. Past
// this many (some 450 MB of records) the file is refused by name as one past its limit is.
constexpr std::size_t kMostStations = std::size_t{1} << 22;

bool IsNotAvailable(const std::string& text)
{
    return text.size() == 3 && (text[0] == 'n' || text[0] == 'N') && text[1] == '/' &&
           (text[2] == 'a' || text[2] == 'A');
}

AisDictionaryDef FromTarget(const CAisTarget& t)
{
    AisDictionaryDef r;
    r.MMSI = t.MMSI;
    r.classLetter = t.classLetter;
    r.imoNumber = t.imoNumber;
    r.callSign = t.callSign;
    r.name = t.name;
    r.shipType = t.shipType;
    r.A = t.A;
    r.B = t.B;
    r.C = t.C;
    r.D = t.D;
    r.epfdType = t.epfdType;
    return r;
}

}  // namespace

std::string CAisDictionary::GetPath() const
{
    if (!m_path.empty())
        return m_path;
    std::string folder;
    if (!GetRedirectedFolder(folder, kMyDataFolder, "AIS"))
        FindDataFolder(folder, kMyDataFolder, "AIS");
    if (folder.empty())
        return {};
    if (folder.back() != '/')
        folder += '/';
    return folder + kFileName + "." + kExtension;
}

namespace {

// Reads the file a piece at a time, handing each line (without its line feed) to `line`; the
// last line needs no line feed. False when the file cannot be read, is past the limit (said),
// or grows past it while it is read.
template <class LineFn>
bool ForEachLine(std::FILE* file, const std::string& path, LineFn&& line)
{
    // A piece of the file and the start of a line it cuts: the file itself is never held
    // whole, so the records are all the memory the dictionary takes.
    std::vector<char> piece(64 * 1024);
    std::string cut;
    // A station's line is under 200 bytes, a corrected name and all; a run longer than a piece
    // without a line feed (zeros, another kind of file) is damaged and passed over to its end,
    // so no line of it is held.
    bool passingOver = false;
    std::uint64_t read = 0;
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), file);
        if (got == 0)
            break;
        read += got;
        if (!WithinReadLimit(path, read, CAisDictionary::kMostFileBytes, CAisDictionary::kFileKind))
            return false;
        std::string_view rest(piece.data(), got);
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            if (passingOver) {
                passingOver = false;
            } else if (cut.empty()) {
                line(rest.substr(0, end));
            } else {
                cut.append(rest.substr(0, end));
                line(std::string_view(cut));
                cut.clear();
            }
            rest.remove_prefix(end + 1);
        }
        if (!passingOver && cut.size() + rest.size() > piece.size()) {
            passingOver = true;
            std::string().swap(cut);
        }
        if (!passingOver)
            cut.append(rest);
    }
    if (std::ferror(file))
        return false;
    if (!cut.empty() && !passingOver)
        line(std::string_view(cut));
    return true;
}

}  // namespace

bool CAisDictionary::Load()
{
    clear();
    shrink_to_fit();
    m_index.clear();
    m_index.shrink_to_fit();
    m_indexedSize = 0;
    const std::string path = GetPath();
    if (path.empty())
        return false;
    const ReadingFile file = OpenFileWithin(path, kMostFileBytes, kFileKind);
    if (!file)
        return false;
    CDelimitedText text;
    // A line is a station's when its first field is a station's number; others are skipped.
    const auto station = [&text](std::string_view line) {
        text.SetText(line);
        const std::int32_t mmsi = text.ReadLong();
        return mmsi == 0 || mmsi == INT32_MAX ? 0 : mmsi;
    };
    // The stations are counted first, so the records take room for exactly them and never a
    // doubled array while the list grows (a pipe in the file's place is read once, as it comes).
    // Lines are not stations: a file of empty lines reserves nothing.
    if (std::fseek(file.get(), 0, SEEK_SET) == 0) {
        std::size_t stations = 0;
        if (!ForEachLine(file.get(), path, [&](std::string_view line) { stations += station(line) != 0; }) ||
            std::fseek(file.get(), 0, SEEK_SET) != 0)
            return false;
        if (!WithinCountLimit(path, stations, kMostStations, "stations", kFileKind))
            return false;
        reserve(stations);
    }
    bool beyond = false;
    const bool read = ForEachLine(file.get(), path, [this, &text, &station, &beyond](std::string_view line) {
        AisDictionaryDef r;
        r.MMSI = station(line);
        if (r.MMSI == 0 || beyond)
            return;
        // A file that was not counted (a pipe in its place) or grew since.
        if (size() == kMostStations) {
            beyond = true;
            return;
        }
        const int letter = text.ReadInt();
        r.classLetter = letter > 0 && letter < 128 ? static_cast<char>(letter) : ' ';
        r.imoNumber = text.ReadLong();
        if (r.imoNumber == INT32_MAX)
            r.imoNumber = 0;
        r.callSign = text.ReadText();
        r.name = text.ReadText();
        if (IsNotAvailable(r.callSign))
            r.callSign.clear();
        if (IsNotAvailable(r.name))
            r.name.clear();
        auto number = [&text]() {
            const int v = text.ReadInt();
            return v == INT32_MAX ? 0 : v;
        };
        r.shipType = number();
        r.A = number();
        r.B = number();
        r.C = number();
        r.D = number();
        r.epfdType = number();
        push_back(std::move(r));
    });
    if (!read || beyond) {
        clear();
        shrink_to_fit();
        if (beyond)
            WithinCountLimit(path, kMostStations + 1, kMostStations, "stations", kFileKind);
        return false;
    }
    Reindex();
    return true;
}

bool CAisDictionary::Save(SayRefusal say, bool* refused) const
{
    if (refused)
        *refused = false;
    const std::string path = GetPath();
    if (path.empty())
        return false;
    std::string bytes;
    for (const AisDictionaryDef& r : *this) {
        CDelimitedText text;
        text.AppendLong(r.MMSI);
        text.AppendInt(static_cast<unsigned char>(r.classLetter));
        text.AppendLong(r.imoNumber);
        text.AppendText(r.callSign);
        text.AppendText(r.name);
        text.AppendInt(r.shipType);
        text.AppendInt(r.A);
        text.AppendInt(r.B);
        text.AppendInt(r.C);
        text.AppendInt(r.D);
        text.AppendInt(r.epfdType);
        bytes += text.GetTextLf();
    }
    if (!WithinWriteLimit(path, bytes.size(), kMostFileBytes, kFileKind, say,
                          "Stations heard are still named while the program runs; delete stations no longer "
                          "needed in the AIS Dictionary window to have it saved again.")) {
        m_refusedRecords = size();
        if (refused)
            *refused = true;
        return false;
    }
    m_refusedRecords = 0;
    if (!MayWriteOver(path, kMostFileBytes, kFileKind)) {
        if (refused)
            *refused = true;  // said by name and size
        return false;
    }
    return platform::SaveFileAtomically(path, bytes);
}

int CAisDictionary::Find(std::int32_t mmsi) const
{
    // The list is a public vector (the dictionary editor changes it), so the index is only
    // a hint: a stale entry falls back to a search and a rebuilt index.
    const auto first = [this](std::int32_t wanted) {
        const auto at = std::lower_bound(m_index.begin(), m_index.end(), IndexEntry{wanted, 0});
        return at != m_index.end() && at->mmsi == wanted ? at : m_index.end();
    };
    const auto found = first(mmsi);
    if (found != m_index.end() && found->record < size() && (*this)[found->record].MMSI == mmsi)
        return static_cast<int>(found->record);
    if (found == m_index.end() && m_indexedSize == size())
        return -1;
    Reindex();
    const auto again = first(mmsi);
    return again == m_index.end() ? -1 : static_cast<int>(again->record);
}

bool CAisDictionary::Lookup(CAisTarget* target) const
{
    const int index = Find(target->MMSI);
    if (index < 0)
        return false;
    const AisDictionaryDef& r = (*this)[static_cast<std::size_t>(index)];
    target->name = r.name;
    target->callSign = r.callSign;
    target->SetImo(r.imoNumber);
    target->SetShipType(r.shipType);
    target->SetDimensions(r.A, r.B, r.C, r.D);
    target->SetEpfd(r.epfdType);
    return true;
}

bool CAisDictionary::Update(const CAisTarget* target)
{
    const AisDictionaryDef record = FromTarget(*target);
    const int index = Find(record.MMSI);
    bool added = false;
    if (index >= 0) {
        AisDictionaryDef& stored = (*this)[static_cast<std::size_t>(index)];
        if (stored == record)
            return false;
        stored = record;
    } else {
        Add(record);
        added = true;
    }
    m_changed = true;
    return added;
}

bool CAisDictionary::SaveIfChanged()
{
    if (!m_changed)
        return true;
    if (m_refusedRecords != 0 && size() >= m_refusedRecords)
        return false;
    bool refused = false;
    std::string reason;
    {
        // For why the write failed; ended before it is said, so that only a record kept by
        // someone else (the shut-down's) takes the failure from the box.
        platform::FailedSaveRecord record;
        m_changed = !Save(SayRefusal::kOnce, &refused);
        reason = record.TakeReason(GetPath());
    }
    if (m_changed && !refused)
        SayFailedSave(reason);
    return !m_changed;
}

void CAisDictionary::SayFailedSave(const std::string& reason) const
{
    const std::string path = GetPath();
    if (path.empty())
        return;  // no data folder, which the start has said
    const bool first = FirstTimeInRun("AIS dictionary not saved", path);
    // The shut-down's record says it in its list of what could not be saved.
    if (platform::NoteFailedSave(path, reason) || !first)
        return;
    SayReadRefusal("The AIS dictionary " + QuotedFileName(path) + " could not be saved (" + FileNameAsText(reason) +
                   "): it keeps what it held. " +
                   std::string(kFailedSaveEffect));
}

int CAisDictionary::Add(const AisDictionaryDef& record)
{
    push_back(record);
    if (m_indexedSize + 1 == size()) {
        // After the entries of the same MMSI: the first record of an MMSI wins.
        const IndexEntry entry{record.MMSI, static_cast<std::uint32_t>(size() - 1)};
        m_index.insert(std::upper_bound(m_index.begin(), m_index.end(), entry), entry);
        m_indexedSize = size();
    }
    return static_cast<int>(size()) - 1;
}

void CAisDictionary::Reindex() const
{
    m_index.clear();
    m_index.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        m_index.push_back({(*this)[i].MMSI, static_cast<std::uint32_t>(i)});
    std::sort(m_index.begin(), m_index.end());
    m_indexedSize = size();
}
