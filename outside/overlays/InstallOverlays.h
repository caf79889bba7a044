#pragma once
// Installing new overlay data files ("*.OVL": wind turbines, wind farms, offshore structures,
// wrecks) delivered into the "Install" folder beside the overlays, before they are loaded.

#include <string>
#include <vector>

class QWidget;

struct OverlayInstallResult {
    std::vector<std::string> installed;  // target paths written
    std::vector<std::string> failed;     // source paths that could not be copied (kept)
    std::vector<std::string> refused;    // source paths past an overlay file's limit (kept, refusal said)
};

// Moves every regular "*.OVL" file (extension in any letter case) of `sourceFolder` into
// `overlaysFolder`. The target name is the source name made a safe file-name component, so
// nothing is written outside the folder. Each copy is saved atomically (an older file of the
// same name survives a failed copy); the source is deleted only after its copy succeeded. A
// source past the limit of an overlay data file is refused by its name, unread, and kept.
OverlayInstallResult InstallOverlayFiles(const std::string& sourceFolder, const std::string& overlaysFolder);

// The "Install" sub-folder of the overlays folder of "MyData"; empty when there is no overlays
// folder.
std::string OverlayInstallFolder();

// Installs the waiting files of OverlayInstallFolder() into the overlays folder and reports
// each failed copy with an error message over `parent`. The number of files installed.
int InstallOverlays(QWidget* parent = nullptr);
