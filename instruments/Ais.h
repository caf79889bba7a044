#pragma once
// The AIS target list: one CAisTarget per station heard, in arrival order, with the own
// ship's record, the display settings ("AIS" settings file), the dictionary of static data
// and the last safety message. Decodes the AIS sentences of every port into the records,
// filters targets for display by class, slowness and range, drops stations not heard within
// the time-out, and computes range, bearing, closest point of approach and the crossing of
// the own course line. What the chart view draws (the target shape, heading line, turn tick,
// label lines, predicted track) is built here as geometry and text; drawing comes on top.
//
// Everything runs on the user-interface thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/WindowPoint.h"
#include "geodesy/Spheroid.h"
#include "instruments/AisDictionary.h"
#include "instruments/AisDrawingStyle.h"
#include "instruments/AisReport.h"
#include "instruments/AisMessageReader.h"
#include "instruments/AisTarget.h"
#include "instruments/OwnFixWatch.h"
#include "instruments/Trail.h"

struct AisMessage;

// The display settings and report settings of the list, in the order of the "AIS" file.
struct AisSettingsDef {
    std::int32_t reserved1 = 15;
    std::int32_t timeOut = 300;              // seconds, 60..3600
    bool targetsShown = true;
    bool reserved2 = true;
    bool labelName = false, labelRangeBearing = false, labelCpa = false, labelHeading = false;
    bool labelDestination = false, labelPosition = false, labelCountry = false;
    bool showClassA = true, showClassB = true;
    bool showBaseStations = false, showAidsToNavigation = false, showAircraft = false;
    bool hullOutline = false, headingLine = false, turnIndicator = false, showPredictor = false;
    std::int32_t predictorLength = 15;       // minutes
    std::int32_t predictorInterval = 1;      // minutes
    bool predictorTicks = false;
    bool largeSymbols = false;
    bool rangeFilter = false;
    std::int32_t rangeFilterDistance = 10;   // nautical miles; 0 = no limit
    std::uint32_t ownMmsi = 0;
    std::uint32_t personsOnBoard = 0;
    std::int16_t reportInterval = 1;         // minutes
    bool reportOn = false;
    bool reserved3 = false;
    bool labelPersonsOnBoard = false;
    std::int16_t reportMessageKind = 14;     // 12 or 14
    std::int16_t reportChannel = 1;
    std::int16_t reportDac = 1;
    std::int16_t reportFid = 16;             // 16 or 40
    std::uint32_t reportMmsi = 0;            // the coast station's MMSI
    bool showSlowTargets = true;
    bool labels = true;
    bool labelSelectedOnly = false;
    std::uint32_t slotColours[10] = {0xC0C0C0, 0x00FF00, 0x00FFFF, 0x80FFFF, 0xFF0000,
                                     0xFFFF00, 0x0000FF, 0x808080, 0x008080, 0xFF00FF};
    tagPen headingLinePen{0, 2, 0xFF0000, -2};
    tagPen predictorPen{1, 1, 0x808000, -2};
    TrailSettingsDef trail;
    bool colourByShipType = false;
    std::uint32_t shipTypeColours[8] = {0xFF8080, 0xFFFF00, 0x0000FF, 0xFF00FF,
                                        0x00FFFF, 0x008080, 0x808080, 0xFF0000};
    bool labelCrossing = false;
};

// The coast station the periodic report goes to unless the settings name one: 002320001, a
// United Kingdom coast-station MMSI form (00 + MID + 4 digits); the user sets the real one.
inline constexpr std::uint32_t kDefaultReportMmsi = 2320001;

// The own fix it measures from is watched (WatchOwnFix): while that is lost, what is built
// from the stale figures says so instead of showing them.
class CAis : public COwnFixWatch {
public:
    static constexpr std::string_view kSettingsName = "AIS";

    // Reads the settings and the dictionary (from its default file unless `dictionaryPath`).
    explicit CAis(std::string dictionaryPath = {});
    virtual ~CAis();
    CAis(const CAis&) = delete;
    CAis& operator=(const CAis&) = delete;

