#pragma once
// The open and save dialogs of the route, waypoint and boundary exchange files and of an
// object's attachment: their titles, filters and default extensions, and the two dialogs that
// show them. A filter is written as "description|pattern|...||" and passed as it stands.

#include <string>
#include <vector>

class QWidget;

namespace dbfiles {

enum class Dialog { Attachment, RouteExport, RouteImport, WaypointExport, WaypointImport, BoundaryExport, BoundaryImport };

struct FileDialogKind {
    bool save;
    const char* title;
    const char* filter;
    const char* defaultExtension;
};
const FileDialogKind& KindOf(Dialog dialog);

// The filter's name filters as a file dialog takes them: "description (pattern)" per pair, the
// description's own pattern in brackets not repeated, blanks around the bars dropped.
std::vector<std::string> NameFilters(const std::string& filter);

// A typed name without an extension gets the default one ("Passage" -> "Passage.rte"); a name
// with any extension is kept.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

// The folder a dialog starts in: the folder of its kind of database, the data folder for the
// others.
std::string StartFolderOf(Dialog dialog);

// True (IDOK) with the chosen path, which is left unchanged on cancel. The save dialog asks
// before replacing a file and needs an existing folder; the open dialog needs an existing file.
// Both start in `folder`, or in the data folder when it is empty.
bool ShowSaveFileDialog(const std::string& title, std::string& path, const std::string& initialName, QWidget* parent,
                        const std::string& filter, const std::string& defaultExtension,
                        const std::string& folder = {});
bool ShowOpenFileDialog(const std::string& title, std::string& path, QWidget* parent, const std::string& filter,
                        const std::string& defaultExtension, const std::string& folder = {});

// The wrappers of the table: save dialogs take the initial name.
bool SelectAttachmentFile(std::string& path);
bool SelectExportFile(Dialog dialog, std::string& path, const std::string& initialName, QWidget* parent);
bool SelectImportFile(Dialog dialog, std::string& path, QWidget* parent);

}  // namespace dbfiles
