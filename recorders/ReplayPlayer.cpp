#include "recorders/ReplayPlayer.h"

#include <cstdlib>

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

// Follows the recorded clock through the stamps of a log.
class RecordedClock {
public:
    void Take(std::string_view line)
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
    double Now() const { return known_ ? now_ : -1.0; }

private:
    double dayStart_ = 0.0;
    double now_ = 0.0;
    bool known_ = false;
};

}  // namespace

std::vector<ReplayLine> ParseReplayLog(std::string_view bytes)
{
    std::vector<ReplayLine> lines;
    RecordedClock clock;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (!line.empty()) {
            clock.Take(line);
            lines.push_back({std::string(line), clock.Now()});
        }
        start = end + 1;
    }
    return lines;
}

void CReplayPlayer::Load(std::vector<ReplayLine> lines)
{
    lines_ = std::move(lines);
    Restart();
}

void CReplayPlayer::Restart()
{
    next_ = 0;
    running_ = false;
    speed_ = 1.0;
    replayClock_ = -1.0;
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
    while (next_ < lines_.size() && due.size() < limit) {
        const double at = lines_[next_].recorded;
        if (at >= 0.0) {
            if (replayClock_ < 0.0 || at < replayClock_ - kLongestGap || at > replayClock_ + kLongestGap) {
                // The first stamp, a stamp that goes back, or a long gap: the replay clock
                // starts again from it.
                replayClock_ = at;
            } else if (at > replayClock_) {
                break;
            }
        }
        due.push_back(lines_[next_++].text);
    }
    if (next_ >= lines_.size())
        running_ = false;
    return due;
}
