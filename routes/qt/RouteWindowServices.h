#pragma once
// What the route windows need of the program, made from its objects: the vessel's switches,
// the GPS device's input state and the upload through its serial port.

#include <functional>
#include <mutex>

#include "routes/qt/RouteListDialogModel.h"

class CGps;
class CVessel;
struct ComDef;

namespace upload {
class IUploadLink;
}

// `port` may be null (no output port: Export To GPS is hidden). `lock` is the frame's activation lock.
RouteWindowEnvironment MakeRouteWindowEnvironment(CVessel& vessel, CGps* gps, ComDef* port, std::mutex* lock,
                                                  std::function<void()> redraw);

// Sends an upload through a link in the GPS's dialect: a Magellan receiver's hand-on first,
// each point, the route when it goes with them, hand-off. `pause` is called before each point
// (the page's short waits); may be empty. The first failure's code, 1 when all were taken.
int SendRouteUpload(upload::IUploadLink& link, int dialect, int zadovMode, const RouteUpload& route,
                    const std::function<void()>& pause = {});

// The route sheet MakeRouteWindowEnvironment's windows open (OpenRouteDatabase sets its own);
// none set: Properties and Add do nothing.
void SetRouteEditor(std::function<int(CRoute& route, int index)> editor);
std::function<int(CRoute& route, int index)> GetRouteEditor();
