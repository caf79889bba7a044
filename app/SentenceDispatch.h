#pragma once
// The road of each received instrument line inside the main frame: the line goes by its
// sentence type to the device that decodes it (GPS, gyro, echo sounder, AIS list, radar target
// list), the GPS fix reaches the AIS and radar lists as the own position, the gyro heading and
// the GPS speed and course reach the radar list, at the end of a turn of lines (at most once a
// second) the AIS targets are measured from the latest own fix, and at most once a second of
// received data the own vessel takes the new fix and the chart windows are asked to redraw.
// Qt-free so the whole road runs in headless tests; the frame owns the devices and gives the
// clock and the redraw.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CAis;
class CAisTarget;
class IDispatchMonitors;
class CArpa;
struct ArpaTargetRecord;
class CBaseStation;
class CBathyUnit;
class CBoundaryList;
class CGps;
class CGyro;
class CTender;
struct SafetyMessageDef;
class CVessel;

struct DispatchDevices {
    CGps* gps = nullptr;
    CGyro* gyro = nullptr;
    CBathyUnit* echoSounder = nullptr;
    CAis* ais = nullptr;        // may be null: '!' lines are then dropped
    CVessel* vessel = nullptr;  // may be null: no vessel update
    CArpa* arpa = nullptr;      // may be null: radar sentences are then dropped
    const CBoundaryList* boundaries = nullptr;  // may be null: no boundary watch on AIS targets
    CTender* tender = nullptr;  // may be null: no tender
    // May be null: watching AIS only ("AIS Monitor"), no target's CPA is then computed.
    const CBaseStation* baseStation = nullptr;
};

// What a dispatched line did, for the status bar's activity icons.
enum class DispatchActivity { Gps, Heading, Depth, Ais, Tender };

class CSentenceDispatch {
public:
    // `nowMilliseconds` is a monotonic tick for the once-a-second limit; `programClock` the
    // program clock (seconds) the vessel and the AIS report times use.
    CSentenceDispatch(DispatchDevices devices, std::function<std::int64_t()> nowMilliseconds,
                      std::function<double()> programClock);

    // One received line (with or without its line end) from `port`.
    void DispatchSentence(std::uint16_t port, std::string_view line);
    // After the lines of one delivery: finishes the turn (FinishTurn), then runs the
    // new-position processing when more than 1000 ms passed since it last ran. True when it ran.
    bool AfterReception();
    // Ends a turn of dispatched lines. When an own fix came (NMEA, the own AIS report or Garmin
    // USB) since the AIS targets were last measured, every target's range, bearing, CPA and
    // crossing are measured once, from the latest fix and the own speed and course that came
    // with it. Measuring the whole list at each fix cost a turn of fifty lines, ten of them
    // fixes, ten times the list; and at every turn, a flood of thousands of stations still made
    // it most of the program's work. So the measures take a tenth of the time at most: after
    // one that took d, a fix waits until 9 d has passed (a second at most) for a later turn or
    // MeasureTargets. A list of a few hundred stations is measured in well under a millisecond,
    // at every turn.
    void FinishTurn();
    // Measures the targets from a fix that waits, however recent the last measure. The
    // new-position processing and the frame's one-second ageing finish a turn instead: a
    // measure outside the tenth took a list of tens of thousands of stations most of a turn
    // again, once a second each. A fix noted on any path is measured once its wait is over
    // (a second at most) at the next turn's end or ageing.
    void MeasureTargets();
    static constexpr std::int64_t kMeasureShare = 10;          // 1 / the most of the time
    static constexpr std::int64_t kLongestMeasureWaitMs = 1000;
    // A measure takes this many targets at most; a longer list is measured from one fix in
    // pieces, one a turn within the tenth, so that no turn waits for a list of tens of
    // thousands (its bound is 100,000) to be measured whole. A later fix waits for the
    // measure of the list from the one before to end.
    static constexpr int kTargetsAMeasure = 5000;
    // The turn is finished, the vessel takes the current fix (when active) and the redraw is
    // asked for.
    void ProcessNewPosition();
    // A Garmin USB fix (altitude, error estimates, fix, latitude and longitude in radians,
    // east and north velocity in m/s, mean-sea-level height): while the GPS takes its
    // position from Garmin USB it becomes the GPS fix and is processed at once (the receiver
    // sends one a second). A record without a usable fix (unusable or invalid) only marks the
    // GPS as having no fix: the position stays and nothing is processed. False when the fix
    // was not used.
    struct GarminFix {
        double altitude = 0, epe = 0, eph = 0, epv = 0;
        int fix = 0;
        double latitude = 0, longitude = 0;
        double east = 0, north = 0;
        double mslHeight = 0;
    };
    bool OnGarminFix(const GarminFix& fix);
    // Speed (knots) and course (degrees, 0 when still) of an east and north velocity in m/s.
    static void GarminSpeedCourse(double east, double north, double& knots, double& course);

