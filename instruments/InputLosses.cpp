/*
 * Turns loss counts into a long text for one input and a short one for several, and picks the
 * inputs due a logbook row. The watch remembers, by input name, the counts and time of the last
 * row.
 */
#include "instruments/InputLosses.h"

std::string FormatInputLosses(const InputLosses& losses)
{
    return losses.name + ": " + std::to_string(losses.Dropped()) + " dropped (kernel " +
           std::to_string(losses.kernelDropped) + ", no room " + std::to_string(losses.noRoom) + ", sender " +
           std::to_string(losses.rejectedSenders) + ", size " + std::to_string(losses.oversize) + "), " +
           std::to_string(losses.lostBytes) + " bytes lost, " + std::to_string(losses.cutLines) + " lines cut";
}

std::string SummariseInputLosses(const std::vector<InputLosses>& inputs)
{
    std::string text;
    for (const InputLosses& input : inputs) {
        if (!input.Any()) continue;
        std::string parts;
        const auto add = [&parts](std::uint64_t count, const char* what) {
            if (count == 0) return;
            parts += (parts.empty() ? "" : ", ") + std::to_string(count) + what;
        };
        add(input.Dropped(), " dropped");
        add(input.lostBytes, " bytes lost");
        add(input.cutLines, " lines cut");
        text += (text.empty() ? "" : "; ") + input.name + ": " + parts;
    }
    return text;
}

std::vector<InputLosses> CInputLossWatch::DueRows(const std::vector<InputLosses>& inputs, std::int64_t nowMs)
{
    std::vector<InputLosses> due;
    for (const InputLosses& input : inputs) {
        auto found = m_reported.find(input.name);
        // Any difference from the last row counts as growth, even lower counts after a restart.
        const bool grew = input.Any() && (found == m_reported.end() || !(found->second.losses == input));
        // A change held back is not recorded, so a later look still finds it: after a row at 1000
        // ms, one seen at 30000 waits until 61000.
        if (!grew || (found != m_reported.end() && nowMs - found->second.atMs < kRowIntervalMs)) continue;
        m_reported[input.name] = {input, nowMs};
        due.push_back(input);
    }
    return due;
}
