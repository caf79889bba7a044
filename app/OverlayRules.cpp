/*
 * Turns plain values into what an overlay command's menu item shows, what a report on a loaded
 * file says and which web page a command opens. The functions keep no state and call no window
 * code: the caller fills an OverlayState, asks about one command and applies the result itself. A
 * command that a switch does not name gets the default item or an empty address.
 */
#include "app/OverlayRules.h"

#include <cstdio>

namespace menurules {

ItemState OverlayItem(int command, const OverlayState& s)
{
    ItemState item;
    switch (command) {
    case kAisBaseStation:
        item.enabled = s.programMode == 2;
        item.text = item.enabled ? "AIS Base Station" : "AIS monitor mode only";
        break;
    case kGpxClose: item.enabled = s.gpxHasData; break;
    case kGpxExport: item.enabled = s.waypoints > 0 || s.routes > 0 || s.boundaries > 0; break;
    case kGpxSelectTracks:
    case kGpxListTracks: item.enabled = s.gpxHasData && s.gpxTracks > 0; break;
    case kWindFarmFile: item.text = s.windFarmBoundaries > 0 ? s.windFarmTitle : "No Wind Farm Data"; break;
    case kStructureFile: {
        item.enabled = false;
        char text[64];
        std::snprintf(text, sizeof text, "%d Structures Loaded", s.structures);
        item.text = s.structures > 0 ? text : "No Structures loaded";
        break;
    }
    case kStructureFind:
    case kStructureProperties: item.enabled = s.structures > 0; break;
    default: break;
    }
    return item;
}

std::string OverlayFileReport(const std::string& what, int count, const std::string& title, const std::string& prefix,
                              const std::string& folder)
{
    // With 3, "wind farms" and "Farms 2026" this gives: 3 wind farms loaded from "Farms 2026". An
    // empty title drops the "from" part but keeps the full stop.
    if (count > 0)
        return std::to_string(count) + " " + what + " loaded" + (title.empty() ? std::string() : " from \"" + title + "\"") + ".";
    return "No " + what + " loaded.\nThey are read at start from the newest dated \"" + prefix +
           "*.OVL\" file in the overlays folder" + (folder.empty() ? std::string(" of MyData") : " " + folder) + ".";
}

std::string OverlayWebPageOf(int command)
{
    switch (command) {
    case kSolentMarksPage: return "https://www.scra.org.uk/marks";
    case kFishSafePage: return "https://fishsafe.eu/en/download";
    case kKisOrcaPage: return "https://kis-orca.org/downloads/";
    default: return {};
    }
}

}  // namespace menurules
