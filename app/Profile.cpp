#include "app/Profile.h"

#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <atomic>

#include "platform/Files.h"
#include "foundation/OncePerRun.h"

namespace {

std::atomic<bool> gLastWriteRefused{false};

std::string FileNameOf(const QIODevice& device)
{
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file ? QFile::encodeName(file->fileName()).toStdString() : std::string("the profile");
}

// The profile's text as Qt's own INI format keeps it, read and written through a file of this
// run's own: the format stays Qt's byte for byte, and the program measures what it writes.
bool ReadProfile(QIODevice& device, QSettings::SettingsMap& map)
{
    // The profile was sized at the start; one that has grown since is read no further than a
    // byte past its limit.
    const QByteArray bytes = device.read(static_cast<qint64>(kMostProfileBytes) + 1);
    if (static_cast<std::uint64_t>(bytes.size()) > kMostProfileBytes) {
        WithinReadLimit(FileNameOf(device), kFileSizeUnknown, kMostProfileBytes, kProfileKind);
        return false;
    }
    QTemporaryFile copy;
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return false;
    const QSettings ini(copy.fileName(), QSettings::IniFormat);  // read-bounded: this run's copy of the profile, read within its limit above
    for (const QString& key : ini.allKeys())
        map.insert(key, ini.value(key));
    return ini.status() == QSettings::NoError;
}

// The profile's text once Qt has written it into a file of this run's own.
bool ProfileText(const QSettings::SettingsMap& map, QByteArray& bytes)
{
    QTemporaryFile copy;
    if (!copy.open())
        return false;
    copy.close();
    {
        QSettings ini(copy.fileName(), QSettings::IniFormat);  // read-bounded: this run's own empty file, written here
        for (auto it = map.begin(); it != map.end(); ++it)
            ini.setValue(it.key(), it.value());
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    QFile written(copy.fileName());
    if (!written.open(QIODevice::ReadOnly))  // read-bounded: the text just written here from a profile within its limit
        return false;
    bytes = written.readAll();
    return true;
}

// The refusal of a profile write past the limit, said once per file and run: at the close in
// the shut-down's list of what could not be saved, else on its own.
void SayProfileRefusal(const std::string& path, std::uint64_t size)
{
    if (!FirstTimeInRun("profile refused", path))
        return;
    const RefusalFigures figures = FiguresOf(size, kMostProfileBytes);
    // The shut-down's list ends each reason with its own full stop.
    std::string_view effect = kProfilePastLimitEffect;
    effect.remove_suffix(effect.ends_with('.') ? 1 : 0);
    const std::string reason = "it would hold " + figures.held + ", more than a profile may hold (" + figures.most +
                               "): nothing of it was written and it keeps what it held. " + std::string(effect);
    // The size is past the limit: WithinWriteLimit only says the refusal.
    if (!platform::NoteFailedSave(path, reason))
        static_cast<void>(
            WithinWriteLimit(path, size, kMostProfileBytes, kProfileKind, SayRefusal::kOnce, kProfilePastLimitEffect));
}

bool WriteProfile(QIODevice& device, const QSettings::SettingsMap& map)
{
    QByteArray bytes;
    if (!ProfileText(map, bytes))
        return false;
    const auto size = static_cast<std::uint64_t>(bytes.size());
    gLastWriteRefused = size > kMostProfileBytes;
    if (gLastWriteRefused) {
        SayProfileRefusal(FileNameOf(device), size);
        return false;  // Qt keeps the file as it was
    }
    return device.write(bytes) == bytes.size();
}

// Qt's settings in its own INI format, measured: registered once per process.
QSettings::Format ProfileFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("conf"), ReadProfile, WriteProfile);
    return format;
}

}  // namespace

bool ProfileWriteRefused()
{
    return gLastWriteRefused;
}

std::vector<std::string> ProfileFiles(const QString& configurationFolder)
{
    const QString company = configurationFolder + QLatin1Char('/') + QLatin1String(kProfileCompany);
    const auto name = [](const QString& path) { return QFile::encodeName(path).toStdString(); };
    return {name(company + QLatin1Char('/') + QLatin1String(kProfileProgram) + QStringLiteral(".conf")),
            name(company + QStringLiteral(".conf"))};
}

bool UseProfile(const QString& standIn)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    bool within = true;
    for (const std::string& file : ProfileFiles(folder))
        within = CheckFileWithin(file, kMostProfileBytes, kProfileKind) != WholeRead::Refused && within;
    // Qt takes the folder once per process; it is given each start, so that the files sized
    // are the files read.
    const QString used = within ? folder : standIn;
    const QSettings::Format format = ProfileFormat();
    QSettings::setDefaultFormat(format);
    for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat, format})
        QSettings::setPath(f, QSettings::UserScope, used);

    // Qt also reads the system-wide files of the same names in every folder of the system's
    // configuration list (XDG_CONFIG_DIRS, "/etc/xdg" without it), the folders after the
    // user's own in its standard locations. They are sized the same way; when one is refused
    // none of them is read: Qt is given a folder of this run's own in their place, so the start
    // goes on with the program's defaults under the user's own profile.
    QStringList systemFolders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (!systemFolders.isEmpty())
        systemFolders.removeFirst();
    bool systemWithin = true;
    for (const QString& system : systemFolders)
        for (const std::string& file : ProfileFiles(system))
            systemWithin =
                CheckFileWithin(file, kMostProfileBytes, kSystemProfileKind) != WholeRead::Refused && systemWithin;
    // Once given, Qt keeps a system folder for the rest of the process and reads that one
    // alone: a later start in the same process (the program starts once; its tests more often)
    // is given the first of the list again, the folder read most often.
    static bool systemFolderGiven = false;
    if (!systemWithin || systemFolderGiven) {
        const QString system =
            !systemWithin ? standIn + QStringLiteral("/system-wide") : systemFolders.value(0, QStringLiteral("/etc/xdg"));
        for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat, ProfileFormat()})
            QSettings::setPath(f, QSettings::SystemScope, system);
        systemFolderGiven = true;
    }
    return within && systemWithin;
}
