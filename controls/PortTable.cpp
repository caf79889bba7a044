#include "controls/PortTable.h"

#include "foundation/AngleText.h"
#include "geodesy/Spheroid.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// The ports in their fixed order. Only positions taken from a checked source are built in;
// the rest stay unknown until an owner supplies them (SetUkPortPosition), so the picker never
// offers a harbour position nobody has verified.
std::array<PortRow, 122> kPorts = {{
    {"St.Mary's", 49.9167, -6.31667},
    {"Penzance", kUnknown, kUnknown},
    {"Lizard Point", kUnknown, kUnknown},
    {"Falmouth", kUnknown, kUnknown},
    {"Looe", kUnknown, kUnknown},
    {"Plymouth", kUnknown, kUnknown},
    {"Dartmouth", kUnknown, kUnknown},
    {"Exmouth", kUnknown, kUnknown},
    {"Bridport (West Bay)", kUnknown, kUnknown},
    {"Portland", kUnknown, kUnknown},
    {"Yarmouth (Isle Of Wight)", kUnknown, kUnknown},
    {"Ventnor", kUnknown, kUnknown},
    {"Cowes", kUnknown, kUnknown},
    {"Southampton", kUnknown, kUnknown},
    {"Portsmouth", kUnknown, kUnknown},
    {"Shoreham", kUnknown, kUnknown},
    {"Folkestone", kUnknown, kUnknown},
    {"Dover", 51.1167, 1.31667},
    {"Ramsgate", kUnknown, kUnknown},
    {"Margate", kUnknown, kUnknown},
    {"Whitstable", kUnknown, kUnknown},
    {"Sheerness", kUnknown, kUnknown},
    {"Southend-On-Sea", kUnknown, kUnknown},
    {"Tilbury", kUnknown, kUnknown},
    {"Burnham-On-Crouch", kUnknown, kUnknown},
    {"Harwich", kUnknown, kUnknown},
    {"Lowestoft", kUnknown, kUnknown},
    {"Great Yarmouth", kUnknown, kUnknown},
    {"Cromer", kUnknown, kUnknown},
    {"Wells", kUnknown, kUnknown},
    {"King's Lynn", kUnknown, kUnknown},
    {"Skegness", kUnknown, kUnknown},
    {"Grimsby", kUnknown, kUnknown},
    {"Immingham", kUnknown, kUnknown},
    {"Hull", kUnknown, kUnknown},
    {"Humber Bridge", kUnknown, kUnknown},
    {"Scarborough", kUnknown, kUnknown},
    {"Whitby", kUnknown, kUnknown},
    {"Middlesbrough", kUnknown, kUnknown},
    {"Hartlepool", kUnknown, kUnknown},
    {"Sunderland", kUnknown, kUnknown},
    {"Newcastle-Upon-Tyne", kUnknown, kUnknown},
    {"Holy Island", kUnknown, kUnknown},
    {"Berwick", kUnknown, kUnknown},
    {"Dunbar", kUnknown, kUnknown},
    {"Leith", kUnknown, kUnknown},
    {"Grangemouth", kUnknown, kUnknown},
    {"Alloa", kUnknown, kUnknown},
    {"Stirling", kUnknown, kUnknown},
    {"Dundee", kUnknown, kUnknown},
    {"Perth", kUnknown, kUnknown},
    {"Arbroath", kUnknown, kUnknown},
    {"Montrose", kUnknown, kUnknown},
    {"Stonehaven", kUnknown, kUnknown},
    {"Aberdeen", kUnknown, kUnknown},
    {"Peterhead", kUnknown, kUnknown},
    {"Fraserburgh", kUnknown, kUnknown},
    {"Lossiemouth", kUnknown, kUnknown},
    {"Inverness", kUnknown, kUnknown},
    {"Dingwall", kUnknown, kUnknown},
    {"Wick", kUnknown, kUnknown},
    {"Duncansby Head", kUnknown, kUnknown},
    {"Kirkwall", kUnknown, kUnknown},
    {"St. Mary's (Scapa Flow)", kUnknown, kUnknown},
    {"Fair Isle", kUnknown, kUnknown},
    {"Sumburgh (Grutness Voe)", kUnknown, kUnknown},
    {"Lerwick", 60.15, -1.133333333},
    {"Burra Firth", kUnknown, kUnknown},
    {"Sullom Voe", kUnknown, kUnknown},
    {"Scrabster", kUnknown, kUnknown},
    {"Stornoway", kUnknown, kUnknown},
    {"Barra (North Bay)", kUnknown, kUnknown},
    {"St. Kilda", kUnknown, kUnknown},
    {"Flannan Isles", kUnknown, kUnknown},
    {"Rockall", 57.6, -13.68333333},
    {"Ullapool", kUnknown, kUnknown},
    {"Plockton", kUnknown, kUnknown},
    {"Kyle Of Lochalsh", kUnknown, kUnknown},
    {"Mallaig", kUnknown, kUnknown},
    {"Iona", kUnknown, kUnknown},
    {"Tobermory", kUnknown, kUnknown},
    {"Oban", kUnknown, kUnknown},
    {"Port Askaig", kUnknown, kUnknown},
    {"Campbeltown", kUnknown, kUnknown},
    {"Arrochar", kUnknown, kUnknown},
    {"Greenock", kUnknown, kUnknown},
    {"Clydebank", kUnknown, kUnknown},
    {"Irvine", kUnknown, kUnknown},
    {"Ayr", kUnknown, kUnknown},
    {"Stranraer", kUnknown, kUnknown},
    {"Port William", kUnknown, kUnknown},
    {"Southerness Point", kUnknown, kUnknown},
    {"Maryport", kUnknown, kUnknown},
    {"Whitehaven", kUnknown, kUnknown},
    {"Barrow", kUnknown, kUnknown},
    {"Arnside", kUnknown, kUnknown},
    {"Fleetwood", kUnknown, kUnknown},
    {"Liverpool", kUnknown, kUnknown},
    {"Douglas", kUnknown, kUnknown},
    {"Colwyn Bay", kUnknown, kUnknown},
    {"Llandudno", kUnknown, kUnknown},
    {"Holyhead", kUnknown, kUnknown},
    {"Aberystwyth", kUnknown, kUnknown},
    {"Fishguard", kUnknown, kUnknown},
    {"Milford Haven", kUnknown, kUnknown},
    {"Cardiff", kUnknown, kUnknown},
    {"Port Of Bristol (Avonmouth)", kUnknown, kUnknown},
    {"Burnham-On-Sea", kUnknown, kUnknown},
    {"Clovelly", kUnknown, kUnknown},
    {"St. Ives", kUnknown, kUnknown},
    {"Dublin", kUnknown, kUnknown},
    {"Warrenpoint", kUnknown, kUnknown},
    {"Belfast", kUnknown, kUnknown},
    {"Culdaff Bay", kUnknown, kUnknown},
    {"Cranford Bay", kUnknown, kUnknown},
    {"Clare Island", kUnknown, kUnknown},
    {"Seafield Point", kUnknown, kUnknown},
    {"Smerwick Harbour", kUnknown, kUnknown},
    {"Castletown Bearhaven", kUnknown, kUnknown},
    {"Cobh", kUnknown, kUnknown},
    {"New Ross", kUnknown, kUnknown},
    {"Rosslare Europort", 52.25, -6.35},
}};

}  // namespace

