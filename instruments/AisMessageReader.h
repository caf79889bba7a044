#pragma once
// The whole road from a received line to a decoded AIS message: sentence split, fragment
// joining per source, payload check and message decoding.

#include <string_view>

#include "instruments/AisMessage.h"
#include "instruments/AisSentence.h"

enum class AisReadResult {
    NotAis,     // not an "!AIVDM"/"!AIVDO" sentence
    Rejected,   // a broken sentence or message (checksum, fields, characters, length)
    Fragment,   // stored until the rest of its message arrives, or dropped as out of order
    Decoded,    // `message` holds a decoded message
    Unknown,    // a complete message of a type not decoded (type, repeat, MMSI only)
};

class CAisMessageReader {
public:
    // `own` tells whether the message came as "!AIVDO".
    AisReadResult Read(std::string_view line, int port, AisMessage& message, bool& own);
    // Whether the last line passed the sentence checks (a fragment or a message).
    bool LastSentenceValid() const { return m_lastValid; }
    void Clear() { m_assembler.Clear(); }

private:
    CAisAssembler m_assembler;
    AisAssembledMessage m_assembled;
    bool m_lastValid = false;
};
