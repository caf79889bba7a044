#pragma once
// The AIS sentences "!AIVDM" (other stations) and "!AIVDO" (the own transponder), IEC
// 61162-1: the fields of one sentence, and the joining of multi-sentence messages.
//
// Fragments are joined per source: the input port, the radio channel and the sequential
// message identifier together name one message in transit, so fragments of two messages that
// interleave (two ports, both channels, or two sequence ids) are never spliced into one
// payload. A fragment out of order, a repeated fragment or a different fragment count drops
// the message being joined.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AisSentenceDef {
    bool own = false;      // "!AIVDO"
    int count = 0;         // fragments in the message, 1-9
    int number = 0;        // this fragment, 1..count
    int sequence = -1;     // sequential message identifier 0-9, -1 when empty
    char channel = ' ';    // 'A', 'B', '1', '2', ... or ' ' when empty
    std::string_view payload;
    int fillBits = 0;      // 0-5
};

enum class AisSentenceStatus {
    Ok,
    NotAis,        // does not begin with "!AIVDM," or "!AIVDO," (any case)
    BadChecksum,   // no checksum, or a wrong one
    BadField,      // a field missing, out of range or not a number, or a bad payload character
};

// Splits one line (with or without CR LF). `sentence.payload` points into `line`.
AisSentenceStatus ParseAisSentence(std::string_view line, AisSentenceDef& sentence);

// A message whose fragments are all in.
struct AisAssembledMessage {
    bool own = false;
    int port = 0;
    char channel = ' ';
    std::string payload;   // the armoured characters of all fragments
    int fillBits = 0;      // of the last fragment
};

class CAisAssembler {
public:
    // Messages being joined at once, over all sources; the oldest is dropped beyond this.
    static constexpr std::size_t kMaxPending = 32;

    // Takes one parsed fragment from a port. True when it completed a message, which is then
    // in `message`; false when it was stored (or dropped as out of order).
    bool Add(int port, const AisSentenceDef& sentence, AisAssembledMessage& message);
    void Clear() { m_pending.clear(); }
    std::size_t PendingCount() const { return m_pending.size(); }

private:
    struct Pending {
        int port = 0;
        bool own = false;
        char channel = ' ';
        int sequence = -1;
        int count = 0;
        int received = 0;      // fragments 1..received are in
        std::uint64_t age = 0; // order of creation
        std::string payload;
    };
    Pending* Find(int port, const AisSentenceDef& sentence);

    std::vector<Pending> m_pending;
    std::uint64_t m_clock = 0;
};