std::span<const PortRow> UkPorts() { return kPorts; }

bool UkPortHasPosition(const PortRow& port)
{
    return std::isfinite(port.latitude) && std::isfinite(port.longitude);
}

bool SetUkPortPosition(int index, double latitude, double longitude)
{
    if (index < 0 || index >= static_cast<int>(kPorts.size()))
        return false;
    const bool forget = std::isnan(latitude) && std::isnan(longitude);
    if (!forget && (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90.0 ||
                    std::fabs(longitude) > 180.0))
        return false;
    kPorts[static_cast<std::size_t>(index)].latitude = latitude;
    kPorts[static_cast<std::size_t>(index)].longitude = longitude;
    return true;
}

int NearestUkPort(double latitude, double longitude)
{
    const CSpheroid wgs84;  // WGS 1984
    double best = std::numeric_limits<double>::max();
    int nearest = -1;
    for (std::size_t i = 0; i < kPorts.size(); ++i) {
        if (!UkPortHasPosition(kPorts[i]))
            continue;
        double distance = 0.0;
        if (!wgs84.GetGreatCircleCourse(latitude, longitude, kPorts[i].latitude * kRadiansPerDegree,
                                        kPorts[i].longitude * kRadiansPerDegree, &distance, nullptr, nullptr))
            return -1;
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int FindUkPort(std::string_view name)
{
    for (std::size_t i = 0; i < kPorts.size(); ++i)
        if (name == kPorts[i].name)
            return static_cast<int>(i);
    return -1;
}
