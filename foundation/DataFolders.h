#pragma once
// The data folders: "MyData", "MyCharts", "MyOutput", "MySettings", "LOGS" at the root of a
// drive, with their standard sub-folders.
//
// Drives are searched in the order C:, D:, E: (D: and E: only when they are fixed drives; see
// platform/Drives.h for how drive letters map onto folders of this machine). A folder other
// than "MySettings" can be redirected by a one-line file "MyDrives/<Name>.INI" on the Windows
// drive that holds the folder's path. Nothing is cached: every call looks at the disk and the
// redirect files again, so a folder moved while the program runs is picked up by the next
// call. Every folder result ends with '/' unless it is empty.

#include <ctime>
#include <string>
#include <string_view>

// Folder names, byte for byte as they appear on disk.
inline constexpr const char* kMyDataFolder = "MyData";
inline constexpr const char* kMyChartsFolder = "MyCharts";
inline constexpr const char* kMyOutputFolder = "MyOutput";
inline constexpr const char* kMySettingsFolder = "MySettings";
inline constexpr const char* kLogsFolder = "LOGS";
inline constexpr const char* kMyDrivesFolder = "MyDrives";

// The program's name, which names its own folder inside "MySettings". main() sets it from the
// executable's path (only the file title counts, so arguments on the command line never move
// the settings); until then it is "Quorl". Safe to call from any thread.
void SetProgramPathForSettings(const std::string& executablePath);
// The same from the first word of the running process's command line: what a shared library
// calls when it is loaded, since its own copy of this code never sees the host's main().
void SetProgramPathFromCommandLine();
std::string GetProgramNameForSettings();

// Creates every missing level of a folder path (a drive-letter path such as "C:\A\B" or an
// absolute path of this machine); true when the folder exists at the end. Paths shorter than
// four characters, relative paths and network-share paths are refused.
bool CreateFolderPath(const std::string& path);

// The "MyDrives" folder on the Windows drive, created when missing.
std::string GetMyDrivesFolder();

// True when the redirect file of `name` names a folder that exists or could be created; `out`
// is then that folder followed by `subFolder` (when not empty). `out` is unchanged when there
// is no usable redirect file.
bool GetRedirectedFolder(std::string& out, std::string_view name, std::string_view subFolder = {});

// Finds the folder `name` at the root of C:, D: or E:, else creates it on the first fixed
// drive among D: and E: that takes it, else on C:. True on success; `out` is the folder.
bool CreateDataFolder(std::string_view name, std::string& out);

// Finds the folder on the drives and appends (and creates) the sub-folder; creates the folder
// when no drive holds it. True on success; `out` is emptied on failure.
bool FindDataFolder(std::string& out, std::string_view name, std::string_view subFolder = {});

// True when the folder is available through its redirect file or exists on C:, D: or E:.
bool DataFolderExists(std::string_view name);

std::string GetMyChartsFolder(std::string_view subFolder = {});
std::string GetMyOutputFolder(std::string_view subFolder = {});

// The program's own folder inside "MySettings" (with the sub-folder), created: the folder of
// all settings files.
std::string GetMySettingsFolder(std::string_view subFolder = {});

// "YYYY/MonthName/" of the current year and month in universal time; empty when the clock
// cannot be converted. The second form takes the moment to use.
std::string GetYearMonthFolderName();
std::string GetYearMonthFolderName(std::time_t when);

// The "LOGS" folder without a name; with an empty name its year and month folder; with a name
// the year and month folder with the name as a further level. Created. The first form is empty
// when no logs folder can be found or made; the others then give where it was to be made (on
// drive C:), so that a log written there fails with the reason and says it.
std::string GetLogsFolder();
std::string GetLogsFolder(std::string_view name);

// "MyData" sub-folders.
std::string GetGlobalDataFolder();
std::string GetWaypointsFolder();
std::string GetBuoysFolder();
std::string GetRoutesFolder();
std::string GetBoundariesFolder();
std::string GetMagneticVariationFolder();  // "Magnetic Variation": IGRF coefficients, deviation card
std::string GetOverlaysFolder();            // "Overlays": overlay data files and their "Install" folder

// "MyCharts" sub-folders.
std::string GetChartsFolder();
std::string GetFoliosFolder();
std::string GetSketchPlansFolder();
std::string GetNtmFolder();
std::string GetNoticesToMarinersFolder();
std::string GetPhotographsFolder();
std::string GetPlansFolder();

// The user's Documents (Pictures) folder; with a name, that folder inside it, created.
std::string GetDocumentsFolder(std::string_view name = {});
std::string GetPicturesFolder(std::string_view name = {});
