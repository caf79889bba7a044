#include "foundation/qt/Help.h"

#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "foundation/VersionInfo.h"
#include "foundation/qt/PictureSize.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "platform/qt/Text1252.h"

#include <QApplication>
#include <QDesktopServices>
#include <QBuffer>
#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVariant>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

bool HasExtension(const std::filesystem::path& file, std::string_view extension)
{
    std::string have = file.extension().string();
    if (have.size() != extension.size() + 1)
        return false;
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(have[i + 1])) != extension[i])
            return false;
    return true;
}

// The first file of the folder with the extension (any letter case), in name order so the
// choice does not depend on the order of the folder's entries.
std::optional<std::string> FirstWithExtension(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && HasExtension(entry.path(), extension))
            found.push_back(entry.path().string());
    if (found.empty())
        return std::nullopt;
    return *std::min_element(found.begin(), found.end());
}

bool NotFound()
{
    UserMessage("Help File Not Found");
    return false;
}

}  // namespace

bool ShowHelpContentsIn(const std::string& folder, const char* name,
                        const std::function<bool(const QUrl&)>& open)
{
    if (folder.empty())
        return NotFound();
    auto openFile = [&](const std::string& path) { return open(QUrl::fromLocalFile(platform::qt::FromFileName(path))); };

    std::optional<std::string> chm;
    if (name && *name)
        chm = platform::FindIgnoringCase(folder + platform::SafeFileNameComponent(name) + ".CHM");
    else
        chm = FirstWithExtension(folder, "CHM");
    if (chm && openFile(*chm))
        return true;
    if (auto hlp = FirstWithExtension(folder, "HLP"); hlp && openFile(*hlp))
        return true;
    return NotFound();
}

bool ShowHelpContents(const char* name)
{
    return ShowHelpContentsIn(GetProgramFolder(), name, [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

namespace {

std::function<bool(const QUrl&)>& HelpOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

}  // namespace

void SetHelpOpener(std::function<bool(const QUrl&)> open)
{
    HelpOpener() = std::move(open);
}

bool ShowProgramHelpIn(const std::vector<std::string>& folders, const char* name,
                       const std::function<bool(const QUrl&)>& open)
{
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        if (auto page = platform::FindIgnoringCase(folder + "Help/index.html"))
            return open(QUrl::fromLocalFile(platform::qt::FromFileName(*page)));
    }
    return ShowHelpContentsIn(folders.empty() ? std::string() : folders.back(), name, open);
}

namespace {

// The help window's browser: what it would read itself (QFile, whole, whatever its size or
// kind) comes through the one reader instead, and a picture is decoded here, once its header's
// size has been looked at, never by the document from bytes handed to it.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        const bool picture = type == QTextDocument::ImageResource;
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (!url.isLocalFile())
            return picture ? QVariant(NoPicture()) : QVariant();
        const std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
        std::string bytes;
        if (ReadWholeFileWithin(path, picture ? kMostHelpPictureBytes : kMostHelpPageBytes,
                                picture ? kHelpPicture : kHelpPage, bytes) != WholeRead::Read)
            return picture ? QVariant(NoPicture()) : QVariant();
        QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
        if (!picture)
            return data;
        // A picture refused or not readable is kept as no picture, so that the page is laid out
        // without asking for it again.
        return Picture(path, data);
    }

private:
    // What stands for a picture refused or not readable: a picture of one clear pixel. Handed
    // no picture (or a null one), the document would read the file itself, and its layout
    // would decode a picture named by a full path from the file, whatever it takes decoded.
    static QImage NoPicture()
    {
        QImage none(1, 1, QImage::Format_ARGB32);
        none.fill(Qt::transparent);
        return none;
    }

    QImage Picture(const std::string& path, QByteArray& data)
    {
        if (source() != page_) {
            page_ = source();
            pageDecoded_ = 0;
        }
        QBuffer buffer(&data);
        QImageReader reader(&buffer);  // read-bounded: bytes the help reader already read within its limit; the decoded size is checked below
        if (!DecodedPictureWithin(reader, path, kMostHelpPictureDecodedBytes, kHelpPictureDecoded))
            return NoPicture();
        const std::uint64_t decoded = DecodedPictureBytes(reader);
        if (!WithinReadLimit(path, pageDecoded_ + decoded, kMostHelpPagePicturesDecodedBytes, kHelpPagePictures))
            return NoPicture();
        pageDecoded_ += decoded;
        const QImage image = reader.read();
        return image.isNull() ? NoPicture() : image;
    }

    QUrl page_;
    std::uint64_t pageDecoded_ = 0;  // what the pictures of the page shown take decoded
};

}  // namespace

QWidget* FindHelpWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(kHelpWindowName))
            return widget;
    return nullptr;
}

bool ShowHelpWindow(const QUrl& page)
{
    if (!page.isLocalFile())
        return false;
    // One window, brought forward with the asked page, however often the command is given.
    auto* window = qobject_cast<QDialog*>(FindHelpWindow());
    QTextBrowser* browser = window ? window->findChild<QTextBrowser*>() : nullptr;
    if (!window || !browser) {
        window = new QDialog(QApplication::activeWindow(), Qt::Window);
        window->setObjectName(QLatin1String(kHelpWindowName));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Quorl Help"));
        browser = new HelpBrowser(window);
        browser->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        window->resize(720, 560);
    }
    browser->setSource(page);  // read-bounded: the help browser reads every page through the one reader
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool ShowProgramHelp(const char* name)
{
    std::vector<std::string> folders;
    std::string data;
    if (DataFolderExists(kMyDataFolder) && FindDataFolder(data, kMyDataFolder)) folders.push_back(data);
    folders.push_back(GetProgramFolder());
    const auto& opener = HelpOpener();
    // A desktop without a browser for the page (a bare wheelhouse PC, a virtual display) gets
    // the page in the program's own help window instead of nothing at all.
    return ShowProgramHelpIn(folders, name, [&opener](const QUrl& url) {
        const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
        return opened || (url.toLocalFile().endsWith(QLatin1String(".html"), Qt::CaseInsensitive) && ShowHelpWindow(url));
    });
}
