#pragma once
// Where an open or save dialog starts. A dialog given no folder opens wherever the program
// happened to be started (a source checkout, the home folder), so every dialog is given one.

#include <QString>
#include <string>

// The file or folder last chosen (a Windows-1252 path) while it is still there, else the
// folder it was in, else `dataFolder` (the data folder of the dialog's kind of file), else the
// "Global" data folder. Empty only when none of them exists.
QString FileDialogStart(const std::string& lastChosen, const std::string& dataFolder);
