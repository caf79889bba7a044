#pragma once
// The road of each received instrument line inside the main frame: the line goes by its
// sentence type to the device that decodes it (GPS, gyro, echo sounder, AIS list, radar target
// list), the GPS fix reaches the AIS and radar lists as the own position, the gyro heading and
// the GPS speed and course reach the radar list, and at most once a second of received data the
// own vessel takes the new fix and the chart windows are asked to redraw. Qt-free so the whole
// road runs in headless tests; the frame owns the devices and gives the clock and the redraw.

#include <cstdint>
#include <functional>
#include <string_view>

class CAis;
class CAisTarget;
class CArpa;
class CBathyUnit;
class CGps;
class CGyro;
class CVessel;

struct DispatchDevices {
    CGps* gps = nullptr;
    CGyro* gyro = nullptr;
    CBathyUnit* echoSounder = nullptr;
    CAis* ais = nullptr;        // may be null: '!' lines are then dropped
    CVessel* vessel = nullptr;  // may be null: no vessel update
    CArpa* arpa = nullptr;      // may be null: radar sentences are then dropped
};

class CSentenceDispatch {
public:
    // `nowMilliseconds` is a monotonic tick for the once-a-second limit; `programClock` the
    // program clock (seconds) the vessel and the AIS report times use.
    CSentenceDispatch(DispatchDevices devices, std::function<std::int64_t()> nowMilliseconds,
                      std::function<double()> programClock);

    // One received line (with or without its line end) from `port`.
    void DispatchSentence(std::uint16_t port, std::string_view line);
    // After the lines of one delivery: runs the new-position processing when more than
    // 1000 ms passed since it last ran. True when it ran.
    bool AfterReception();
    // The vessel takes the current fix (when active) and the redraw is asked for.
    void ProcessNewPosition();

    // Called after every new-position processing (the frame redraws its chart windows).
    void SetRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    // Called with the depth (metres) of every DBK, DBS, DBT or DPT the echo sounder takes.
    void SetDepthLogger(std::function<void(double depth)> logger) { depthLogger_ = std::move(logger); }
    // Called with every other station's decoded AIS record and the type of its message.
    void SetAisLogger(std::function<void(const CAisTarget& target, int messageType)> logger)
    {
        aisLogger_ = std::move(logger);
    }

    // The port the last AIS line came from (1 to 99 only; 0 none).
    std::int32_t LastAisPort() const { return lastAisPort_; }
    long long Processed() const { return processed_; }

private:
    void DispatchGpsPosition(std::uint16_t port, std::string_view line);
    void DispatchAis(std::uint16_t port, std::string_view line);
    void DispatchHeading(std::string_view line);

    DispatchDevices devices_;
    std::function<std::int64_t()> nowMilliseconds_;
    std::function<double()> programClock_;
    std::function<void()> redraw_;
    std::function<void(double)> depthLogger_;
    std::function<void(const CAisTarget&, int)> aisLogger_;
    std::int64_t lastNewPositionTick_ = 0;
    bool processedOnce_ = false;
    std::int32_t lastAisPort_ = 0;
    long long processed_ = 0;
};
