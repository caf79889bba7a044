#include "app/Profile.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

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
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, used);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, used);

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
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system);
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system);
        systemFolderGiven = true;
    }
    return within && systemWithin;
}