    // Reads the "AIS" settings by position; missing lines keep the defaults, then the
    // report fields and time-out are made sane. False when the file is missing.
    bool LoadSettings();
    [[nodiscard]] bool SaveSettings() const;

    // Decodes one line received on `port`. The message type (0-63) of a completed message;
    // -1 for a line that is no AIS sentence, a broken sentence or message, a fragment that
    // was stored, or the report of a new station the full list does not take. When a target record was decoded it is copied into `result` (may be null).
    int DecodeSentence(std::string_view sentence, CAisTarget* result, int port = 0);
    int DecodeSentence(const char* sentence, CAisTarget* result, int port = 0);

    // The list, in arrival order.
    int GetCount() const { return static_cast<int>(m_targets.size()); }
    CAisTarget* GetTarget(int n);
    const CAisTarget* GetTarget(int n) const;
    bool SelectTarget(int n);
    int GetSelectedIndex() const;
    CAisTarget* GetSelectedTarget();
    bool FindTarget(std::int32_t mmsi, CAisTarget** out);
    bool Holds(std::int32_t mmsi) const { return m_byMmsi.count(mmsi) != 0; }
    bool IsOwnMmsi(std::int32_t mmsi) const { return mmsi == own.MMSI; }
    bool IsTargetTypeShown(const CAisTarget* target) const;

    // Ageing, once a second: true when a target was removed or the own report expired. Also
    // saves the dictionary when it changed. At most `most` of the stations past the time-out
    // leave at a call (the first in the list); TimedOutLeft says whether others wait.
    bool RemoveTimedOutTargets(int most = kTargetBound);
    bool TimedOutLeft() const { return m_timedOutLeft; }
    // The stations the frame lets leave at a pass of its ageing. Each leaving station costs
    // the list and the targets pane a few microseconds (its record and its row given back,
    // their indexes), so that the 100,000 a full list may hold, timing out within a second or
    // two, took the program half a second and more at a pass; the rest leave at the next turns
    // of the event loop, the user's events answered between.
    static constexpr int kTargetsLeavingAPass = 5000;

