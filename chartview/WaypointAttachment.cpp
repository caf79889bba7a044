#include "chartview/WaypointAttachment.h"

#include "foundation/FileHelpers.h"
#include "outside/image/PictureFiles.h"
#include "outside/notifex/Notifex.h"
#include "platform/Drives.h"
#include "platform/qt/Text1252.h"
#include "routes/Waypoint.h"

#include <cctype>
#include <filesystem>

#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

AttachmentPreviewHook previewHook = nullptr;
AttachmentOpenHook openHook = nullptr;

enum class Preview { Shown, Refused, NotShown };

// A modeless window showing the picture at its own size, scrolled when larger than the screen.
// Refused when the file or its picture is past its limit: the refusal has named the file.
Preview ShowPreview(const std::string& title, const std::string& path, QWidget* parent)
{
    QImage image;
    const WholeRead read = ReadPictureWithin(path, image, true);
    if (read == WholeRead::Refused) return Preview::Refused;
    if (read != WholeRead::Read) return Preview::NotShown;
    auto* window = new QDialog(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(platform::qt::FromWindows1252(title));
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(image));
    auto* area = new QScrollArea;
    area->setWidget(label);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(area);
    window->resize(std::min(image.width() + 40, 1200), std::min(image.height() + 40, 900));
    window->show();
    return Preview::Shown;
}

// Attachments come with databases from anywhere, so only documents (PDF, text, office files),
// pictures and videos that exist as plain files go to the desktop's program for their type;
// a program or a script is never started from here.
bool IsVideoFile(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* video : {"AVI", "MP4", "MOV", "MPG", "MPEG", "WMV", "MKV"})
        if (extension == video) return true;
    return false;
}

}  // namespace

std::string WaypointAttachmentTitle(const CWaypoint& waypoint)
{
    return "Attachment For Waypoint - \"" + waypoint.name + "\"";
}

std::string AttachmentFileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool OpenWaypointAttachment(const CWaypoint& waypoint, QWidget* parent)
{
    const std::string& path = waypoint.filePath;
    if (IsPictureFile(path)) {
        const std::string title = WaypointAttachmentTitle(waypoint);
        const Preview preview = previewHook ? (previewHook(title, path) ? Preview::Shown : Preview::NotShown)
                                            : ShowPreview(title, path, parent);
        if (preview == Preview::NotShown) FileErrorMessage(0, AttachmentFileName(path));
        return preview == Preview::Shown;
    }
    const auto local = platform::TranslateStoredPath(path);
    std::error_code error;
    const bool openable = local && std::filesystem::is_regular_file(*local, error) &&
                          (IsVideoFile(*local) || IsSafeToOpenWithShell(*local));
    const bool opened =
        openable && (openHook ? openHook(*local)
                              : QDesktopServices::openUrl(QUrl::fromLocalFile(platform::qt::FromFileName(*local))));
    if (!opened) FileErrorMessage(0, AttachmentFileName(path));
    return opened;
}

void SetAttachmentHooksForTests(AttachmentPreviewHook preview, AttachmentOpenHook open)
{
    previewHook = preview;
    openHook = open;
}
