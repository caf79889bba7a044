#pragma once
// The Helmsby library's autopilot output: while it is switched on ("Auto Pilot" settings), at
// most once per update interval the program sends the autopilot the own fix as GGA and RMC
// sentences and, while a waypoint is active, the steering data as RMB and APB sentences
// (NMEA 0183, talker "GP"), on the serial port the settings name.
//
// Angles are degrees, positions radians (latitude, longitude), distances nautical miles,
// speeds knots; kNoValue marks a value not known, whose field is then left empty.

#include "outside/helmsby/AutopilotDlg.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CAutoPilot {
public:
    static constexpr double kUpdateIntervalSeconds = 1.0;
    // Writes text to a port number; false when the port is not open.
    using PortWriter = std::function<bool(std::uint16_t port, std::string_view text)>;

    // Reads "Auto Pilot".
    CAutoPilot() { settings.Load(); }

    bool IsOn() const { return settings.active; }
    std::uint16_t GetPortNo() const { return settings.portNo; }
    // True, and `now` (seconds) kept, when the interval has passed since the last true; the
    // first call is always true, and so is a clock that went back.
    bool HasUpdateIntervalExceeded(double now);

    // GGA and RMC of the fix; `utc` seconds since 1970 (UTC) for their time and date fields.
    // `quality` is the GPS's (0 no fix, 1 2D, 2 3D): any fix is a GPS fix (1) in the GGA.
    static std::vector<std::string> GpsSentences(double utc, double latitude, double longitude, int quality,
                                                 int satellites, double hdop, double sog, double cog);
    struct WaypointOutput {
        int quality = 0;                 // the GPS fix quality: 0 makes the data invalid ('V')
        double crossTrackError = 0;      // nautical miles, positive right of the leg
        std::string origin;              // origin waypoint id
        std::string name;                // destination waypoint id
        double latitude = 0, longitude = 0;
        double distance = 0;             // to the destination
        double bearing = 0;              // from the vessel to the destination, true
        double sog = 0;                  // closing velocity
        char arrival = 'V';              // 'A' inside the arrival circle, 'V' not, ' ' unknown
        char onLeg = 'V';                // 'A' on a route leg (perpendicular passed)
        double bearingOriginToDestination = 0;
        double headingToSteer = 0;
    };
    // RMB and APB of the steering data.
    static std::vector<std::string> WaypointSentences(const WaypointOutput& output);

    // Told of every sentence written, with the port it went to (the frame posts it on to the
    // autopilot window). None: nobody is told.
    using OutputNotifier = std::function<void(int port, const std::string& sentence)>;
    void SetOutputNotifier(OutputNotifier notifier) { notifier_ = std::move(notifier); }

    void OutputGps(const PortWriter& write, double utc, double latitude, double longitude, int quality, int satellites,
                   double hdop, double sog, double cog, std::uint16_t port) const;
    void OutputWaypoint(const PortWriter& write, const WaypointOutput& output, std::uint16_t port) const;

    AutopilotSettings settings;

private:
    void Send(const PortWriter& write, const std::string& sentence, std::uint16_t port) const;

    OutputNotifier notifier_;
    double lastOutput_ = 0;
    bool output_ = false;
};
