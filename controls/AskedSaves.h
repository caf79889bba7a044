#pragma once
// A save the user asked for (a dialog's OK): its failure is said every time, in one box that
// names each file that was not written and the system's reason, so that the user knows the
// setting lasts only until the program closes. The settings in memory stay in force either way.
#include <functional>
#include <string_view>

class QWidget;

// Runs `save` with every failed file noted (platform::FailedSaveRecord) and, when it returns
// false, says "The <what> could not be saved:" with the files and reasons. True when saved.
bool SaveAskedFor(std::string_view what, const std::function<bool()>& save, QWidget* parent);

// The same for a file that is no setting (a picture): the box names the files and the reasons,
// followed by `afterwards` (what the failure means for the user, if anything).
bool FileSaveAskedFor(std::string_view what, const std::function<bool()>& save, QWidget* parent,
                      std::string_view afterwards = {});
