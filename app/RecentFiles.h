#pragma once
// The list of recently opened files kept in the application profile ("Recent File List",
// "File1" newest to "File<n>"): a file opened again moves to the top, the oldest falls off.

#include <QString>
#include <QStringList>

class QSettings;

class CRecentFileList {
public:
    static constexpr int kDefaultSize = 4;
    static constexpr const char* kSection = "Recent File List";

    explicit CRecentFileList(int size = kDefaultSize) : size_(size > 0 ? size : 1) {}

    void ReadList(QSettings& profile);
    void WriteList(QSettings& profile) const;
    // Puts the path at the top; an empty path changes nothing.
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Files() const { return files_; }
    int Size() const { return size_; }

private:
    int size_;
    QStringList files_;
};
