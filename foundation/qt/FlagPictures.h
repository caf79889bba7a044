#pragma once
// Small national flags for labels on the chart, read from a folder of PNG files named by the
// ISO 3166 two-letter code in lower case ("gb.png"), as Debian's famfamfam-flag-png installs
// them. Flags are an ornament: a folder that is missing, a code that is empty or unknown and a
// file that will not load all give no flag, never an error.

#include <QImage>
#include <QString>

#include <map>
#include <mutex>
#include <string_view>

// The folder the flags are read from: QUORL_FLAG_FOLDER when it is set, else the first known
// install folder that holds flags; empty when there is none.
QString FindFlagFolder();

class CFlagPictures {
public:
    explicit CFlagPictures(QString folder);

    // The flag of a two-letter code (either case), loaded on first use and kept, misses
    // included; null when there is none. The picture stays valid as long as this object.
    const QImage* Find(std::string_view isoCode);

    const QString& Folder() const { return folder_; }

private:
    QString folder_;
    std::mutex lock_;
    std::map<int, QImage> loaded_;  // by the two letters; a null image is a miss
};

// The flags every chart view shares, from FindFlagFolder on first use.
CFlagPictures& SharedFlagPictures();
// Replaces the shared flags by those of another folder (empty: no flags). For start-up and
// tests, before any drawing that may hold a picture of the old set.
void UseFlagFolder(const QString& folder);
