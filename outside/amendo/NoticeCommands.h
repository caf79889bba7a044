#pragma once
// The Amendo library's notice commands the program calls: installing notices to mariners from
// a zip file into the notices folder, the current week's notices, and the properties of a
// chart's notices.
#include <string>

class CNtmList;
class QWidget;

// Asks for a zip file and extracts its files into the notices folder (entries that would land
// outside it are refused). The number of files installed; 0 when cancelled; -1 when the file
// could not be read.
int InstallDuzoduzozNTM(QWidget* parent);
// The same for a given archive and folder (tests).
int InstallNoticesFrom(const std::string& zipPath, const std::string& folder);
// Opens the current week's notices (the hydrographic office's weekly page); "No Internet
// Available" without a connection.
void GetCurrentNTM(QWidget* parent);
// The chart's notices listed (number and titles); true when closed with OK. `notices` may be
// null (no chart open): the list is then empty.
bool DoNtmProperties(CNtmList* notices, QWidget* parent);
