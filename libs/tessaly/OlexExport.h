#pragma once
// The exports for fishing-vessel plotters: the shared choices of the OLEX dialog ("ExportOLEX"
// settings), its colour and symbol tables, and the gzip-compressed OLEX plot file.
//
// OLEX words are Windows-1252 bytes (ø 0xF8, å 0xE5); lines end in CR LF.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "libs/tessaly/ExchangeExport.h"

namespace tessaly {

struct OlexColourEntry {
    std::uint32_t value;
    const char* name;  // shown in the colour boxes
    const char* word;  // written to the file
};
extern const std::array<OlexColourEntry, 10> kOlexColours;

struct OlexSymbolEntry {
    const char* name;
    const char* word;  // empty for "None"
};
extern const std::array<OlexSymbolEntry, 5> kOlexSymbols;

// The list entry of a colour once reduced to the OLEX colours (a reduced white is the White
// entry); -1 when it matches none.
int FindOlexColour(std::uint32_t colour);
// The OLEX word of a colour: that of its entry, "svart" when it matches none.
std::string GetOlexColourName(std::uint32_t colour);
// "<text>_<date>" of the day of `now` ("%d %b %Y" in local time), blanks made '_'.
std::string FormatOlexIssue(const std::string& text, std::time_t now);

// The eight lines of "ExportOLEX", by position.
struct ExportOlexSettings {
    std::string company = "Trelvik";
    int waypointSymbol = 0;
    std::uint32_t waypointColour = 0xFF00FF;
    std::string waypointType = "Marker";
    int routeSymbol = 1;
    std::string routeType = "Cable";
    int boundarySymbol = 2;
    std::string boundaryType = "Area";

    // Without the file the defaults above; a missing line gives an empty text, 0 for a symbol
    // and 0xFF00FF for the colour.
    void Read();
    // Saves the settings; a failure is said by the file's name. True when written.
    [[nodiscard]] bool Write() const;
};

// The plot file's lines, appended to a text.
class COlexText {
public:
    explicit COlexText(std::time_t now) : now_(now) {}
    void Line(const std::string& text) { text_ += text + "\r\n"; }
    // "<lat'> <lon'> <time> <colour word><symbol word>" (positions in minutes of arc).
    void WritePosition(double longitudeDegrees, double latitudeDegrees, std::uint32_t colour, int symbol);
    // The question mark line, "Navn <detail>", the numbered texts and an empty line.
    void WriteMark(double longitudeDegrees, double latitudeDegrees, const std::string& company,
                   const std::string& object, const std::string& detail);
    const std::string& Text() const { return text_; }

private:
    std::time_t now_;
    std::string text_;
};

// The text of the OLEX plot file: waypoints (when there are any), the ticked routes, the ticked
// boundaries of more than two marks.
std::string BuildOlexText(const CWaypointList* waypoints, const CRouteList* routes,
                          const CBoundaryList* boundaries, const ExchangeChoice& choice,
                          const ExportOlexSettings& settings, std::time_t now);

// The OLEX press: "<OLEX folder>OlexPlot.TXT.gz"; reports failure ("Failed to open OLEX File")
// or where the file went.
ExchangeFileResult ExportOlex(const CWaypointList* waypoints, const CRouteList* routes,
                              const CBoundaryList* boundaries, const ExchangeChoice& choice,
                              const ExportOlexSettings& settings, std::time_t now);

}  // namespace tessaly
