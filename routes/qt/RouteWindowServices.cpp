/*
 * Turns the vessel, the GPS and its port into the callbacks the route windows use. The callbacks
 * read the objects when they are called, not when the environment is made, so the vessel, GPS and
 * port must outlive it. An upload opens the port if needed, runs SendRouteUpload over a link to it
 * and restores the port's closed state.
 */
#include "routes/qt/RouteWindowServices.h"

#include "foundation/DateTime.h"
#include "instruments/ComPort.h"
#include "instruments/Gps.h"
#include "instruments/ReceiverUpload.h"
#include "instruments/UploadPort.h"
#include "instruments/Vessel.h"

namespace {

// Holds the one editor shared by the whole program; it is empty until SetRouteEditor is called.
std::function<int(CRoute&, int)>& RouteEditor()
{
    static std::function<int(CRoute&, int)> editor;
    return editor;
}

// -9: the line to the receiver could not be used.
constexpr int kPortProblem = -9;

}  // namespace

void SetRouteEditor(std::function<int(CRoute& route, int index)> editor) { RouteEditor() = std::move(editor); }
std::function<int(CRoute& route, int index)> GetRouteEditor() { return RouteEditor(); }

int SendRouteUpload(upload::IUploadLink& link, int dialect, int zadovMode, const RouteUpload& route,
                    const std::function<void()>& pause)
{
    // A nonzero mode reports success without writing anything, the Magellan handshake included.
    if (zadovMode != 0)
        return upload::kDone;
    const bool magellan = dialect == upload::kMagellan;
    if (magellan) {
        const int result = upload::MagellanHandshake(link, upload::kHandOn);
        if (!upload::Succeeded(result))
            return result;
    }
    for (const RouteUpload::Point& p : route.points) {
        if (pause)
            pause();
        const int result = upload::UploadWaypoint(link, dialect, zadovMode, p.name, p.longitude, p.latitude,
                                                  p.description, p.number, p.routeNumber);
        if (!upload::Succeeded(result))
            return result;
    }
    if (route.withRoute) {
        const int result = upload::UploadRoute(link, dialect, zadovMode, route.routeName, route.pointNames,
                                               route.routeDescription, route.routeNumber);
        if (!upload::Succeeded(result))
            return result;
    }
    if (magellan)
        return upload::MagellanHandshake(link, upload::kHandOff);
    return upload::kDone;
}

RouteWindowEnvironment MakeRouteWindowEnvironment(CVessel& vessel, CGps* gps, ComDef* port, std::mutex* lock,
                                                  std::function<void()> redraw)
{
    RouteWindowEnvironment env;
    env.vesselActive = [&vessel] { return vessel.active; };
    env.manOverboard = [&vessel] { return vessel.IsManOverboard(); };
    env.gpsInputEnabled = [gps] { return gps && gps->IsEnabled(); };
    env.hasGpsPort = port != nullptr;
    env.lock = lock;
    env.redraw = std::move(redraw);
    env.editRoute = [](CRoute& route, int index) {
        // The editor is looked up at each call, so one set after the environment was made still
        // takes effect. The local copy keeps it alive even if it is replaced while it runs.
        const auto editor = GetRouteEditor();
        return editor ? editor(route, index) : 2;
    };
    // Without both port and GPS the upload callback stays empty.
    if (port && gps) {
        env.upload = [port, gps](const RouteUpload& route) {
            // A closed port is opened for the upload and closed again afterwards.
            const bool wasOpen = port->IsOpen();
            if (!wasOpen) {
                port->SetActive(true);
                // Activation can fail without an error, so the port is asked again and switched
                // back off before giving up.
                if (!port->IsOpen()) {
                    port->SetActive(false);
                    return kPortProblem;
                }
            }
            int result = 0;
            {
                // The link lives in its own block so that it is gone before the port is closed
                // below.
                CComPortUploadLink link(*port);
                // Waypoint uploads of the page pause between points so that slow receivers
                // keep up; the window stays responsive meanwhile.
                const auto pause = route.withRoute ? std::function<void()>{} : [] { WaitWithMessages(0.125); };
                result = SendRouteUpload(link, gps->m_outputMode, gps->m_zadovMode, route, pause);
                // One last wait follows the final point, also after a failure, before the port may
                // be closed.
                if (!route.withRoute)
                    WaitWithMessages(0.5);
            }
            if (!wasOpen)
                port->SetActive(false);
            return result;
        };
    }
    return env;
}
