/*
 * Sends waypoints and a route to a receiver over an open serial port. UploadToGps picks the port,
 * wraps it in a link and runs UploadToReceiver, which passes the link to the upload functions and
 * stops at the first failure. The link writes through the port, polls its receive buffer for
 * answers and keeps a copy of each line it takes until it is destroyed.
 */
#include "instruments/UploadPort.h"

#include "instruments/ComArray.h"
#include "instruments/ComPort.h"
#include "instruments/Gps.h"

#include <chrono>
#include <thread>

CComPortUploadLink::CComPortUploadLink(ComDef& port) : m_port(port) {}

CComPortUploadLink::~CComPortUploadLink()
{
    if (!m_port.m_receiveBuffer)
        return;
    for (const std::string& line : m_taken)
        m_port.m_receiveBuffer->Write(line);
}

int CComPortUploadLink::Write(std::string_view bytes)
{
    return m_port.Write(bytes.data(), static_cast<int>(bytes.size()));
}

bool CComPortUploadLink::ReadLine(std::string& line, int waitMs)
{
    if (!m_port.m_receiveBuffer)
        return false;
    const std::int64_t deadline = NowMs() + std::max(waitMs, 0);
    std::string raw;
    for (;;) {
        // The buffer is tried before the deadline is checked, so a wait of 0 or less still gets a
        // line that is already there.
        if (m_port.m_receiveBuffer->ReadLine(raw)) {
            // Copied before the line ending is stripped, so the buffer gets the line back as it
            // was read.
            m_taken.push_back(raw);
            while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r'))
                raw.pop_back();
            line = raw;
            return true;
        }
        const std::int64_t now = NowMs();
        if (now >= deadline || !m_port.IsOpen())
            return false;
        // The last sleep is cut to the time left: a wait of 25 ms sleeps about 10, 10 and 5.
        Sleep(static_cast<int>(std::min<std::int64_t>(kPollMs, deadline - now)));
    }
}

std::int64_t CComPortUploadLink::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CComPortUploadLink::Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

ComDef* FindUploadPort(CComArray& ports, std::uint16_t gpsPortNumber)
{
    if (gpsPortNumber == 0)
        return nullptr;
    return ports.FindOpenPort(gpsPortNumber);
}

int UploadToReceiver(upload::IUploadLink& link, int dialect, int zadovMode, const std::vector<UploadWaypointItem>& waypoints,
                     const UploadRouteItem* route, const UploadProgress& progress)
{
    if (zadovMode != 0)
        return upload::kDone;
    const bool magellan = dialect == upload::kMagellan;
    // Handshakes are not counted: three waypoints and a route report 1 of 4 up to 4 of 4.
    const int total = static_cast<int>(waypoints.size()) + (route ? 1 : 0);
    int done = 0;
    if (magellan) {
        const int result = upload::MagellanHandshake(link, upload::kHandOn);
        if (!upload::Succeeded(result))
            return result;
    }
    for (const UploadWaypointItem& w : waypoints) {
        const int result = upload::UploadWaypoint(link, dialect, zadovMode, w.name, w.longitude, w.latitude, w.comment,
                                                  w.number, w.routeNumber);
        if (!upload::Succeeded(result))
            return result;
        if (progress)
            progress(++done, total);
    }
    if (route) {
        const int result = upload::UploadRoute(link, dialect, zadovMode, route->defaultName, route->waypointNames,
                                               route->routeName, route->routeNumber);
        if (!upload::Succeeded(result))
            return result;
        if (progress)
            progress(++done, total);
    }
    // The hand-off's result becomes that of the upload, which can thus still fail after the last
    // progress call.
    if (magellan)
        return upload::MagellanHandshake(link, upload::kHandOff);
    return upload::kDone;
}

int UploadToGps(CComArray& ports, const CGps& gps, const std::vector<UploadWaypointItem>& waypoints,
                const UploadRouteItem* route, const UploadProgress& progress)
{
    ComDef* port = FindUploadPort(ports, gps.m_portNo);
    if (!port)
        return upload::kNoPort;
    // Destroyed on return, after success or failure alike, which is when the lines go back to the
    // buffer.
    CComPortUploadLink link(*port);
    return UploadToReceiver(link, gps.m_outputMode, gps.m_zadovMode, waypoints, route, progress);
}
