#include "foundation/qt/FileDialogStart.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/DataFolders.h"
#include "platform/qt/Text1252.h"

QString FileDialogStart(const std::string& lastChosen, const std::string& dataFolder)
{
    // A relative path would be taken from the working folder, the very place to avoid.
    const QFileInfo last(platform::qt::FromWindows1252(lastChosen));
    if (!lastChosen.empty() && last.isAbsolute()) {
        if (last.exists())
            return last.absoluteFilePath();
        if (last.dir().exists())
            return last.absolutePath();
    }
    for (const std::string& folder : {dataFolder, GetGlobalDataFolder()}) {
        const QString start = platform::qt::FromWindows1252(folder);
        if (!start.isEmpty() && QFileInfo(start).isDir())
            return start;
    }
    return {};
}
