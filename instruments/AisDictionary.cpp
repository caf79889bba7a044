#include "instruments/AisDictionary.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileReadLimit.h"
#include "instruments/AisTarget.h"
#include "platform/Files.h"

namespace {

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

bool CAisDictionary::Load()
{
    clear();
    m_index.clear();
    m_indexedSize = 0;
    const std::string path = GetPath();
    std::string bytes;
    if (path.empty() || ReadWholeFileWithin(path, kMostFileBytes, kFileKind, bytes) != WholeRead::Read)
        return false;
    // Room for every line at once, and the lines walked in place: the records and their index
    // are all the memory the dictionary takes beyond the file's bytes.
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    reserve(lines);
    m_index.reserve(lines);
    std::string_view rest(bytes);
    CDelimitedText text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        text.SetText(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        AisDictionaryDef r;
        r.MMSI = text.ReadLong();
        if (r.MMSI == 0 || r.MMSI == INT32_MAX)
            continue;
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
        Add(r);
    }
    return true;
}

bool CAisDictionary::Save() const
{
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
    return MayWriteOver(path, kMostFileBytes, kFileKind) && platform::SaveFileAtomically(path, bytes);
}

int CAisDictionary::Find(std::int32_t mmsi) const
{
    // The list is a public vector (the dictionary editor changes it), so the index is only
    // a hint: a stale entry falls back to a search and a rebuilt index.
    const auto found = m_index.find(mmsi);
    if (found != m_index.end() && found->second < size() && (*this)[found->second].MMSI == mmsi)
        return static_cast<int>(found->second);
    if (found == m_index.end() && m_indexedSize == size())
        return -1;
    Reindex();
    const auto again = m_index.find(mmsi);
    return again == m_index.end() ? -1 : static_cast<int>(again->second);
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
    m_changed = !Save();
    return !m_changed;
}

int CAisDictionary::Add(const AisDictionaryDef& record)
{
    push_back(record);
    if (m_indexedSize + 1 == size()) {
        m_index.emplace(record.MMSI, size() - 1);  // the first record of an MMSI wins
        m_indexedSize = size();
    }
    return static_cast<int>(size()) - 1;
}

void CAisDictionary::Reindex() const
{
    m_index.clear();
    for (std::size_t i = 0; i < size(); ++i)
        m_index.emplace((*this)[i].MMSI, i);
    m_indexedSize = size();
}
