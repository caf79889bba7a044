/*
 * Takes one received line at a time, counts it by type, keeps a port-marked copy and hands the
 * line itself to the GPS, gyro or echo sounder. Receive updates the copy and its counts first,
 * then lets Dispatch choose the device by sentence type. The taken count rises only when that
 * device reports success.
 */
#include "instruments/SentenceReceiver.h"

#include "instruments/SentenceFilter.h"

CSentenceReceiver::CSentenceReceiver()
{
    m_marked.reserve(4096);
    // Every depth sentence the sounders of the test logs send.
    m_bathy.m_depthSentenceType = kSentenceDBT;
}

int CSentenceReceiver::Receive(std::string_view line, std::uint16_t port)
{
    ++m_lines;
    const bool sentence = !line.empty() && (line[0] == '$' || line[0] == '!');
    const SentenceType type = sentence ? GetSentenceType(line) : 0;
    SentenceCounts& counts = m_counts[type];
    ++counts.lines;

    m_marked.assign(line);
    if (IsAcceptedSentence(line))
        ++counts.accepted;
    if (RewriteTalker(m_marked, port, true))
        ++counts.marked;
    // A type other than 0 implies a non-empty line, so line[0] can be read. "!" lines are counted
    // but go to no device.
    if (type == 0 || line[0] != '$')
        return RECEIVED_BY_NONE;
    const int by = Dispatch(line, type);
    if (by != RECEIVED_BY_NONE)
        ++counts.taken;
    return by;
}

int CSentenceReceiver::Dispatch(std::string_view line, SentenceType type)
{
    switch (type) {
    case kSentenceGGA:
    case kSentenceRMC:
    case kSentenceGLL:
    case kSentenceVTG:
    case kSentenceZDA:
    case kSentenceGSA:
    case kSentenceGSV:
    case kSentenceGST:
    case kSentenceGGK:
        return m_gps.ParseSentence(line) > 0 ? RECEIVED_BY_GPS : RECEIVED_BY_NONE;
    case kSentenceHDG:
    case kSentenceHDT:
        // When both HDG and HDT arrive, only the type set in the gyro reaches it.
        if (type != m_gyro.m_headingSentenceType)
            return RECEIVED_BY_NONE;
        return m_gyro.ParseSentence(line) ? RECEIVED_BY_GYRO : RECEIVED_BY_NONE;
    case kSentenceDBK:
    case kSentenceDBS:
    case kSentenceDBT:
    case kSentenceDPT:
        return m_bathy.ParseSentence(line) ? RECEIVED_BY_ECHO_SOUNDER : RECEIVED_BY_NONE;
    default:
        return RECEIVED_BY_NONE;
    }
}
