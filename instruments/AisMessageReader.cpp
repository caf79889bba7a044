/*
 * Takes a line through sentence parsing, fragment joining, payload unpacking and decoding, where
 * the first stage that stops gives the result; fragments stay in the assembler between calls.
 */
#include "instruments/AisMessageReader.h"

#include "instruments/AisPayload.h"

AisReadResult CAisMessageReader::Read(std::string_view line, int port, AisMessage& message, bool& own)
{
    m_lastValid = false;
    AisSentenceDef sentence;
    const AisSentenceStatus status = ParseAisSentence(line, sentence);
    if (status == AisSentenceStatus::NotAis)
        return AisReadResult::NotAis;
    if (status != AisSentenceStatus::Ok)
        return AisReadResult::Rejected;
    m_lastValid = true;
    if (!m_assembler.Add(port, sentence, m_assembled))
        return AisReadResult::Fragment;
    // Written only once a message is complete, so after NotAis, a broken sentence or Fragment the
    // caller's value is unchanged.
    own = m_assembled.own;
    CAisPayload payload;
    if (!payload.Assign(m_assembled.payload, m_assembled.fillBits))
        return AisReadResult::Rejected;
    switch (DecodeAisMessage(payload, message)) {
    case AisDecodeResult::Decoded:
        return AisReadResult::Decoded;
    case AisDecodeResult::UnknownType:
        return AisReadResult::Unknown;
    default:
        return AisReadResult::Rejected;
    }
}
