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
    return within;
}
