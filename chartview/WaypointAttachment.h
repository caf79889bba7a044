#pragma once
// Opening the file attached to a waypoint: a picture in a preview window titled after the
// waypoint, any other document or video that exists with the desktop's program for its type
// (programs and scripts are never started).

#include <string>

class CWaypoint;
class QWidget;

// The preview window's title: "Attachment For Waypoint - " and the name in double quotes.
std::string WaypointAttachmentTitle(const CWaypoint& waypoint);
// The file name shown when the attachment cannot be opened: the part after the last folder
// separator ("/" or "\").
std::string AttachmentFileName(const std::string& path);

// Shows or opens the waypoint's attachment; a file that cannot be opened is reported by name.
// Returns true when something was shown or started.
bool OpenWaypointAttachment(const CWaypoint& waypoint, QWidget* parent = nullptr);

// Replaces the preview and the desktop opener (tests); null restores the real ones.
using AttachmentPreviewHook = bool (*)(const std::string& title, const std::string& path);
using AttachmentOpenHook = bool (*)(const std::string& path);
void SetAttachmentHooksForTests(AttachmentPreviewHook preview, AttachmentOpenHook open);
