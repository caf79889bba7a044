#pragma once
// The wind-farm overlays: turbines grouped by wind farm, wind-farm boundaries, and offshore
// structures, each read from the newest data file of its name in the overlays folder. The
// lists keep their members in the order the overlay dialogs read them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/XY.h"

class CDatum;
class CGrid;
class COverlayFileReader;

struct TurbineDef {
    int number = 0;
    std::string name;
    int value1 = 0;
    int value2 = 0;
    int type = 0;  // 1 or 2 turbine, 4 mast, 5 box (DrawTurbineSymbol)
    tagXY position;
    double gridEasting = 0.0;
    double gridNorthing = 0.0;
    std::string text1;
    int value3 = 0;
    std::string text2;
    std::string text3;
    std::string text4;
    int value4 = 0;
    std::string windFarm;
    std::string windFarmText;
    std::string text5;

    friend bool operator==(const TurbineDef&, const TurbineDef&) = default;
};

// One wind farm: its turbines in file order.
class CTurbine : public std::vector<std::unique_ptr<TurbineDef>> {
public:
    std::string name;  // the wind-farm field of its first turbine
    std::string text;  // the wind-farm text of its first turbine
};

// Clears the record and reads one turbine; false when its first field cannot be read (end of
// the file). A record cut short keeps the fields read, the rest 0 or empty.
bool ReadTurbineRecord(COverlayFileReader& file, TurbineDef& record);

// Fills the grid position from the latitude and longitude (through the datum first when one
// is given); nothing without a grid.
void SetTurbineGridPosition(CGrid* grid, CDatum* datum, TurbineDef& record);

class CTurbineList : public std::vector<std::unique_ptr<CTurbine>> {
public:
    // Reads the "Turbines" settings and loads the newest turbines file.
    CTurbineList();
    // An empty list with the settings' defaults, for callers that load a given file.
    struct NoLoad {};
    explicit CTurbineList(NoLoad);

    // Replaces the list by the newest "Turbines" file; false when none was found or opened.
    bool LoadTurbines();
    // Replaces the list by the given file; false when it cannot be opened. Error() then tells
    // why; a file whose counts or lengths run past its end loads what precedes the fault.
    bool LoadFrom(const std::string& path);
    const std::string& Error() const { return error_; }

    void ReadSettings();

    bool showTurbines = false;
    bool showLabels = false;
    std::uint32_t colour = 0xFF0000;
    int selectedWindFarm = 0;
    CDatum* datum = nullptr;
    CGrid* grid = nullptr;

private:
    std::string error_;
};

class CWindFarmBoundary : public CXYArray {
public:
    std::string name;
    std::string text;
    std::array<double, 2> block1{};
    std::array<double, 2> block2{};
    tagXY labelPosition;
};

class CWindFarmBoundaryList : public std::vector<std::unique_ptr<CWindFarmBoundary>> {
public:
    // Reads the "Wind Farm Boundaries" settings and loads the newest boundaries file.
    CWindFarmBoundaryList();
    struct NoLoad {};
    explicit CWindFarmBoundaryList(NoLoad);

    // Replaces the list by the newest "Windfarms" file. Returns false, as callers expect.
    bool LoadBoundaries();
    // Replaces the list by the given file; false when it cannot be opened or a count runs
    // past the end of the file (the boundaries before it are kept; Error() tells why).
    bool LoadFrom(const std::string& path);
    const std::string& Error() const { return error_; }

    void ReadSettings();

    std::string title;
    bool showBoundaries = false;
    bool showLabels = false;
    std::uint32_t colour = 255;
    int selectedBoundary = 0;
    int reserved1 = 0;
    int reserved2 = 0;

private:
    std::string error_;
};

struct OffshoreStructureDef {
    std::array<std::string, 5> texts;
    std::array<unsigned char, 40> block{};

    friend bool operator==(const OffshoreStructureDef&, const OffshoreStructureDef&) = default;
};

class COffshoreStructures : public std::vector<OffshoreStructureDef> {
public:
    // Reads the "Offshore Structures" settings; loads nothing.
    COffshoreStructures();

    // Replaces the array by the newest "Offshore Structures" file; true when a file was found
    // and at least one structure is held.
    bool LoadStructures();
    bool LoadFrom(const std::string& path);
    const std::string& Error() const { return error_; }

    void ReadSettings();

    std::array<bool, 8> group1{};
    std::array<bool, 12> group2{};
    std::array<bool, 11> group3{};
    bool flagA = true;
    bool flagC = false;
    bool flagB = false;
    std::uint32_t colour = 255;

private:
    std::string error_;
};
