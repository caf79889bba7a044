/*
 * Asks the user for the file a database is exported to or imported from, or for an attachment,
 * through Qt's file dialog. A Dialog value picks a row of a constant table, which gives title,
 * filter and extension, and also the folder to start in. The Select functions pass these to the
 * save or open dialog, which turns the bar-separated filter into Qt's name filters and hands the
 * chosen path back in Windows-1252. A false return means nothing was chosen, and the caller's path
 * is then left as it was.
 */
#include "app/DatabaseFileDialogs.h"

#include <cctype>

#include <QFileDialog>
#include <QStringList>

#include "foundation/DataFolders.h"
#include "foundation/qt/FileDialogStart.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace dbfiles {
namespace {

// The rows must stand in the order of the Dialog enumerators, because KindOf indexes the table
// with the enumerator's value. A new enumerator needs its row at the same place.
constexpr FileDialogKind kKinds[] = {
    {false, "Select Attachment",
     "Windows or OS / 2 Bitmap(*.bmp) | *.bmp | Tagged Image Format(*.tif) | *.tif | Video File(*.avi) | *.avi || ", "BMP"},
    {true, "Select Route Database To Export", "Route Database File (*.rte)|*.rte||", "RTE"},
    {false, "Select Route Database To Import", "Route Database File (*.rte)|*.rte||", "RTE"},
    {true, "Select Waypoint Database To Export", "Waypoint Database File (*.wpt)|*.wpt||", "WPT"},
    {false, "Select Waypoint Database To Import", "Waypoint Database File (*.wpt)|*.wpt||", "WPT"},
    {true, "Select Boundary Database To Export", "Boundary Database File (*.bdy)|*.bdy||", "BDY"},
    {false, "Select Boundary Database To Import", "Boundary Database File (*.bdy)|*.bdy||", "BDY"},
};

// Strips spaces only, not tabs or line breaks; a text of nothing but spaces gives an empty one.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // A character other than a space exists here, so the last one is found too: " *.bmp " has
    // first 1 and last 5, hence a length of 5.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

QString FromText(const std::string& text) { return platform::qt::FromWindows1252(text); }

QStringList QtFilters(const std::string& filter)
{
    QStringList list;
    for (const std::string& name : NameFilters(filter))
        list << FromText(name);
    return list;
}

}  // namespace

// No range check: the value must have a row in kKinds. The reference stays valid for the whole
// run, as the table is constant and static.
const FileDialogKind& KindOf(Dialog dialog) { return kKinds[static_cast<int>(dialog)]; }

// Splits the filter at its bars into description and pattern pairs and rewrites each for Qt:
// "Windows or OS / 2 Bitmap(*.bmp) | *.bmp" becomes "Windows or OS / 2 Bitmap (*.bmp)".
std::vector<std::string> NameFilters(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = filter.find('|', start);
        const std::string part = Trimmed(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        // The first blank part ends the list, which is how the closing "||" is recognised;
        // whatever follows it is ignored.
        if (part.empty())
            break;
        parts.push_back(part);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<std::string> filters;
    // Parts go in twos; a last description without a pattern is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = parts[i];
        const std::string pattern = parts[i + 1];
        // The description's own bracket is cut off, otherwise the pattern would appear twice once
        // it is appended below.
        const std::size_t bracket = description.find('(');
        if (bracket != std::string::npos)
            description = Trimmed(description.substr(0, bracket));
        filters.push_back(description + " (" + pattern + ")");
    }
    return filters;
}

// Adds the extension in lower case when the file name has none: "C:/Data.old/Trip" with "RTE"
// gives "C:/Data.old/Trip.rte", while "Trip.txt" stays as it is.
std::string WithDefaultExtension(const std::string& path, const std::string& extension)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // A dot counts only when it lies beyond the last slash, so one in a folder's name is no
    // extension. In "C:/Data.old/Trip" the dot is at 7 and the slash at 11.
    if (path.empty() || extension.empty() || (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)))
        return path;
    std::string lower = extension;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path + "." + lower;
}

std::string StartFolderOf(Dialog dialog)
{
    std::string folder;
    switch (dialog) {
    // The folder the databases are kept in, else (before the start-up has set it) the data
    // folder of the kind.
    case Dialog::RouteExport:
    case Dialog::RouteImport:
        folder = GetRouteDatabaseFolder();
        if (folder.empty()) folder = GetRoutesFolder();
        break;
    case Dialog::WaypointExport:
    case Dialog::WaypointImport:
        folder = GetWaypointDatabaseFolder();
        if (folder.empty()) folder = GetWaypointsFolder();
        break;
    case Dialog::BoundaryExport:
    case Dialog::BoundaryImport:
        folder = GetBoundaryFolder();
        if (folder.empty()) folder = GetBoundariesFolder();
        break;
    // Attachments have no folder of their own; the empty text falls through to the global data
    // folder below.
    case Dialog::Attachment: break;
    }
    return folder.empty() ? GetGlobalDataFolder() : folder;
}

namespace {

// Never the folder the program happened to be started from (a source checkout, the home
// folder): the given folder, else the data folder.
void StartIn(QFileDialog& dialog, const std::string& folder)
{
    const QString start = FileDialogStart({}, folder);
    if (!start.isEmpty())
        dialog.setDirectory(start);
}

}  // namespace

bool ShowSaveFileDialog(const std::string& title, std::string& path, const std::string& initialName, QWidget* parent,
                        const std::string& filter, const std::string& defaultExtension, const std::string& folder)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    StartIn(dialog, folder);
    if (!title.empty())
        dialog.setWindowTitle(FromText(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(QtFilters(filter));
    dialog.setDefaultSuffix(FromText(defaultExtension).toLower());
    dialog.selectFile(FromText(initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The path is written only after acceptance. A name that already has an extension, typed or
    // added by the dialog's default suffix, passes through unchanged.
    path = WithDefaultExtension(platform::qt::ToWindows1252(dialog.selectedFiles().front()), defaultExtension);
    return true;
}

bool ShowOpenFileDialog(const std::string& title, std::string& path, QWidget* parent, const std::string& filter,
                        const std::string& defaultExtension, const std::string& folder)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    StartIn(dialog, folder);
    if (!title.empty())
        dialog.setWindowTitle(FromText(title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the user accept only a single file that is there, so unlike the save
    // dialog the path needs no extension added afterwards.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(QtFilters(filter));
    dialog.setDefaultSuffix(FromText(defaultExtension).toLower());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = platform::qt::ToWindows1252(dialog.selectedFiles().front());
    return true;
}

bool SelectAttachmentFile(std::string& path)
{
    const FileDialogKind& kind = KindOf(Dialog::Attachment);
    return ShowOpenFileDialog(kind.title, path, nullptr, kind.filter, kind.defaultExtension,
                              StartFolderOf(Dialog::Attachment));
}

bool SelectExportFile(Dialog dialog, std::string& path, const std::string& initialName, QWidget* parent)
{
    const FileDialogKind& kind = KindOf(dialog);
    return ShowSaveFileDialog(kind.title, path, initialName, parent, kind.filter, kind.defaultExtension,
                              StartFolderOf(dialog));
}

bool SelectImportFile(Dialog dialog, std::string& path, QWidget* parent)
{
    const FileDialogKind& kind = KindOf(dialog);
    return ShowOpenFileDialog(kind.title, path, parent, kind.filter, kind.defaultExtension, StartFolderOf(dialog));
}

}  // namespace dbfiles
