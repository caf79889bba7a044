/*
 * Turns received lines into AIS messages in two steps: the parser checks a line and cuts it into
 * fields, then the assembler joins the fragments of a message. The parsed payload is a view into
 * the caller's line, so that line must stay alive until Add has copied the characters into a
 * string of its own. Add relies on a sentence that parsed as Ok and does not check the ranges
 * again. A message of one fragment bypasses the pending list.
 */
#include "instruments/AisSentence.h"

#include <algorithm>
#include <array>

#include "foundation/DelimitedText.h"
#include "instruments/AisPayload.h"

namespace {

// Folds `text` to upper case but not `prefix`, which must therefore be given in capitals.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// A single decimal digit, or -1.
int Digit(std::string_view field)
{
    return field.size() == 1 && field[0] >= '0' && field[0] <= '9' ? field[0] - '0' : -1;
}

}  // namespace

AisSentenceStatus ParseAisSentence(std::string_view line, AisSentenceDef& s)
{
    // Fields are filled as they are checked, so after BadField `s` may hold part of a line.
    s = AisSentenceDef{};
    const bool vdm = StartsWithIgnoringCase(line, "!AIVDM,");
    const bool vdo = !vdm && StartsWithIgnoringCase(line, "!AIVDO,");
    if (!vdm && !vdo)
        return AisSentenceStatus::NotAis;
    // Line ends go first so that the length test below cannot count a CR or LF as a checksum
    // digit.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    const std::size_t star = line.find('*');
    // What follows the two checksum digits is not covered by the checksum and is ignored
    // (some loggers append escaped line ends as text).
    if (star == std::string_view::npos || line.size() < star + 3 || !IsNmeaChecksumValid(line))
        return AisSentenceStatus::BadChecksum;
    s.own = vdo;

    // 0 name, 1 fragment count, 2 fragment number, 3 sequential id, 4 channel, 5 payload,
    // 6 fill bits.
    std::array<std::string_view, 7> field;
    std::string_view rest = line.substr(0, star);
    std::size_t n = 0;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Tested before the store, so an eighth field ends in BadField instead of writing past the
        // array.
        if (n == field.size())
            return AisSentenceStatus::BadField;
        field[n++] = rest.substr(0, comma);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (n != field.size())
        return AisSentenceStatus::BadField;

    s.count = Digit(field[1]);
    s.number = Digit(field[2]);
    if (s.count < 1 || s.number < 1 || s.number > s.count)
        return AisSentenceStatus::BadField;
    // Digit gives -1 for an empty field and for a bad one alike, hence the separate test for
    // empty, which is legal here.
    if (!field[3].empty() && (s.sequence = Digit(field[3])) < 0)
        return AisSentenceStatus::BadField;
    if (field[4].size() > 1)
        return AisSentenceStatus::BadField;
    if (field[4].size() == 1)
        s.channel = field[4][0];
    s.payload = field[5];
    if (s.payload.empty() || s.payload.size() > static_cast<std::size_t>(CAisPayload::kMaxCharacters) ||
        !std::all_of(s.payload.begin(), s.payload.end(), IsAisPayloadCharacter))
        return AisSentenceStatus::BadField;
    s.fillBits = Digit(field[6]);
    if (s.fillBits < 0 || s.fillBits > 5)
        return AisSentenceStatus::BadField;
    return AisSentenceStatus::Ok;
}

// The pointer leads into the vector and holds until the next insertion or erasure.
CAisAssembler::Pending* CAisAssembler::Find(int port, const AisSentenceDef& s)
{
    for (Pending& p : m_pending)
        if (p.port == port && p.own == s.own && p.channel == s.channel && p.sequence == s.sequence)
            return &p;
    return nullptr;
}

bool CAisAssembler::Add(int port, const AisSentenceDef& s, AisAssembledMessage& message)
{
    if (s.count == 1) {
        message.own = s.own;
        message.port = port;
        message.channel = s.channel;
        message.payload.assign(s.payload);
        message.fillBits = s.fillBits;
        return true;
    }

    Pending* p = Find(port, s);
    if (s.number == 1) {
        if (!p) {
            // Room is made for a new key only; a repeated first fragment restarts its existing
            // entry in place. Ages come from a rising counter, so the smallest is the oldest.
            if (m_pending.size() >= kMaxPending) {
                auto oldest = std::min_element(m_pending.begin(), m_pending.end(),
                                               [](const Pending& a, const Pending& b) { return a.age < b.age; });
                m_pending.erase(oldest);
            }
            m_pending.emplace_back();
            p = &m_pending.back();
        }
        *p = Pending{port, s.own, s.channel, s.sequence, s.count, 1, ++m_clock, std::string(s.payload)};
        // Fill bits belong to the last fragment only: any other is misaligned.
        if (s.fillBits != 0)
            m_pending.erase(m_pending.begin() + (p - m_pending.data()));
        return false;
    }

    if (!p)
        return false;  // a later fragment without its beginning
    const std::size_t index = static_cast<std::size_t>(p - m_pending.data());
    // With fragments 1 and 2 in, number 3 is the one accepted; a second 2 or an early 4 drops the
    // entry. The length is tested on the sum because the parser limits a single fragment.
    if (p->count != s.count || p->received + 1 != s.number ||
        p->payload.size() + s.payload.size() > static_cast<std::size_t>(CAisPayload::kMaxCharacters) ||
        (s.number < s.count && s.fillBits != 0)) {
        m_pending.erase(m_pending.begin() + index);
        return false;
    }
    p->payload.append(s.payload);
    p->received = s.number;
    if (s.number < s.count)
        return false;

    message.own = s.own;
    message.port = port;
    message.channel = s.channel;
    // The text is moved out before the entry is erased, since erasing ends the life of what `p`
    // points to.
    message.payload = std::move(p->payload);
    message.fillBits = s.fillBits;
    m_pending.erase(m_pending.begin() + index);
    return true;
}
