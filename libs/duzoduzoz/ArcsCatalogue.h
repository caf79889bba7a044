#pragma once
// The catalogue of an installed ARCS raster-chart data set, read into chart entries for the
// host, with the checks of each chart's header and file set.
//
// Under the ARCS root ("ArcsCharts" in "MyCharts"): "CHARTCAT/CHART.PTR" holds fixed 18-byte
// lines whose columns 8-14 give the byte offset of each chart's record in "CHARTCAT/CHART.CAT";
// there a record line (at least 195 characters) and a vertex line (17-character outline
// entries) follow. Each chart lives in "RASCHTS/nnn/<number>/" with its header "<number>.HDR"
// and its file set. A line ends at its LF; a CR before it stays part of the line.
//
// Everything read from these files is checked against the file before it is used: an offset
// outside the catalogue, a short record, a short header line. A damaged catalogue loads every
// chart it can and describes each chart it could not load (file and what) in `problems`.

#include "libs/duzoduzoz/Export.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace duzoduzoz {

// One catalogue entry; its layout is shared with the host. Texts are NUL-terminated.
struct ARCS_CatListDef {
    char ChartNumber[9];   // record columns 2-9, as read
    char Prefix[3];        // columns 0-1, trailing blanks removed
    char Text100[101];     // columns 47-146
    char Text8[9];         // columns 168-175
    char ChartDate[9];     // "ddmmyyyy": the CHR file's date, else columns 10-17
    char Text10[11];       // columns 158-167
    char Text9[10];        // columns 147-155, as read
    std::int32_t Count2;   // columns 156-157
    std::uint8_t NoOutline;
    double MinLongitude;   // degrees east, with the date-line shift
    double MinLatitude;
    double MaxLongitude;
    double MaxLatitude;
    std::uint8_t Reserved;
    std::uint8_t FileSetComplete;
};

// The header of one chart ("<number>.HDR", four lines).
struct ArcsHeaderDef {
    char Folder[520];
    char Number[9];
    std::int32_t Reserved;
    char Tag[4];
    char Line1Text2[3];
    char Line1TextA[9];
    char Line1TextB[9];
    char Line1TextC[9];
    char Line1Text5[6];
    std::int32_t PanelCount;
    std::int32_t Version;
    char Line2Text9[10];
    char Line2Text100[101];
    char Line2Text5[6];
    char Line2TextA[3];
    char Line2TextB[3];
    std::int32_t Line2Values[8];
    double Line2Real;
    char Line3Text[501];
    char Line4Flags[9][2];
    char Line4Text[9];
};

// The host's catalogue: the entries in the order of the pointer file, owned by the array.
using ArcsCatalogueArray = std::vector<std::unique_ptr<ARCS_CatListDef>>;

// Frees every entry of the array and empties it.
DUZODUZOZ_EXPORT void FreeCatalogueList(ArcsCatalogueArray& catalogue);

// Status codes of the load and the header read.
enum ArcsStatus : int {
    kArcsOk = 1,
    kArcsNoPointerFile = -211,
    kArcsNoRecord = -212,
    kArcsNoCatalogueFile = -213,
    kArcsShortRecord = -215,
    kArcsNoHeader = -218,
    kArcsBadHeader = -219,
};

// The ARCS root: "ArcsCharts/" in the "MyCharts" data folder, created when missing.
DUZODUZOZ_EXPORT std::string GetArcsRoot();
// The chart's folder under `root`: "RASCHTS/" + (n / 100 as three digits) + "/" + the number
// without outer blanks + "/", n being the digits among the number's first eight characters.
DUZODUZOZ_EXPORT std::string GetArcsChartFolder(const std::string& root, const ARCS_CatListDef& entry);
// Reads "<folder><number>.HDR", `folder` being a chart folder as GetArcsChartFolder gives it;
// 1, -218 when it cannot be opened, -219 when it is malformed. Only its four lines are read.
DUZODUZOZ_EXPORT int ReadChartHeader(const std::string& folder, const ARCS_CatListDef& entry, ArcsHeaderDef& header);
// True when every file of the chart's set exists in `folder` (a chart folder as above), in any
// letter case: HDR, LOI, LOR, CHI, CHR, PAL and the N and P files of panels 0 to `panelCount`;
// a negative count checks the six fixed files only. The folder is listed once for all of them.
DUZODUZOZ_EXPORT bool CheckChartFileSet(const std::string& folder, const std::string& number, int panelCount);
// The text without leading and trailing spaces.
DUZODUZOZ_EXPORT std::string TrimBlanksCopy(const std::string& text);
// Index of the last character not in `set`; 0 for an empty text, -1 when every one is in it.
DUZODUZOZ_EXPORT int LastCharNotIn(const std::string& text, const std::string& set);

// What the load reports as it goes: count 0 with the total first, then each chart's count.
using ArcsProgress = std::function<void(int count, int total)>;

// Reads the catalogue under `root` into `catalogue` (emptied first). Returns 1 when every chart
// loaded, else the first failure's status, and the array is then empty; each failure is
// described in `problems` (file and what). `stop`, when set, ends the load early.
DUZODUZOZ_EXPORT int LoadArcsCatalogue(const std::string& root, ArcsCatalogueArray& catalogue,
                                       std::vector<std::string>& problems, const ArcsProgress& progress = {},
                                       const std::atomic<bool>* stop = nullptr);

// The catalogue file names under the root.
inline constexpr const char* kArcsPointerFile = "CHARTCAT/CHART.PTR";
inline constexpr const char* kArcsCatalogueFile = "CHARTCAT/CHART.CAT";
inline constexpr int kArcsPointerLine = 18;
inline constexpr int kArcsRecordLength = 195;
inline constexpr int kArcsVertexLength = 17;

}  // namespace duzoduzoz
