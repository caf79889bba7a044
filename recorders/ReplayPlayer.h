#pragma once
// Replaying a raw log: its lines in file order, each released when the replay clock reaches
// the time it was recorded. The recorded time of a line comes from the log's "$GPZDA" time
// tags and from the UTC time fields of GGA, RMC and GLL fixes; a line between stamps takes the
// last stamp's time. Playing runs the replay clock at the recorded pace, fast forward at
// kFastFactor times that pace. A gap longer than kLongestGap (logging switched off for a while)
// is skipped rather than waited through, and a stamp that goes back releases its lines at once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "recorders/ReplayLog.h"

struct ReplayLine {
    std::string text;
    // Seconds of the recorded clock; negative while no stamp has been seen yet.
    double recorded = -1.0;
};

// The lines of a raw log's bytes with their recorded times (empty lines dropped, CR and LF
// removed, a run past CReplayLog::kLongestLine passed over), as the player cuts and times them.
std::vector<ReplayLine> ParseReplayLog(std::string_view bytes);

// Follows the recorded clock through the stamps of a log, line by line.
class CRecordedClock {
public:
    void Take(std::string_view line);
    // Seconds of the recorded clock; negative while no stamp has been seen yet.
    double Now() const { return known_ ? now_ : -1.0; }

private:
    double dayStart_ = 0.0;
    double now_ = 0.0;
    bool known_ = false;
};

// Plays a log's lines as they are read from it: the player keeps the next line and no other.
class CReplayPlayer {
public:
    static constexpr double kFastFactor = 20.0;
    static constexpr double kLongestGap = 120.0;

    void Load(CReplayLog log);
    std::size_t Size() const { return log_.Count(); }
    std::size_t Position() const { return next_; }
    bool AtEnd() const { return exhausted_ || next_ >= log_.Count(); }

    // Each takes the wall clock (seconds, never going back) of the moment of the command.
    void Play(double now);
    void FastForward(double now);
    void Pause(double now);
    // Resumes at the pace that was paused.
    void PausePlay(double now);
    // Back to the first line, stopped.
    void Restart();

    bool GetSlowReplay() const { return running_ && speed_ == 1.0; }
    bool GetFastReplay() const { return running_ && speed_ == kFastFactor; }
    bool IsPaused() const { return !running_; }

    // The lines due by wall clock `now`, at most `limit` of them (the rest follow at the next
    // call); nothing while paused.
    std::vector<std::string> TakeDue(double now, std::size_t limit = 500);

private:
    void Advance(double now);
    void Start(double now, double speed);
    // The line after those taken, read and timed when it is not yet; false after the last.
    bool Peek();

    CReplayLog log_;
    CRecordedClock clock_;
    ReplayLine peeked_;
    bool held_ = false;  // peeked_ holds the next line
    bool exhausted_ = false;
    std::size_t next_ = 0;
    bool running_ = false;
    double speed_ = 1.0;
    double replayClock_ = -1.0;  // recorded seconds reached
    double lastWall_ = 0.0;
};
