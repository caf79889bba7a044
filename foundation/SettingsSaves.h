#pragma once
// The end of a settings file the program keeps by itself while it runs (a window's place, a
// remembered choice, a display switch): nobody asked for the save, so no command reports it,
// but it is never lost unseen. A refusal past the file's limit has been said by its writer
// (CConfigFile::Close); a save that fails is said here, once per file and run, naming the
// file, where refusals are said (SetReadRefusalSink). The program goes on with the settings in
// memory either way.
#include <functional>
#include <string_view>

class CConfigFile;

// Opens the settings of `name` (CConfigFile::OpenForWrite) for such a save, ended by
// CloseSettings. A file that cannot be opened (a folder in its place, another save of it under
// way) is said as a failed save is, once per file and run, with the reason; a file refused for
// its size, or a pipe in its place, was said when it was read and is not said again. False then,
// and the owner writes nothing.
[[nodiscard]] bool OpenSettings(CConfigFile& file, std::string_view name);

// True when the file was written; an owner whose caller wants to know returns it.
bool CloseSettings(CConfigFile& file);

// The same for an owner's save of such settings: runs `save` and says its failure once per
// `what`, files and run, naming each file that was not written and the reason ("The tool bar layout
// could not be saved: "...": the disk is full. ..."). True when saved.
bool SayIfSettingsNotSaved(std::string_view what, const std::function<bool()>& save);
