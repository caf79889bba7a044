// The user's own datum, grid and ellipsoid files of the Global data folder: a datum
// transformation (seven-parameter, shift or grid-to-grid), a grid, or an ellipsoid, read and
// then used on positions near the poles, the 180th meridian and the equator. The first byte
// picks the kind of file.

#include <cstdio>
#include <memory>

#include "foundation/DataFolders.h"
#include "fuzz/FuzzSupport.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"

namespace {

// Radians in one degree (pi / 180). The positions below are kept in degrees and multiplied by this
// where they are used.
constexpr double kDeg = 0.017453292519943;
constexpr std::pair<double, double> kPositions[] = {{0.0, 0.0}, {89.999, 179.999}, {-60.0, -180.0}, {51.5, -1.2}};

// The inverse is fed the forward result and is skipped when the forward conversion fails, so
// GridToGeog sees coordinates that this same grid produced.
void UseGrid(CGrid& grid)
{
    for (const auto& [lat, lon] : kPositions) {
        double easting = 0, northing = 0, backLat = 0, backLon = 0;
        if (grid.GeogToGrid(lat * kDeg, lon * kDeg, &easting, &northing))
            grid.GridToGeog(easting, northing, &backLat, &backLon);
    }
}

// kind indexes the extensions (0 DMF, 1 GSF, 2 GRD) and picks the loader, so it must lie in 0 to
// 2; the caller's kind < 3 test ensures that.
void ReadDatum(const std::string& folder, int kind, const std::uint8_t* data, std::size_t size)
{
    static const char* const extensions[] = {"DMF", "GSF", "GRD"};
    quorl::fuzz::WriteScratchFile("input.bin", data, size);
    const std::string name = std::string("FUZZ.") + extensions[kind];
    // The loaders are given the bare title "FUZZ", so the input has to stand in the Global data
    // folder under that name with the extension of its kind.
    std::rename((quorl::fuzz::ScratchFolder() + "input.bin").c_str(), (folder + name).c_str());

    CSpheroid toSpheroid;
    CGrid toGrid;
    // The ellipsoid is attached before datum->SetGrid, which takes the ellipsoid pointer from the
    // grid at that moment. Both objects are declared ahead of the datum because it keeps plain
    // pointers to them and is destroyed first.
    toGrid.SetSpheroid(&toSpheroid);
    auto datum = std::make_unique<CDatum>();
    datum->SetGrid(&toGrid);
    datum->SetNtv2FileForTests(quorl::fuzz::ScratchFolder() + "none.gsb");
    datum->SetHelmertEpochForTests(2026.5);
    const bool read = kind == 0 ? datum->LoadDmfFile("FUZZ") : kind == 1 ? datum->LoadGsfFile("FUZZ") : datum->LoadGrdFile("FUZZ");
    if (!read)
        return;
    for (int direction : {1, -1})
        for (const auto& [lat, lon] : kPositions) {
            DatumPointDef from, to;
            from.lat = lat * kDeg;
            from.lon = lon * kDeg;
            // Set by hand and not projected from the latitude and longitude, so the plane
            // coordinates are the same for the four positions.
            from.easting = 500000;
            from.northing = 5000000;
            datum->Transform(from, to, direction);
        }
    datum->ReverseDirection();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = GetGlobalDataFolder();
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    // 0 to 2 are the datum files, 3 a grid file and 4 an ellipsoid file; a first byte of 13 gives
    // 13 % 5 = 3, a grid.
    const int kind = input.selector % 5;
    if (kind < 3) {
        ReadDatum(folder, kind, input.data, input.size);
    } else if (kind == 3) {
        const std::string path = quorl::fuzz::WriteScratchFile("input.bin", input.data, input.size);
        std::rename(path.c_str(), (folder + "FUZZ.PRJ").c_str());
        CSpheroid spheroid;
        CGrid grid;
        grid.SetSpheroid(&spheroid);
        (void)CGrid::GetPrjFileType("FUZZ");
        if (grid.ReadPrjFile("FUZZ"))
            UseGrid(grid);
    } else {
        const std::string path = quorl::fuzz::WriteScratchFile("input.bin", input.data, input.size);
        std::rename(path.c_str(), (folder + "FUZZ.SPD").c_str());
        CSpheroid spheroid;
        if (spheroid.ReadSpdFile("FUZZ")) {
            CGrid grid;
            grid.SetSpheroid(&spheroid);
            // An ellipsoid file brings no projection, so a UTM grid is laid on the ellipsoid just
            // read to give UseGrid something to convert with.
            grid.SelectGrid(31, kFamilyUtm, 0);
            UseGrid(grid);
        }
    }
    return 0;
}
