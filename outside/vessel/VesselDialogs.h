#pragma once
// The Vessel library's windows: the vessel property sheet (the own vessel's name, switches,
// antenna and recentring, with the receiver, the magnetic variation, the deviation card and the
// tides lent to it) and the tender's editor (its name, symbol, label and the source it follows).
#include <cstdint>
#include <vector>

class CGps;
class CSettingsForm;
class CMagHdgDevnGraph;
class CMagVar;
class CNP159;
class CTarget;
class CTender;
class CTidalDiamond;
class QWidget;

struct VesselSheetArgs {
    CGps* gps = nullptr;
    CTarget* vessel = nullptr;
    CMagVar* magVar = nullptr;
    CMagHdgDevnGraph* deviation = nullptr;
    int tidesAvailable = 1;
    CNP159* tides = nullptr;
    CTidalDiamond* diamonds = nullptr;
};

// The feed that marks the open vessel property sheet, and its line showing the receiver's
// position, which the main frame renews after each new fix while the sheet is open.
inline constexpr const char* kVesselSheetFeed = "VESSEL";
inline constexpr const char* kVesselPositionLine = "Position";

// Modal; true when the user chose OK and the vessel holds the changes (the caller saves).
bool DoVesselPropertySheet(const VesselSheetArgs& args, QWidget* parent);
// Modal; `sources` lists the inputs a tender may follow (0 none, then port numbers). True when
// the user chose OK: the tender then holds the changes, saved.
// Shows the receiver's position on the open sheet (nothing on another window).
void UpdatePosition(CSettingsForm& sheet, const CGps& gps);
// The sheet's choices of the NMEA tender's position and heading ports (labels).
inline constexpr const char* kTenderPositionPortLine = "Position Port";
inline constexpr const char* kTenderHeadingPortLine = "Heading Port";
bool EditTender(CTender& tender, const std::vector<std::uint32_t>& sources, QWidget* parent);