    // Called after every new-position processing (the frame redraws its chart windows).
    void SetRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    // Called with the depth (metres) of every DBK, DBS, DBT or DPT the echo sounder takes.
    void SetDepthLogger(std::function<void(double depth)> logger) { depthLogger_ = std::move(logger); }
    // Called with every other station's decoded AIS record and the type of its message.
    void SetAisLogger(std::function<void(const CAisTarget& target, int messageType)> logger)
    {
        aisLogger_ = std::move(logger);
    }

    // Called with the ARPA target of every TTM or TLL the ARPA list took.
    void SetArpaLogger(std::function<void(const ArpaTargetRecord& target)> logger) { arpaLogger_ = std::move(logger); }

    // Called with each boundary entry or exit message of an AIS target (the frame sends it by
    // SMS); see AisBoundaryWatch.h.
    void SetBoundaryMessageSender(std::function<void(const std::string& text)> sender)
    {
        boundaryMessageSender_ = std::move(sender);
    }

    // The ports a tender fed by NMEA (source 1) sends its position and its heading on; 0 none.
    // Lines from them go to the tender only, never to the GPS or the gyro.
    void SetTenderPorts(std::uint16_t positionPort, std::uint16_t headingPort)
    {
        tenderPositionPort_ = positionPort;
        tenderHeadingPort_ = headingPort;
    }
    // Called when the tender took a new position, with the source the logbook names (the
    // position sentence's address field, "AUV" for a LOG sentence, the MMSI for AIS).
    void SetTenderLogger(std::function<void(const std::string& source)> logger) { tenderLogger_ = std::move(logger); }

    // Called with the AIS list's safety message when a safety-related message (type 12 or 14)
    // was received; such a message goes no further.
    void SetSafetyMessageHook(std::function<void(const SafetyMessageDef&)> hook) { safetyMessageHook_ = std::move(hook); }

    // The live panes and monitor windows shown what each line did; null: none (the default).
    void SetMonitors(IDispatchMonitors* monitors) { monitors_ = monitors; }

    // Called each time a device took data (the status bar flashes its icon).
    void SetActivityHook(std::function<void(DispatchActivity)> hook) { activityHook_ = std::move(hook); }

    // The port the last AIS line came from (1 to 99 only; 0 none).
    std::int32_t LastAisPort() const { return lastAisPort_; }
    long long Processed() const { return processed_; }

private:
    void DispatchGpsPosition(std::uint16_t port, std::string_view line);
    void DispatchAis(std::uint16_t port, std::string_view line);
    void DispatchHeading(std::uint16_t port, std::string_view line);
    void DispatchRadar(std::uint16_t port, std::string_view line);
    void DispatchDepth(std::uint16_t port, std::string_view line);
    void DispatchAcknowledge(std::string_view line);
    // True when the line came from the port of a tender fed by NMEA (and went to it).
    bool ToTender(std::uint16_t tenderPort, std::uint16_t port, std::string_view line, bool logPosition);
    void SetTenderOwnShip();
    // The AIS targets are to be measured from this own position (radians) when the turn ends.
    void NoteOwnFix(double latitude, double longitude);
    void TenderMoved(const std::string& source);
    IDispatchMonitors& Monitors() const;
    void Flash(DispatchActivity activity)
    {
        if (activityHook_)
            activityHook_(activity);
    }

    DispatchDevices devices_;
    std::function<std::int64_t()> nowMilliseconds_;
    std::function<double()> programClock_;
    std::function<void()> redraw_;
    std::function<void(double)> depthLogger_;
    std::function<void(const CAisTarget&, int)> aisLogger_;
    std::function<void(const ArpaTargetRecord&)> arpaLogger_;
    std::function<void(const std::string&)> boundaryMessageSender_;
    std::function<void(const std::string&)> tenderLogger_;
    std::function<void(DispatchActivity)> activityHook_;
    std::function<void(const SafetyMessageDef&)> safetyMessageHook_;
    IDispatchMonitors* monitors_ = nullptr;
    std::uint16_t tenderPositionPort_ = 0;
    std::uint16_t tenderHeadingPort_ = 0;
    std::int64_t lastNewPositionTick_ = 0;
    // The latest own fix the AIS targets are not yet measured from.
    bool ownFixToMeasure_ = false;
    double ownFixLatitude_ = 0.0, ownFixLongitude_ = 0.0;
    std::optional<std::int64_t> nextMeasureTick_;  // a fix waits for a turn ending from here
    // The measure of the list under way: its fix (the list keeps its place).
    struct Sweep {
        double latitude = 0.0, longitude = 0.0;
    };
    std::optional<Sweep> sweep_;
    bool processedOnce_ = false;
    std::int32_t lastAisPort_ = 0;
    long long processed_ = 0;
};
