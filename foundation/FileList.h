#pragma once
// The list of data files an overlay layer shows (shape files, KML and KMZ files): full paths
// kept in a settings file of their own ("<name>.FLS", one section of paths), the file types
// that may be added, and the folder in which the user last picked a file.
//
// Also the reader of the length-prefixed, byte-inverted strings in which the overlay data
// files (wind turbines, wind farms, offshore structures, wrecks) store their texts.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The entries are the full paths of the listed files, as stored (a stored Windows path stays
// as it was written). Never deleted through a pointer to the vector.
class CFileList : public std::vector<std::string> {
public:
    // Empty list, no file types, `folder` the user's Documents folder with a separator.
    CFileList();
    ~CFileList();

    // Reads the list of the settings name from its ".FLS" file and drops the files that no
    // longer exist and the entries listed again; `folder` becomes the folder of the last remaining entry. Returns the
    // number of entries.
    int Load(std::string_view settingsName);

    // Adds "*.<extension>" for an extension, a file name or a pattern ("SHP", "x.shp",
    // "*.SHP"); "*" or an empty text removes every type.
    void AddFileType(std::string_view extensionOrName);

    // The entry's path up to, not including, its last separator (the whole path when it has
    // none after the first character). The index must be within the list.
    std::string GetFolderOfEntry(std::size_t index) const;

    // Reads a string stored as a 4-byte little-endian length and that many bytes, each the
    // complement of the character. Empty when nothing could be read; the string ends at the
    // first byte that decodes to 0. A length larger than what is left of the file is refused
    // before anything is allocated (the file is then at its end, as after a short read).
    static std::string ReadScrambledString(std::FILE* file);

    std::string folder;                  // where to offer adding a file
    std::vector<std::string> fileTypes;  // "*.<extension>" patterns
    std::string name;                    // the settings name of the list
};
