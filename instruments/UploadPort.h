#pragma once
// Receiver uploads over a real serial port: the link over a port record, the choice of the
// port, and the whole command sequence (hand-on for Magellan receivers, the waypoints, the
// route, hand-off).
//
// The port's reader thread owns the device, so the link writes through the port record and
// reads the receiver's answers as they arrive in the port's receive buffer. Uploads run on
// the user-interface thread, as the commands do, so the frame does not take the answers out
// of the buffer first; the lines the link takes are given back to the buffer when the link
// goes, so the frame still sees everything the receiver sent.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "instruments/ReceiverUpload.h"

struct ComDef;
class CComArray;
class CGps;

class CComPortUploadLink : public upload::IUploadLink {
public:
    explicit CComPortUploadLink(ComDef& port);
    ~CComPortUploadLink() override;
    CComPortUploadLink(const CComPortUploadLink&) = delete;
    CComPortUploadLink& operator=(const CComPortUploadLink&) = delete;

    int Write(std::string_view bytes) override;
    bool ReadLine(std::string& line, int waitMs) override;
    std::int64_t NowMs() override;
    void Sleep(int ms) override;

private:
    static constexpr int kPollMs = 10;
    ComDef& m_port;
    std::vector<std::string> m_taken;
};

// The port uploads to the GPS go to: the GPS's own port ("Port No") when it is set and open;
// null otherwise (nothing may be sent then: another port could be another instrument).
ComDef* FindUploadPort(CComArray& ports, std::uint16_t gpsPortNumber);

struct UploadWaypointItem {
    std::string name;
    double longitude = 0;  // degrees
    double latitude = 0;
    std::string comment;
    int number = 0;
    int routeNumber = 0;   // the route it goes with (numbered names), 0 none
};

struct UploadRouteItem {
    std::string defaultName;
    std::vector<std::string> waypointNames;
    std::string routeName;
    int routeNumber = 0;
};

// Called after each sentence group with the count done and the total.
using UploadProgress = std::function<void(int done, int total)>;

// Hand-on (Magellan), every waypoint, the route (when given), hand-off (Magellan). Stops at the
// first failure and returns its code; kDone when everything was taken.
int UploadToReceiver(upload::IUploadLink& link, int dialect, int zadovMode, const std::vector<UploadWaypointItem>& waypoints,
                     const UploadRouteItem* route, const UploadProgress& progress = {});

// The same through the GPS's own port in its dialect; upload::kNoPort, and nothing sent, when
// the GPS has no port set or its port is not open.
int UploadToGps(CComArray& ports, const CGps& gps, const std::vector<UploadWaypointItem>& waypoints,
                const UploadRouteItem* route, const UploadProgress& progress = {});
