#pragma once
// The Amendo library's notice commands the program calls: installing notices to mariners from
// a zip file into the notices folder, the current week's notices, and the properties of a
// chart's notices.
#include <string>

class CNtmList;
class QWidget;

// Asks for a zip file (the dialog starts in the "Notice To Mariners" data folder) and extracts
// its files into the notices folder (entries that would land outside it are refused). The
// number of files installed; 0 when cancelled; -1 when the file could not be read;
// kNoticesRefused when it was refused for its size (the refusal, naming it, is all that is said).
inline constexpr int kNoticesRefused = -2;
int InstallDuzoduzozNTM(QWidget* parent);
// The same for a given archive and folder (tests).
int InstallNoticesFrom(const std::string& zipPath, const std::string& folder);
// Opens the current week's notices (the hydrographic office's weekly page); "No Internet
// Available" without a connection.
void GetCurrentNTM(QWidget* parent);
// The notices installed (the week and year of the notice index) against today's week.
struct NoticeCheck {
    bool installed = false;  // an index with a readable week and year
    int week = 0, year = 0;
    int currentWeek = 0, currentYear = 0;
    bool outOfDate = false;  // installed, and of an earlier week than today's
};
NoticeCheck CompareInstalledNotices(int week, int year, int dayOfYear, int currentYear);
// "The Notices to Mariners installed are for week 12 of 2026; this is week 20 of 2026. ..."
std::string NoticeCheckText(const NoticeCheck& check);
// At start: reads the notice index of the NTM folder and, when the notices installed are of an
// earlier week than today's, tells the user which week they are for and how to bring them up
// to date. Nothing is said when no notices are installed. True when the user was told.
bool CheckForNtmAtStartup(QWidget* parent);
// The chart's notices listed (number and titles); true when closed with OK. `notices` may be
// null (no chart open): the list is then empty.
bool DoNtmProperties(CNtmList* notices, QWidget* parent);
