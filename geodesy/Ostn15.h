#pragma once
// OSTN15: ETRS89 latitude and longitude to British National Grid easting and northing
// (OSGB36) and back, with the pair of NTv2 grids Ordnance Survey publishes for it and the
// National Grid projection.
//
// The grids come from MyData's "OSTN" folder. They are large and never change, so every
// COSTN15 in the process (the datum's, each chart's) shares one copy of each file.

#include "geodesy/Ntv2ShiftGrid.h"
#include "geodesy/OsgbProjection.h"

#include <memory>
#include <string>

class COSTN15 {
public:
    // File names in the "OSTN" folder, byte for byte.
    static constexpr const char* kForwardFile = "OSTN15_NTv2_ETRStoOSGB.gsb";
    static constexpr const char* kInverseFile = "OSTN15_NTv2_OSGBtoETRS.gsb";

    // Loads both grids from MyData's "OSTN" folder.
    COSTN15();
    // Loads both grids from this folder (ending with '/').
    explicit COSTN15(const std::string& folder);

    // (Re)loads both grids from MyData's "OSTN" folder, or from the folder given. True when
    // both were read; otherwise neither is held and `error` says why.
    bool ReadGridFiles();
    bool ReadGridFiles(const std::string& folder);

    // The transformation works only with both grids.
    bool IsLoaded() const { return m_forward && m_inverse; }
    const std::string& GetLoadError() const { return m_loadError; }

    // ETRS89 latitude and longitude (radians) to National Grid easting and northing (m).
    // False, with 0, 0, when the grids are not loaded or the position lies outside them.
    bool Etrs89ToGrid(double lat, double lon, double& easting, double& northing) const;
    // National Grid easting and northing to ETRS89 latitude and longitude (radians). False,
    // with 0, 0, when the grids are not loaded or the point lies outside them.
    bool GridToEtrs89(double easting, double northing, double& lat, double& lon) const;

    // The National Grid projection on the OSGB36 ellipsoid named in the inverse grid's header.
    const OsgbTMConstants& NationalGrid() const { return m_nationalGrid; }

private:
    std::shared_ptr<const Ntv2ShiftGrid> m_forward;  // ETRS89 to OSGB36
    std::shared_ptr<const Ntv2ShiftGrid> m_inverse;  // OSGB36 to ETRS89
    OsgbTMConstants m_nationalGrid;
    std::string m_loadError;
};
