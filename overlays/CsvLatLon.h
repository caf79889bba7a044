#pragma once
// The CSV position overlay: positions read from a user's comma-separated file, drawn on the
// chart as a line that a label of 1 breaks into legs. The columns holding latitude, longitude
// and label are chosen once per file and remembered under the file's title ("<title>.CVS");
// the last file confirmed is remembered in "CSV LAT LON".

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CsvFileLimit.h"
#include "foundation/FileReadLimit.h"
#include "foundation/TextCells.h"

struct tagGeogLabel {
    double x = 0;  // longitude, radians
    double y = 0;  // latitude, radians
    std::string label;
};

class CCsvLatLon : public std::vector<tagGeogLabel> {
public:
    // Label points are a plotter's marks or a track exported as text, the program's own CSV
    // exports among them: the limit of every CSV file the program writes and reads.
    static constexpr std::uint64_t kMostFileBytes = kMostCsvFileBytes;
    static constexpr FileKind kFileKind{"CSV position file",
                                        "Its positions are not shown: the overlay keeps what it showed, and the file "
                                        "is left as it is."};

    // Reads "CSV LAT LON" for the path and that file's columns; no position is read yet.
    CCsvLatLon();

    // Sets the title from the path and reads its columns; false (all columns 0) when the file
    // has none stored.
    bool ReadColumnSettings(const std::string& filePath);
    // Stores the columns under the current title and the path as "Default File Name"; false
    // when a settings file could not be saved.
    [[nodiscard]] bool WriteColumnSettings() const;
    // Sets the path, reads its columns and then the file; true when it gave a position.
    bool Load(const std::string& filePath);
    // Replaces the positions with those of the file: one per line whose latitude and longitude
    // fields both hold numbers within range (a header line or a damaged line adds nothing);
    // the label is the line's own label field, empty when it has none. True when it gave a
    // position. A file past kMostFileBytes is refused unread and the positions kept.
    bool ReadCsvFile();
    // True when position i starts a new leg: the first, and each whose label reads as 1.
    bool StartsLeg(std::size_t i) const;

    std::string path;
    std::string title;
    std::int32_t latColumn = 0;    // 1-based; 0 none
    std::int32_t lonColumn = 0;
    std::int32_t labelColumn = 0;
};

// The fields of every line of a file that has any, in file order, as the column chooser
// previews them, and the fields of the file's first line in `firstLine` (each at most its
// first 4 KiB); empty when the file cannot be read.
CTextCells ReadCsvPreviewCells(const std::string& path, std::vector<std::string>* firstLine = nullptr);
// The heading of 0-based column i: "A" to "Z", then "AA", "AB" and on.
std::string CsvColumnLetter(int i);

// The program's one CSV overlay, made on first use.
CCsvLatLon& GetCsvLatLon();
