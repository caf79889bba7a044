#include "recorders/ReplayPlayer.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"
#include "foundation/DelimitedText.h"
#include "instruments/SentenceType.h"

namespace {

constexpr double kDay = 86400.0;

// The n-th comma-separated field (0 the address).
std::string_view Field(std::string_view line, int n)
{
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = line.find(',', start);
        if (start == std::string_view::npos)
            return {};
        ++start;
    }
    const std::size_t end = line.find_first_of(",*", start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool IsTime(std::string_view field)
{
    return field.size() >= 6 && IsDecimalDigit(field[0]) && IsDecimalDigit(field[5]);
}

}  // namespace

void CRecordedClock::Take(std::string_view line)
{
    const SentenceType type = GetSentenceType(line);
    if (type == kSentenceZDA) {
        const std::string_view time = Field(line, 1);
        const int day = std::atoi(std::string(Field(line, 2)).c_str());
        const int month = std::atoi(std::string(Field(line, 3)).c_str());
        const int year = std::atoi(std::string(Field(line, 4)).c_str());
        if (!IsTime(time) || day < 1 || day > 31 || month < 1 || month > 12 || year < 1900)
            return;
        dayStart_ = DateTimeDef::FromCalendar(year, month, day).secondsSinceEpoch;
        now_ = dayStart_ + ParseHhmmss(time);
        known_ = true;
        return;
    }
    const int timeField = type == kSentenceGLL ? 5 : 1;
    if (type != kSentenceGGA && type != kSentenceRMC && type != kSentenceGLL)
        return;
    const std::string_view time = Field(line, timeField);
    if (!IsTime(time))
        return;
    double at = dayStart_ + ParseHhmmss(time);
    // A time of day well before the last one is the next day.
    if (known_ && at < now_ - kDay / 2) {
        dayStart_ += kDay;
        at += kDay;
    }
    now_ = at;
    known_ = true;
}

std::vector<ReplayLine> ParseReplayLog(std::string_view bytes)
{
    std::vector<ReplayLine> lines;
    CReplayLog log{std::string(bytes)};
    CRecordedClock clock;
    ReplayLine line;
    while (log.Next(line.text)) {
        clock.Take(line.text);
        line.recorded = clock.Now();
        lines.push_back(line);
    }
    return lines;
}

void CReplayPlayer::Load(CReplayLog log)
{
    log_ = std::move(log);
    Restart();
}

void CReplayPlayer::Restart()
{
    log_.Rewind();
    clock_ = {};
    held_ = false;
    exhausted_ = false;
    next_ = 0;
    running_ = false;
    speed_ = 1.0;
    replayClock_ = -1.0;
}

bool CReplayPlayer::Peek()
{
    if (held_)
        return true;
    if (exhausted_ || !log_.Next(peeked_.text)) {
        exhausted_ = true;
        return false;
    }
    clock_.Take(peeked_.text);
    peeked_.recorded = clock_.Now();
    held_ = true;
    return true;
}

void CReplayPlayer::Start(double now, double speed)
{
    Advance(now);
    speed_ = speed;
    running_ = true;
    lastWall_ = now;
}

void CReplayPlayer::Play(double now) { Start(now, 1.0); }
void CReplayPlayer::FastForward(double now) { Start(now, kFastFactor); }

void CReplayPlayer::Pause(double now)
{
    Advance(now);
    running_ = false;
}

void CReplayPlayer::PausePlay(double now)
{
    if (!running_)
        Start(now, speed_);
}

void CReplayPlayer::Advance(double now)
{
    if (running_ && now > lastWall_ && replayClock_ >= 0.0)
        replayClock_ += (now - lastWall_) * speed_;
    lastWall_ = now;
}

std::vector<std::string> CReplayPlayer::TakeDue(double now, std::size_t limit)
{
    std::vector<std::string> due;
    if (!running_)
        return due;
    Advance(now);
    while (due.size() < limit && !AtEnd() && Peek()) {
        const double at = peeked_.recorded;
        if (at >= 0.0) {
            if (replayClock_ < 0.0 || at < replayClock_ - kLongestGap || at > replayClock_ + kLongestGap) {
                // The first stamp, a stamp that goes back, or a long gap: the replay clock
                // starts again from it.
                replayClock_ = at;
            } else if (at > replayClock_) {
                break;
            }
        }
        due.push_back(std::move(peeked_.text));
        held_ = false;
        ++next_;
    }
    if (AtEnd())
        running_ = false;
    return due;
}