    // The most stations the list keeps: a hard ceiling, whatever the stations are. A receiver
    // on the busiest waters (the Dover Strait, the Singapore Strait, the approaches to
    // Rotterdam) hears a few thousand stations, and a network feed of a whole coast's receivers
    // some tens of thousands. A station costs about 2 KB with its row in the targets pane (the
    // list at its bound, the program holds about 300 MB), so a feed that brings new MMSIs
    // without end (a broken or hostile one) took the machine's memory within hours. Past it the stations not heard for longest are let go, never the chosen
    // target or one inside a watched boundary; while the full list holds no station that may
    // go, a station new to the list is not taken (its sentences are decoded and not kept).
    static constexpr int kTargetBound = 100000;
    // Reaching the bound lets this many go at once (a hundredth): one pass over the list for
    // each hundredth of the bound of new stations, not one for each new station. A pass that
    // frees too few places is not made again before as many new stations have come: those
    // that find the list full meanwhile are not taken, so that a list full of stations that
    // stay costs no pass for each new station.
    static constexpr int kTargetsLetGoAtTheBound = kTargetBound / 100;
    // The MMSIs of the stations that left the list (timed out, or let go at the bound) since
    // the last call, in the order they left. The frame takes them once a turn and once a
    // second, and the panes and chart windows let them go in one pass.
    std::vector<std::int32_t> TakeDepartures();
    bool HasDepartures() const { return !m_departures.empty(); }
    // What the bound did that was not said yet, each said once a run: the list let stations go
    // (kBoundNotice), a new station was not taken (kNotTakenNotice). Empty when nothing new.
    std::vector<std::string_view> TakeBoundNotices();
    static constexpr std::string_view kBoundNotice =
        "AIS: more than 100000 stations heard; those not heard for longest are no longer kept";
    static constexpr std::string_view kNotTakenNotice =
        "AIS: 100000 stations kept, the chosen one and those inside a watched boundary stay; new stations are "
        "not taken until some leave";
    // New stations not taken at the bound, and the stations the bound's passes looked at, since
    // the start.
    std::uint64_t StationsNotTaken() const { return m_stationsNotTaken; }
    std::uint64_t StationsExaminedAtTheBound() const { return m_stationsExamined; }
    // Own position (radians), SOG (knots) and COG (degrees) from the GPS; ignored while an
    // own "!AIVDO" report is fresh.
    void SetOwnShip(double latitude, double longitude, double sog, double cog);
    // Range, bearing, CPA and crossing of every target from the own position (radians). Its
    // cost grows with the list (a few microseconds a target): a caller measures the whole list
    // once for the latest of a run of fixes, never once per fix.
    void UpdateAllCpa(double latitude, double longitude);
    // The same for at most `count` targets from the `first` in list order; the index after the
    // last measured. A measure that reaches the end of the list counts as one of the whole
    // list.
    int UpdateCpaFrom(int first, int count, double latitude, double longitude);
    // The measure of the whole list from one fix, a piece at a time: started at the head, each
    // piece measures at most `count` targets after the last measured and says whether it reached
    // the end (then counted as a measure of the whole list). The place is kept here, where
    // stations leave, so that stations leaving between two pieces skip no target and measure
    // none twice.
    void StartCpaSweep() { m_sweepNext = 0; }
    bool ContinueCpaSweep(int count, double latitude, double longitude);
    // The times the whole list was measured (UpdateAllCpa, or UpdateCpaFrom to its end).
    std::uint64_t CpaComputations() const { return m_cpaComputations; }
    bool UpdateTargetCpa(CAisTarget* decoded, double latitude, double longitude);
    void ApplyRangeFilter();
    // Whether the range filter leaves the target shown. It judges by the range measured from
    // the own fix: while that is lost no target is hidden by a range that may be minutes old
    // (the ship may be close by now), until the next fix measures again.
    bool IsTargetInRange(const CAisTarget* target) const { return target->inRange || IsOwnFixLost(); }
    // The colour slot and state of a target from its class, selection, speed and cargo.
    void RefreshDisplayState(CAisTarget& target) const;

    // The label lines joined by line feeds; empty when no label is shown. While the own fix is
    // lost the range, bearing, CPA, TCPA and crossing read "n/a" in their lines, so that a
    // figure measured from the stale fix is never shown as live.
    std::string GetTargetToolTip(const CAisTarget* target) const;
    // The target's shape at window point (x, y): the hull polygon (18 points) or the arrow (4
    // points); empty when neither heading nor COG is known.
    std::vector<POINT> BuildTargetOutline(int x, int y, const CAisTarget* target, double pixelsPerMetre) const;
    // False when the outline cannot be the hull drawn to scale (hull outlines off, or the
    // length or the beam zero): the chart's scale at the target then changes nothing, and a
    // drawing pass need not work it out.
    bool OutlineUsesScale(const CAisTarget* target) const;
    // The heading line from the shape's first point, 18 pixels along the heading, and the
    // turn tick (5 pixels to port or starboard) from its end; false when not drawn.
    bool BuildHeadingLine(const std::vector<POINT>& outline, const CAisTarget* target, POINT& start, POINT& end,
                          POINT& tickEnd) const;
    // The fill colour of a target (ship-type group or state slot) as set, and as the current
    // display mode shows it.
    std::uint32_t GetTargetColour(const CAisTarget* target) const;
    std::uint32_t GetTargetBrushColour(const CAisTarget* target) const;
    // The "+" on a hull outline: two strokes of half-length 5 pixels through (x, y), along and
    // across the target's direction, as start and end of each (ends[0]-ends[1], ends[2]-ends[3]);
    // false when the target has no direction. Drawn in the dark pen on the light fills of
    // classes A and B and aids to navigation, else in the light pen.
    bool BuildHullCross(int x, int y, const CAisTarget* target, POINT (&ends)[4]) const;
    bool HullCrossIsDark(const CAisTarget* target) const;

