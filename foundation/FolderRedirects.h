#pragma once
// The folder redirect files ("MyDrives/<Name>.INI") as the choosers look at them: what they
// name, without anything being created.

#include <optional>
#include <string>
#include <string_view>

// The path stored in the redirect file of `name` (its first line, blanks trimmed), as written;
// none when there is no file, its line is empty or runs past a path's length (said once).
std::optional<std::string> StoredRedirect(std::string_view name);

// The folder the redirect file of `name` names, as a path of this machine ending with '/',
// whether or not it exists; nothing is created. None when there is no usable redirect file.
std::optional<std::string> RedirectedFolderPath(std::string_view name);
