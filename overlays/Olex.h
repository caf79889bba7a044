#pragma once
// Fishing-plotter overlays: the objects of one fishing-plotter data set (FishSAFE or KIS-ORCA)
// read from a gzip-compressed plot file with Norwegian keywords, their categories and the
// data set's settings.
//
// An import reads the file into an OlexImportResult on a worker thread (OlexImport.h); the
// user-interface thread then adds it to the COlex with Adopt, so the objects drawn are only
// ever changed on the thread that draws them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FileReadLimit.h"

struct OlexDataDef {
    double longitude = 0.0;  // radians
    double latitude = 0.0;   // radians
    int symbol = 11;
    std::uint32_t colour = 0;  // 0x00BBGGRR
    std::string name;
    std::vector<std::string> texts;

    friend bool operator==(const OlexDataDef&, const OlexDataDef&) = default;
};

struct OlexDef {
    enum Type { kOther = 0, kMarks = 1, kLine = 2, kArea = 3 };
    std::string name;
    bool unnamed = false;
    int type = kMarks;
    int category = 0;
    std::uint32_t colour = 0;
    std::vector<OlexDataDef> points;

    friend bool operator==(const OlexDef&, const OlexDef&) = default;
};

inline constexpr int kOlexCategories = 45;

struct OlexCategory {
    bool shown = false;
    std::string name;
    int count = 0;
};

// What one import read: the objects in file order, the classifications made, the title when
// the first line carried one, and the lines no keyword explained.
struct OlexImportResult {
    std::string setName;  // the data set the import was started for
    std::string path;
    bool opened = false;
    bool titleFound = false;
    std::string title;
    std::string error;  // why the file could not be read; empty when it was
    std::vector<OlexDef> objects;
    std::array<int, kOlexCategories> counts{};
    int unknownLineCount = 0;
    std::vector<std::string> unknownLines;  // the first few, for the report
};

// The point-symbol type and the colour that a plot file's colour and symbol words give.
int GetOlexSymbol(std::string_view text);
std::uint32_t GetOlexColour(std::string_view text);

// The category names, indexed by category number.
const std::array<const char*, kOlexCategories>& OlexCategoryNames();

// Reads the decompressed text of a plot file. `progress` (may be empty) is told the byte
// position reached and the text's length; `stop` (may be empty) is asked between lines and
// ends the reading early when it answers true (the result then holds what was read).
void ParseOlexText(std::string_view text, OlexImportResult& result,
                   const std::function<void(std::size_t position, std::size_t length)>& progress = {},
                   const std::function<bool()>& stop = {});

// A plotter's plot file is text of a few megabytes. One whose text is past this is refused
// before it is inflated; a writer of plot files keeps to it too, so that what the program
// writes its own import reads.
inline constexpr std::uint64_t kMostOlexPlotBytes = std::uint64_t{64} << 20;
inline constexpr FileKind kOlexPlotFile{"Olex plot file", "Nothing of it is imported; the file is left as it is."};
inline constexpr std::string_view kOlexPastLimitAdvice =
    "The Olex import would refuse it: export fewer waypoints, routes or boundaries at a time.";

// Reads a gzip plot file whole into the result; false (with result.error) when it cannot be
// opened or decompressed.
bool ReadOlexFile(const std::string& path, OlexImportResult& result,
                  const std::function<void(std::size_t, std::size_t)>& progress = {},
                  const std::function<bool()>& stop = {});

class COlex {
public:
    COlex();

    std::vector<OlexDef> objects;
    std::string title;
    std::string filePath;
    std::string name;  // "FishSAFE" or "KISOrca": the settings owner
    bool showInfo = false;
    int selectedObject = -1;
    int selectedPoint = -1;
    std::array<OlexCategory, kOlexCategories> categories;

    // Empties title, path, counts and objects; the shown flags stay.
    void RemoveAll();
    // The object at the index when it exists and its category is shown; else null.
    const OlexDef* GetShownObject(int index) const;

    // Adds what an import read: the objects go after those held, the counts become the
    // import's, and the title changes when the file carried one. A read whose file could not
    // be opened changes nothing.
    void Adopt(OlexImportResult&& result);

    void LoadSettings(std::string_view settingsName);
    void SaveSettings() const;
};

// The rows of a data set's category lists: the categories with a count, in order, `rowsPerList`
// to a list, in at most `lists` lists (categories beyond the last row are not listed).
std::vector<std::vector<int>> OlexCategoryRows(const COlex& olex, int rowsPerList, int lists = 4);

// The text reporting the lines of an import that no keyword explained; empty when none.
std::string OlexUnknownLinesText(const OlexImportResult& result);
