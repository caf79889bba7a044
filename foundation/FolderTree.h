#pragma once
// Creating a folder with all its missing parents, and telling whether a path stays inside one.

#include <string>

// The folder with a '/' at its end (the way the foundation hands out folders); "" stays "".
std::string WithTrailingSlash(std::string folder);

// Creates the folder and its missing parents. True when the path is a folder at the end;
// false for an empty path or when the path (or a parent) is an existing file.
bool CreateFolderTree(const std::string& folder);

// CreateFolderTree of the folder part of a file path (the text before its last '/'); false
// when the path has no folder part.
bool CreateParentFolder(const std::string& filePath);

// True when `path` resolves (through any symbolic links of the parts that exist) to a place
// inside `folder`.
bool ResolvesInsideFolder(const std::string& folder, const std::string& path);
