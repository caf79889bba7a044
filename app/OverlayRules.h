#pragma once
// The enable, tick and text rules of the Overlays menu and the overlay buttons of the nav aids
// tool bar, from a plain record of the overlay objects, so every rule is tested without a
// window. The wreck items take theirs from overlays/WreckCommands.h.

#include "app/CommandRules.h"

#include <string>

namespace menurules {

enum OverlayCommand : int {
    kAisBaseStation = 33146, kSolentMarksPage = 33273, kSolentMarksImport = 33169, kCsvOverlayLoad = 33417,
    kGpxLoad = 33021, kGpxClose = 33019, kGpxExport = 33022, kGpxSelectTracks = 33025, kGpxListTracks = 33026,
    kKmlLoad = 33313, kRoutePositionLists = 33079, kFishSafePage = 33278, kKisOrcaPage = 33279,
    kFishingPlotterSetup = 33126, kShapeImport = 33119, kShapeDisplay = 33120, kWindFarmFile = 33481,
    kWindFarmFind = 32973, kWindFarmProperties = 32975, kWindFarmButton = 32971, kStructureFile = 33491,
    kStructureFind = 33488, kStructureProperties = 33489, kSeaAreas = 33458,
    kWreckFile = 33089, kDisplayWrecks = 33092, kDisplayObstructions = 33093, kWrecksButton = 32953,
    kWreckLabels = 33084, kWreckSearchArea = 33087, kWreckSearchAreaByMouse = 32951, kWreckFind = 33085,
    kWreckSearch = 33077,
};

struct OverlayState {
    int programMode = 0;
    bool gpxHasData = false;
    int gpxTracks = 0;
    int waypoints = 0, routes = 0, boundaries = 0;
    int windFarmBoundaries = 0;
    std::string windFarmTitle;
    int structures = 0;
};
// Items of commands without a rule here are enabled and keep their text.
ItemState OverlayItem(int command, const OverlayState& state);

// What an overlay's file item tells when chosen: how many `what` ("wind farms") were loaded
// from the file titled `title`, or, with none loaded, which files the program reads them from
// at start ("<prefix>*.OVL" in `folder`, the overlays folder, unnamed when empty).
std::string OverlayFileReport(const std::string& what, int count, const std::string& title, const std::string& prefix,
                              const std::string& folder);

// The fixed web pages of the Overlays menu; empty for other commands.
std::string OverlayWebPageOf(int command);
// Shown before the fishing-plotter download pages.
inline constexpr const char* kOlexWarningText = "This software uses the OLEX plotter file";

// The file-open steps of the two GPX imports.
struct GpxOpenDialog {
    const char* filter;
    const char* title;
    const char* emptyNameWarning;
};
inline constexpr GpxOpenDialog kGpxOpen = {"GPX Files (*.gpx)|*.gpx||", "GPX Files....", "Requires a file name"};
inline constexpr GpxOpenDialog kSolentOpen = {"Solent Marks Files (*.gpx)|*.gpx||", "Solent Mark....",
                                              "Requires name of Solent Marks File"};

}  // namespace menurules
