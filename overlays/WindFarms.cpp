/*
 * Loads turbines, wind-farm boundaries and offshore structures from binary overlay files into
 * lists, and reads the settings of each list. A Load method finds the newest data file and hands
 * its path to LoadFrom, which empties the list, reads record after record and keeps the reader's
 * error text for Error(). Turbines are also grouped by wind farm and given a grid position as they
 * come in. The reads name no fields, so their order is the file layout and must not change.
 */
#include "overlays/WindFarms.h"

#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "overlays/OverlayFile.h"

namespace {

// A failed read leaves v at 0, so a record cut short yields 0 here. Widening from unsigned keeps
// the result within 0 to 65535, never negative.
int ReadU16AsInt(COverlayFileReader& file)
{
    std::uint16_t v = 0;
    file.ReadU16(v);
    return v;
}

int ReadI32AsInt(COverlayFileReader& file)
{
    std::int32_t v = 0;
    file.ReadI32(v);
    return v;
}

}  // namespace

bool ReadTurbineRecord(COverlayFileReader& file, TurbineDef& record)
{
    // LoadFrom passes the same record on each turn, its strings already moved from, so this reset
    // stops one turbine's values leaking into the next. The reads after the number are unchecked
    // and rely on it too.
    record = TurbineDef{};
    std::uint16_t number = 0;
    if (!file.ReadU16(number))
        return false;
    record.number = number;
    record.name = file.ReadString();
    record.value1 = ReadI32AsInt(file);
    record.value2 = ReadI32AsInt(file);
    record.type = ReadU16AsInt(file);
    file.ReadPosition(record.position);
    record.text1 = file.ReadString();
    record.value3 = ReadI32AsInt(file);
    record.text2 = file.ReadString();
    record.text3 = file.ReadString();
    record.text4 = file.ReadString();
    record.value4 = ReadI32AsInt(file);
    record.windFarm = file.ReadString();
    record.windFarmText = file.ReadString();
    record.text5 = file.ReadString();
    return true;
}

void SetTurbineGridPosition(CGrid* grid, CDatum* datum, TurbineDef& record)
{
    if (!grid)
        return;
    // The position holds latitude in y and longitude in x, while both calls below take latitude
    // first. Only the grid fields are written; the position keeps the file's values.
    double lat = record.position.y;
    double lon = record.position.x;
    if (datum) {
        double outLat = 0.0, outLon = 0.0;
        datum->TransformGeog(lat, lon, 0.0, outLat, outLon, nullptr, 1);
        lat = outLat;
        lon = outLon;
    }
    grid->GeogToGrid(lat, lon, &record.gridEasting, &record.gridNorthing);
}

// ---- Turbines ------------------------------------------------------------------------------

CTurbineList::CTurbineList()
{
    ReadSettings();
    LoadTurbines();
    // A saved index can outlast the file it was chosen in: with 2 farms, a saved 5 becomes 0. An
    // empty list also gives 0, so test the size before indexing.
    if (selectedWindFarm < 0 || selectedWindFarm >= static_cast<int>(size()))
        selectedWindFarm = 0;
}

CTurbineList::CTurbineList(NoLoad) {}

void CTurbineList::ReadSettings()
{
    CConfigFile config;
    if (!config.OpenForRead("Turbines")) {
        showTurbines = false;
        showLabels = false;
        colour = 0xFF0000;
        selectedWindFarm = 0;
        return;
    }
    showTurbines = config.ReadBool(true);
    showLabels = config.ReadBool(false);
    colour = config.ReadUInt(0xFF0000);
    selectedWindFarm = config.ReadInt(0);
}

bool CTurbineList::LoadTurbines()
{
    clear();
    error_.clear();
    std::string path;
    // With no file found Error() stays empty, which tells this case from a file that would not
    // open.
    if (!FindNewestDataFile("Turbines", path))
        return false;
    return LoadFrom(path);
}

bool CTurbineList::LoadFrom(const std::string& path)
{
    clear();
    COverlayFileReader file;
    const bool opened = file.Open(path);
    if (opened) {
        TurbineDef record;
        while (ReadTurbineRecord(file, record)) {
            // The grid position is worked out only here, so grid and datum must be set before
            // loading; setting them later does not update turbines already held.
            SetTurbineGridPosition(grid, datum, record);
            CTurbine* farm = nullptr;
            // A linear search ignoring case, so turbines of one farm need not be adjacent in the
            // file. Farms keep the order in which they first appear.
            for (auto& candidate : *this) {
                if (EqualsNoCase(candidate->name, record.windFarm)) {
                    farm = candidate.get();
                    break;
                }
            }
            if (!farm) {
                auto created = std::make_unique<CTurbine>();
                created->name = record.windFarm;
                created->text = record.windFarmText;
                // The raw pointer outlives the move into the list, because moving a unique_ptr
                // does not move the CTurbine it owns.
                farm = created.get();
                push_back(std::move(created));
            }
            // Moving the record must come last: the search and the new farm's name and text still
            // need its strings.
            farm->push_back(std::make_unique<TurbineDef>(std::move(record)));
        }
    }
    error_ = file.Error();
    return opened;
}

