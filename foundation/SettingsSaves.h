#pragma once
// The end of a settings file the program keeps by itself while it runs (a window's place, a
// remembered choice, a display switch): nobody asked for the save, so no command reports it,
// but it is never lost unseen. A refusal past the file's limit has been said by its writer
// (CConfigFile::Close); a save that fails is said here, once per file and run, naming the
// file, where refusals are said (SetReadRefusalSink). The program goes on with the settings in
// memory either way.
#include <string_view>

class CConfigFile;

// Opens the settings of `name` for writing (CConfigFile::OpenForWrite); when they cannot be
// opened (a folder or an unwritable file in their place) that is said as a failed save is, and
// false. True when the file was written.
bool OpenSettingsForWrite(CConfigFile& file, std::string_view name);
bool CloseSettings(CConfigFile& file);

// The same for an owner's save of such settings, by its result: a failure is said once per
// `what` and run ("The tool bar layout could not be saved: ...").
void SayIfSettingsNotSaved(bool saved, std::string_view what);
