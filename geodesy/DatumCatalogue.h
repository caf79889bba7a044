#pragma once
// The built-in datum catalogue: the seven-parameter tables and the entries of the other
// transformation types, with the names and ellipsoids each entry selects.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// One seven-parameter row. Ellipsoids are entries of the ellipsoid table.
struct HelmertRow {
    const char* fromDatum;
    const char* toDatum;
    const char* description;
    unsigned fromSpheroid;
    unsigned toSpheroid;
    double dX, dY, dZ;  // metres
    double rX, rY, rZ;  // arc-seconds
    double scale;       // parts per million
    int convention;     // 0 position vector, 1 coordinate frame
};

// Datum types.
enum DatumType : int {
    GeographicalsOnly = -1,
    GridToGrid = 0,
    HelmertTable = 1,
    Ostn = 2,
    Norway = 3,
    Nadcon = 4,
    CanadaNtv2 = 5,
    DatumToDatum = 6,
    UserDatumModel = 7,
    UserShift = 8,
    UserGridToGrid = 9,
};

// Type 1: WGS 84 (row 22: GRS80) to a local datum; the default row is 2, "UKOOA Recommended".
std::span<const HelmertRow> HelmertTableRows();
inline constexpr unsigned kDefaultHelmertRow = 2;
// Type 6: datum to datum, each row with its own from ellipsoid.
std::span<const HelmertRow> DatumToDatumRows();
// Type 3: the Norwegian family (row 0 by the Norwegian method, rows 1 and 2 plain Helmert).
std::span<const HelmertRow> NorwayRows();
// Type 4: the NADCON entries (no parameters).
std::span<const HelmertRow> NadconRows();
// Types 2 and 5, and the geographicals-only and grid-to-grid entries (one row each).
const HelmertRow& OstnRow();
const HelmertRow& CanadaNtv2Row();
const HelmertRow& GeographicalsOnlyRow();

// File extensions of the user transformation types 7, 8 and 9.
inline constexpr const char* kDmfExtension = "DMF";
inline constexpr const char* kGsfExtension = "GSF";
inline constexpr const char* kGrdExtension = "GRD";

// The titles of the user transformation files of one extension in the Global data folder,
// sorted by name (the extension matched in any case): a user datum's table index is its
// file's place in this list.
std::vector<std::string> UserTransformationFiles(const char* extension);
