/*
 * Loads and saves a bounded, newest-first list of paths as numbered profile keys and edits it in
 * memory. Add and Remove leave the profile untouched until WriteList runs.
 */
#include "app/RecentFiles.h"

#include <QSettings>

void CRecentFileList::ReadList(QSettings& profile)
{
    files_.clear();
    profile.beginGroup(QString::fromLatin1(kSection));
    for (int i = 1; i <= size_; ++i) {
        const QString path = profile.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty() && !files_.contains(path))
            files_.append(path);
    }
    profile.endGroup();
}

void CRecentFileList::WriteList(QSettings& profile) const
{
    profile.beginGroup(QString::fromLatin1(kSection));
    for (int i = 1; i <= size_; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        // Numbers past the end of the list are removed, so a list shortened by Remove leaves no
        // old path for ReadList.
        if (i <= files_.size())
            profile.setValue(key, files_[i - 1]);
        else
            profile.remove(key);
    }
    profile.endGroup();
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    files_.removeAll(path);
    files_.prepend(path);
    while (files_.size() > size_)
        files_.removeLast();
}

void CRecentFileList::Remove(const QString& path)
{
    files_.removeAll(path);
}
