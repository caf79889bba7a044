#include "controls/BitmapResources.h"

#include <QFile>

namespace {

QString FindResource(const QString& folder, int resourceId)
{
    for (const char* extension : {"bmp", "png", "ico"}) {
        const QString path = QStringLiteral(":/%1/%2.%3").arg(folder).arg(resourceId).arg(QLatin1String(extension));
        if (QFile::exists(path))
            return path;
    }
    return {};
}

}  // namespace

QImage LoadBitmapResourceImage(int resourceId)
{
    const QString path = FindResource(QStringLiteral("bitmaps"), resourceId);
    // The pictures are compiled into the program (":/" resources): no file on disk is read.
    return path.isEmpty() ? QImage() : QImage(path);  // read-bounded: the program's own resource
}

QIcon LoadIconResource(int resourceId)
{
    const QString path = FindResource(QStringLiteral("icons"), resourceId);
    return path.isEmpty() ? QIcon() : QIcon(path);  // read-bounded: the program's own resource
}