    // Day, dusk or night (0, 1, 2): stores the mode and makes every brush and pen again, the
    // light and dark pens too. Also called after the settings were changed in place.
    void SetDisplayMode(int mode);
    int GetDisplayMode() const { return m_style.displayMode; }
    const AisDrawingStyle& GetDrawingStyle() const { return m_style; }
    // Rebuilds the predicted track and label offset of a target.
    void BuildPredictor(CAisTarget& target) const;

    // The periodic persons-on-board report to the coast station, asked for every minute by
    // the main frame's timer and at once (forced) at start and after the AIS interface dialog.
    // Nothing is due while the report is off. Otherwise it is due when forced or when the
    // report interval (minutes) has passed since the last report sent; then the sentence is
    // built (application DAC 1, the report FID, the persons on board, to the report MMSI on
    // the report channel) and the last report time becomes now. When not due, `secondsLeft`
    // says how long until it is. A clock set back before the last report makes it due, so a
    // change of the clock never silences the report.
    struct PeriodicReport {
        bool due = false;
        std::string sentence;
        double secondsLeft = 0.0;
    };
    PeriodicReport TakePeriodicPersonsOnBoardReport(bool force);
    void ResetSafetyMessage(std::int16_t type);

    AisSettingsDef settings;
    // Whether AIS lines are decoded at all; while off, received AIS lines reach only the
    // monitors and the status bar shows no AIS. On unless switched off.
    bool active = true;
    CAisTarget own;                 // the own transponder's report and own motion
    bool ownReportPresent = false;
    double lastSentence = 0.0;
    bool noData = true;
    int drawnTargets = 0;           // targets the last chart pass on the screen drew
    int printedTargets = 0;         // targets the last printed page drew
    SafetyMessageDef safetyMessage;
    CAisDictionary dictionary;
    CSpheroid spheroid;             // WGS 84

    // Statistics of rejected input, for the interface monitor.
    std::uint64_t rejectedSentences = 0;
    std::uint64_t rejectedMessages = 0;

    // The program clock (seconds); tests set their own.
    void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }
    double Now() const;

private:
    int Apply(const AisMessage& message, bool ownShip, std::string_view sentence, CAisTarget* result);
    void ApplySafetyMessage(const AisMessage& message, std::string_view sentence);
    // The list's record of the station, made when it is new; null for a new station the full
    // list does not take.
    CAisTarget* TargetFor(std::int32_t mmsi, bool ownShip, bool& created);
    // The list is full: the kTargetsLetGoAtTheBound stations not heard for longest go, in
    // one pass, except the chosen one and those inside a watched boundary.
    void LetGoAtTheBound();
    // Removes the marked targets in one pass and notes their MMSIs as departed.
    void RemoveMarked(const std::function<bool(const CAisTarget&)>& marked);

    std::vector<std::unique_ptr<CAisTarget>> m_targets;
    std::unordered_map<std::int32_t, CAisTarget*> m_byMmsi;
    AisDrawingStyle m_style;
    CAisMessageReader m_reader;
    std::function<double()> m_clock;
    std::optional<double> m_lastPersonsReport;  // program clock of the last periodic report
    std::uint64_t m_cpaComputations = 0;
    int m_sweepNext = 0;  // the next target of the measure under way
    std::vector<std::int32_t> m_departures;
    bool m_timedOutLeft = false;      // stations past the time-out wait for the next pass
    bool m_boundReached = false;      // the bound let stations go at least once
    bool m_boundNoticeTaken = false;  // and that was said
    bool m_notTakenNoticeTaken = false;
    // New stations since the last pass at the bound; the first full list makes one at once.
    int m_newSincePass = kTargetsLetGoAtTheBound;
    std::uint64_t m_stationsNotTaken = 0;
    std::uint64_t m_stationsExamined = 0;
};
