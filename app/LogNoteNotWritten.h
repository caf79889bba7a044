#pragma once
// A note the user asked to log that the logbook could not take. The logbook says a line it
// cannot write once per run by itself (it writes many a second); a note is said every time,
// in one box: in the logbook's own words (the file, why) when it said them for this note.
#include <string>
#include <vector>

class QWidget;

// `said` holds what the logbook said while it wrote the note (ReadRefusalsHere::Take); when
// the note was written, it goes on where it would have gone.
void SayLogNoteNotWritten(bool written, const std::vector<std::string>& said, const std::string& logPath,
                          QWidget* parent);
