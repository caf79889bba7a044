#pragma once
// The national NTv2 grid (NAD27 to NAD83, "NTV2_0.GSB") with all its sub-grids, and the shift
// of a position through the densest sub-grid that holds it.
//
// Positions are radians, latitude north and longitude east positive. Inside the grids works
// in signed arc-seconds with longitude positive west, as the format stores them, so grids of
// either hemisphere work (the Canadian file is north-west only). A sub-grid serves positions
// up to a hundred-thousandth of its two spacings beyond its limits. Agreement with PROJ's
// hgridshift on the same file, nested sub-grids and the limits included: within 1 mm forward
// and inverse.
//
// Threads: the loader (CNTv2Thread) fills the object once on its own thread; until its
// finished flag is set nothing else may read or change it. After that it is only read.

#include "geodesy/Ntv2ShiftGrid.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// Index of the sub-grid to use for a position (arc-seconds, longitude positive west): the most
// deeply nested sub-grid that holds it, a hundred-thousandth of its two spacings beyond its
// limits included. A position on (or that little beyond) a sub-grid's northern or western limit,
// which lies in no cell of it, still uses that sub-grid when no sub-grid of the same parent
// holds it inside. -1 when none holds it.
int FindNtv2SubGrid(const std::vector<Ntv2ShiftGrid>& grids, double latSec, double lonWestSec);

class CNTv2 {
public:
    static constexpr const char* kFolder = "NTV2";          // in "MyData"
    static constexpr const char* kFileName = "NTV2_0.GSB";  // byte for byte
    static constexpr const char* kSettingsName = "NTv2";

    CNTv2();
    // Saves the last positions (when a shift took place since SaveIfUsed) and frees the
    // sub-grids.
    ~CNTv2();
    CNTv2(const CNTv2&) = delete;
    CNTv2& operator=(const CNTv2&) = delete;

    // MyData's "NTV2" folder followed by the file name; empty when there is no MyData.
    static std::string DefaultFilePath();

    // Reads the file at once on the calling thread (the loader does the same on its own).
    // False, with nothing held, when the file cannot be used; `error` says why.
    bool Load(const std::string& path, std::string* error = nullptr);
    // Takes a file read elsewhere (the loader's result); null empties the list.
    void SetFile(std::shared_ptr<const Ntv2File> file);
    void FreeSubGrids() { SetFile(nullptr); }
    bool IsEmpty() const { return !m_file || m_file->subGrids.empty(); }
    const Ntv2File* GetFile() const { return m_file.get(); }

    // NAD27 to NAD83. Returns the sub-grid used, or -1 with the outputs untouched when no
    // sub-grid holds the position.
    int Forward(double& outLat, double& outLon, double lat, double lon);
    // NAD83 to NAD27, by iterating the forward shift: the first estimate is the target less
    // the shift at the target; each step moves the estimate by the difference between its
    // forward image and the target, until a step is below 1e-12 rad (6 micrometres) in both
    // coordinates, at most 20 steps. The estimate keeps its sub-grid while it lies in it (or a
    // ten-thousandth of a cell beyond it, taking the shift at the limit, as for a target on the
    // outer limit whose source lies just outside) and takes the sub-grid that holds it when it
    // has left, so a step across a sub-grid boundary takes that sub-grid's shift. Returns the
    // sub-grid of the last step, or -1 with the outputs untouched when the target is outside
    // the grids or the steps do not settle.
    int Inverse(double& outLat, double& outLon, double lat, double lon);

    // Writes the settings group "NTv2": the last NAD27 and NAD83 positions.
    [[nodiscard]] bool SaveSettings() const;
    // Saves them when a shift took place since the last such save (the program's close, so
    // that a failure is listed with the close's other saves); true when nothing needed saving.
    [[nodiscard]] bool SaveIfUsed();

    // Last positions shifted (radians), kept for the settings.
    double m_lastNad27Lat = 0, m_lastNad27Lon = 0, m_lastNad83Lat = 0, m_lastNad83Lon = 0;
    // Set by the loader: loaded when the whole file was read, finished when it has ended
    // whatever the outcome. Written once each on the loader's thread, read on others.
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_finished{false};

private:
    // The sub-grid for a position (arc-seconds, longitude positive west), and the longitude to
    // look it up with (the same meridian a turn away for grids across the 180th); -1 none.
    int FindSubGrid(double latSec, double lonWestSec, double& lookUpLon) const;
    // The shifts in one sub-grid at a position within it or up to a ten-thousandth of a cell
    // beyond its limits (taken onto them); false beyond that.
    bool ShiftIn(int grid, double latSec, double lonWestSec, double& dLat, double& dLon) const;
    // The shift of one position through the sub-grid that holds it; -1 outside the grids.
    int Shift(double latSec, double lonWestSec, double& outLatSec, double& outLonWestSec) const;

    std::shared_ptr<const Ntv2File> m_file;  // shared with every other user of the same file
    bool m_used = false;                     // a shift stored positions worth saving
};
