/*
 * Shows one picture file in a modal, scrollable window. The file passes a check that it exists,
 * then the size-limited reader, then the fallback reader if one was set, and a window is built
 * only once an image is in hand. The fallback is shared by the whole program.
 */
#include "outside/image/ImagePreview.h"

#include "controls/ColourDialogEx.h"
#include "outside/image/PictureFiles.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <filesystem>

namespace {
std::function<QImage(const std::string&)>& FallbackReader()
{
    // Held inside a function so that it exists from the first use, even if that comes while other
    // static objects are still being built.
    static std::function<QImage(const std::string&)> reader;
    return reader;
}
}  // namespace

void SetImagePreviewFallbackReader(std::function<QImage(const std::string& path)> reader)
{
    FallbackReader() = std::move(reader);
}

bool DoImagePreview(const std::string& path, const std::string& title, bool, QWidget* parent)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        UserMessage("The picture file " + path + " was not found.", parent);
        return false;
    }
    QImage image;
    const WholeRead read = ReadPictureWithin(path, image);
    if (read == WholeRead::Refused) return false;  // said by the file's name
    // Reached for a file the first reader could not decode; a refused file has already returned,
    // so the size limits are not bypassed through the fallback.
    if (image.isNull() && FallbackReader()) image = FallbackReader()(path);
    if (image.isNull()) {
        UserMessage("The picture file " + path + " cannot be shown.", parent);
        return false;
    }
    CColourDialogEx dialog(parent);
    dialog.setWindowTitle(platform::qt::FromWindows1252(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* area = new QScrollArea(&dialog);
    auto* label = new QLabel;
    // The label takes the size of the picture, and the scroll area gives access to whatever
    // exceeds the window.
    label->setPixmap(QPixmap::fromImage(image));
    area->setWidget(label);
    layout->addWidget(area);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(800, 600);
    dialog.exec();
    return true;
}
