// The library's open-file dialog: the filter of the Windows form ("Name (*.x)|*.x|...||")
// becomes Qt's, each pattern offered in both letter cases since files on this system are
// named either way.

#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include "libs/tessaly/OpenFileDialog.h"
#include "platform/qt/Text1252.h"  // captions and filters are Windows-1252; paths are file-system names

namespace tessaly {

namespace {

QString QtFilter(const std::string& windowsFilter)
{
    QStringList parts = platform::qt::FromWindows1252(windowsFilter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << pattern.toUpper();
            if (pattern.toLower() != pattern.toUpper())
                patterns << pattern.toLower();
        }
        QString name = parts[i];
        const int open = name.indexOf(QLatin1Char('('));
        if (open > 0)
            name = name.left(open).trimmed();
        filters << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace

bool ShowOpenFileDialog(const OpenFileRequest& request, std::string& path)
{
    QFileDialog dialog(nullptr);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.title.empty())
        dialog.setWindowTitle(platform::qt::FromWindows1252(request.title));
    dialog.setNameFilter(QtFilter(request.filter));
    QString suffix = platform::qt::FromFileName(request.defaultExtension);
    suffix.remove(QLatin1Char('*')).remove(QLatin1Char('.'));
    dialog.setDefaultSuffix(suffix);
    if (!request.folder.empty())
        dialog.setDirectory(QFile::decodeName(request.folder.c_str()));
    if (!request.initialName.empty())
        dialog.selectFile(QFile::decodeName(request.initialName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    return true;
}

}  // namespace tessaly
