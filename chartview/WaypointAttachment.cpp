#include "chartview/WaypointAttachment.h"

#include "foundation/FileHelpers.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/Waypoint.h"

#include <QDialog>
#include <QImageReader>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

AttachmentPreviewHook previewHook = nullptr;
AttachmentOpenHook openHook = nullptr;

// A modeless window showing the picture at its own size, scrolled when larger than the screen.
bool ShowPreview(const std::string& title, const std::string& path, QWidget* parent)
{
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return false;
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
    return true;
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
        const bool shown = previewHook ? previewHook(title, path) : ShowPreview(title, path, parent);
        if (!shown) FileErrorMessage(0, AttachmentFileName(path));
        return shown;
    }
    const bool opened = openHook ? openHook(path) : OpenWithShell(path);
    if (!opened) FileErrorMessage(0, AttachmentFileName(path));
    return opened;
}

void SetAttachmentHooksForTests(AttachmentPreviewHook preview, AttachmentOpenHook open)
{
    previewHook = preview;
    openHook = open;
}
