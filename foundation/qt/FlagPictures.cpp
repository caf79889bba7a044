#include "foundation/qt/FlagPictures.h"

#include "foundation/FileReadLimit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cctype>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

// Where Debian's famfamfam-flag-png puts its 16 by 11 pixel flags, and the same under
// /usr/local for a hand install.
constexpr const char* kKnownFolders[] = {
    "/usr/share/flags/countries/16x11",
    "/usr/local/share/flags/countries/16x11",
};

// The flags are pictures of 16 by 11 pixels, a few hundred bytes each; the limits leave room for
// a set of larger flags put in their place, up to the pixels of 512 by 512.
constexpr std::uint64_t kMostFlagFileBytes = 256 * 1024;
constexpr int kMostFlagSide = 512;
constexpr FileKind kFlagPicture{"flag picture", "The ships of that country are shown without their flag; the file is "
                                                "left as it is."};

std::mutex sharedLock;
std::unique_ptr<CFlagPictures> shared;

}  // namespace

QString FindFlagFolder()
{
    const QByteArray chosen = qgetenv("QUORL_FLAG_FOLDER");
    if (!chosen.isEmpty())
        return QString::fromLocal8Bit(chosen);
    for (const char* folder : kKnownFolders)
        if (QFileInfo(QDir(QString::fromLatin1(folder)), QStringLiteral("gb.png")).isFile())
            return QString::fromLatin1(folder);
    return {};
}

CFlagPictures::CFlagPictures(QString folder) : folder_(std::move(folder)) {}

const QImage* CFlagPictures::Find(std::string_view isoCode)
{
    if (folder_.isEmpty() || isoCode.size() != 2)
        return nullptr;
    const unsigned char a = static_cast<unsigned char>(isoCode[0]);
    const unsigned char b = static_cast<unsigned char>(isoCode[1]);
    if (!std::isalpha(a) || !std::isalpha(b))
        return nullptr;
    const char name[2] = {static_cast<char>(std::tolower(a)), static_cast<char>(std::tolower(b))};
    const int key = (name[0] << 8) | name[1];
    std::lock_guard guard(lock_);
    auto found = loaded_.find(key);
    if (found == loaded_.end()) {
        const QString file = QDir(folder_).filePath(QString::fromLatin1(name, 2) + QStringLiteral(".png"));
        QImage picture;
        const std::string path = QFile::encodeName(file).toStdString();
        if (CheckFileWithin(path, kMostFlagFileBytes, kFlagPicture) == WholeRead::Read) {
            QImageReader reader(file, "PNG");  // read-bounded: sized just above, its pixels below
            // Measured decoded, 4 bytes a pixel, against the largest flag's: a picture that is
            // not read is one whose refusal is said.
            const QSize size = reader.size();
            if (size.isValid() &&
                WithinReadLimit(path, std::uint64_t{4} * static_cast<std::uint64_t>(size.width()) *
                                          static_cast<std::uint64_t>(size.height()),
                                std::uint64_t{4} * kMostFlagSide * kMostFlagSide, kFlagPicture))
                picture = reader.read();
        }
        found = loaded_.emplace(key, std::move(picture)).first;
    }
    return found->second.isNull() ? nullptr : &found->second;
}

CFlagPictures& SharedFlagPictures()
{
    std::lock_guard guard(sharedLock);
    if (!shared)
        shared = std::make_unique<CFlagPictures>(FindFlagFolder());
    return *shared;
}

void UseFlagFolder(const QString& folder)
{
    std::lock_guard guard(sharedLock);
    shared = std::make_unique<CFlagPictures>(folder);
}