// ---- Wind-farm boundaries ------------------------------------------------------------------

CWindFarmBoundaryList::CWindFarmBoundaryList()
{
    ReadSettings();
    LoadBoundaries();
    if (selectedBoundary < 0 || selectedBoundary >= static_cast<int>(size()))
        selectedBoundary = 0;
}

CWindFarmBoundaryList::CWindFarmBoundaryList(NoLoad) {}

void CWindFarmBoundaryList::ReadSettings()
{
    CConfigFile config;
    if (!config.OpenForRead("Wind Farm Boundaries")) {
        showBoundaries = false;
        showLabels = false;
        colour = 255;
        selectedBoundary = 0;
        return;
    }
    showBoundaries = config.ReadBool(false);
    showLabels = config.ReadBool(false);
    colour = config.ReadUInt(255);
    selectedBoundary = config.ReadInt(0);
}

bool CWindFarmBoundaryList::LoadBoundaries()
{
    clear();
    error_.clear();
    std::string path;
    if (FindNewestDataFile("Windfarms", path))
        LoadFrom(path);
    return false;
}

bool CWindFarmBoundaryList::LoadFrom(const std::string& path)
{
    clear();
    COverlayFileReader file;
    if (!file.Open(path)) {
        error_ = file.Error();
        return false;
    }
    bool whole = true;
    // An empty name ends the list, whether it was stored as such or came from a read that failed.
    for (std::string name = file.ReadString(); !name.empty(); name = file.ReadString()) {
        auto boundary = std::make_unique<CWindFarmBoundary>();
        boundary->name = std::move(name);
        boundary->text = file.ReadString();
        file.ReadDouble(boundary->block1[0]);
        file.ReadDouble(boundary->block1[1]);
        file.ReadDouble(boundary->block2[0]);
        file.ReadDouble(boundary->block2[1]);
        file.ReadPosition(boundary->labelPosition);
        std::int32_t count = 0;
        if (!file.ReadI32(count))
            break;
        if (!file.ReadPositions(count, *boundary)) {
            whole = false;
            break;
        }
        // A boundary joins the list only once its count and points are read. Leaving the loop
        // earlier destroys the half-read one, and those before it stay.
        push_back(std::move(boundary));
    }
    error_ = file.Error();
    return whole && error_.empty();
}

// ---- Offshore structures -------------------------------------------------------------------

COffshoreStructures::COffshoreStructures() { ReadSettings(); }

void COffshoreStructures::ReadSettings()
{
    // Needed when settings are read again: the branch without a file sets just one entry in each
    // group and leaves the rest as they are.
    group1.fill(false);
    group2.fill(false);
    group3.fill(false);
    CConfigFile config;
    if (!config.OpenForRead("Offshore Structures")) {
        flagA = true;
        flagB = false;
        colour = 255;
        flagC = false;
        group1[3] = true;
        group2[2] = true;
        group3[2] = true;
        return;
    }
    flagA = config.ReadBool(false);
    flagB = config.ReadBool(false);
    colour = config.ReadUInt(255);
    flagC = config.ReadBool(false);
    for (bool& f : group1)
        f = config.ReadInt(0) != 0;
    for (bool& f : group2)
        f = config.ReadInt(0) != 0;
    for (bool& f : group3)
        f = config.ReadInt(0) != 0;
}

bool COffshoreStructures::LoadStructures()
{
    clear();
    error_.clear();
    std::string path;
    if (!FindNewestDataFile("Offshore Structures", path))
        return false;
    return LoadFrom(path);
}

bool COffshoreStructures::LoadFrom(const std::string& path)
{
    clear();
    COverlayFileReader file;
    if (file.Open(path)) {
        OffshoreStructureDef record;
        // The fixed 40-byte block decides whether another record follows; a shorter remainder ends
        // the loop. Reusing the record is fine, since each turn overwrites the block and all five
        // texts.
        while (file.ReadBytes(record.block.data(), record.block.size())) {
            for (std::string& text : record.texts)
                text = file.ReadString();
            push_back(record);
        }
    }
    error_ = file.Error();
    // Success here means something was loaded: a file that opens but holds no full block gives
    // false, unlike the turbine list.
    return !empty();
}
