#include "controls/PortTable.h"

#include "foundation/AngleText.h"
#include "geodesy/Spheroid.h"

#include <array>
#include <limits>

namespace {

// Charted positions of the harbours (entrances or town quays), decimal degrees.
constexpr std::array<PortRow, 122> kPorts = {{
    {"St.Mary's", 49.9167, -6.31667},
    {"Penzance", 50.1167, -5.5333},
    {"Lizard Point", 49.9597, -5.2028},
    {"Falmouth", 50.15, -5.0667},
    {"Looe", 50.35, -4.45},
    {"Plymouth", 50.3667, -4.1333},
    {"Dartmouth", 50.35, -3.5667},
    {"Exmouth", 50.6167, -3.4167},
    {"Bridport (West Bay)", 50.7083, -2.7625},
    {"Portland", 50.5667, -2.4333},
    {"Yarmouth (Isle Of Wight)", 50.7083, -1.5},
    {"Ventnor", 50.5917, -1.2},
    {"Cowes", 50.7667, -1.3},
    {"Southampton", 50.9, -1.4},
    {"Portsmouth", 50.8, -1.1167},
    {"Shoreham", 50.8333, -0.25},
    {"Folkestone", 51.0833, 1.1833},
    {"Dover", 51.1167, 1.31667},
    {"Ramsgate", 51.3333, 1.4167},
    {"Margate", 51.3917, 1.3833},
    {"Whitstable", 51.3667, 1.0333},
    {"Sheerness", 51.45, 0.75},
    {"Southend-On-Sea", 51.5167, 0.7167},
    {"Tilbury", 51.45, 0.3667},
    {"Burnham-On-Crouch", 51.625, 0.8167},
    {"Harwich", 51.95, 1.2833},
    {"Lowestoft", 52.4667, 1.75},
    {"Great Yarmouth", 52.5667, 1.7333},
    {"Cromer", 52.9333, 1.3},
    {"Wells", 52.9667, 0.85},
    {"King's Lynn", 52.75, 0.3833},
    {"Skegness", 53.1417, 0.35},
    {"Grimsby", 53.5833, -0.0667},
    {"Immingham", 53.6333, -0.1833},
    {"Hull", 53.7333, -0.3333},
    {"Humber Bridge", 53.7167, -0.45},
    {"Scarborough", 54.2833, -0.3833},
    {"Whitby", 54.4917, -0.6083},
    {"Middlesbrough", 54.5833, -1.2167},
    {"Hartlepool", 54.6917, -1.2},
    {"Sunderland", 54.9167, -1.35},
    {"Newcastle-Upon-Tyne", 54.9667, -1.6},
    {"Holy Island", 55.6667, -1.7833},
    {"Berwick", 55.7667, -2.0},
    {"Dunbar", 56.0, -2.5167},
    {"Leith", 55.9833, -3.1667},
    {"Grangemouth", 56.0333, -3.7},
    {"Alloa", 56.1083, -3.8},
    {"Stirling", 56.1167, -3.9333},
    {"Dundee", 56.4583, -2.9667},
    {"Perth", 56.3917, -3.4333},
    {"Arbroath", 56.55, -2.5833},
    {"Montrose", 56.7, -2.45},
    {"Stonehaven", 56.9583, -2.2},
    {"Aberdeen", 57.1417, -2.0833},
    {"Peterhead", 57.5, -1.7833},
    {"Fraserburgh", 57.6917, -2.0},
    {"Lossiemouth", 57.7167, -3.2833},
    {"Inverness", 57.4833, -4.2333},
    {"Dingwall", 57.5917, -4.4167},
    {"Wick", 58.4333, -3.0833},
    {"Duncansby Head", 58.6417, -3.025},
    {"Kirkwall", 58.9833, -2.9667},
    {"St. Mary's (Scapa Flow)", 58.9, -2.9167},
    {"Fair Isle", 59.5333, -1.6333},
    {"Sumburgh (Grutness Voe)", 59.8833, -1.2833},
    {"Lerwick", 60.15, -1.133333333},
    {"Burra Firth", 60.8, -0.8667},
    {"Sullom Voe", 60.45, -1.2833},
    {"Scrabster", 58.6167, -3.55},
    {"Stornoway", 58.2, -6.3833},
    {"Barra (North Bay)", 57.0, -7.4},
    {"St. Kilda", 57.8167, -8.5667},
    {"Flannan Isles", 58.2833, -7.5833},
    {"Rockall", 57.6, -13.68333333},
    {"Ullapool", 57.8917, -5.1583},
    {"Plockton", 57.3333, -5.65},
    {"Kyle Of Lochalsh", 57.2833, -5.7167},
    {"Mallaig", 57.0, -5.8333},
    {"Iona", 56.3333, -6.3833},
    {"Tobermory", 56.6167, -6.0667},
    {"Oban", 56.4167, -5.4833},
    {"Port Askaig", 55.85, -6.1},
    {"Campbeltown", 55.4167, -5.6},
    {"Arrochar", 56.2, -4.7333},
    {"Greenock", 55.95, -4.75},
    {"Clydebank", 55.9, -4.4},
    {"Irvine", 55.6, -4.6833},
    {"Ayr", 55.4667, -4.6333},
    {"Stranraer", 54.9083, -5.0167},
    {"Port William", 54.7583, -4.5833},
    {"Southerness Point", 54.8667, -3.5917},
    {"Maryport", 54.7167, -3.5},
    {"Whitehaven", 54.55, -3.6},
    {"Barrow", 54.1, -3.2333},
    {"Arnside", 54.2, -2.8333},
    {"Fleetwood", 53.9333, -3.0},
    {"Liverpool", 53.4, -3.0167},
    {"Douglas", 54.15, -4.4667},
    {"Colwyn Bay", 53.3, -3.7167},
    {"Llandudno", 53.3333, -3.8333},
    {"Holyhead", 53.3167, -4.6167},
    {"Aberystwyth", 52.4, -4.0833},
    {"Fishguard", 52.0167, -4.9833},
    {"Milford Haven", 51.7, -5.05},
    {"Cardiff", 51.45, -3.1667},
    {"Port Of Bristol (Avonmouth)", 51.5, -2.7167},
    {"Burnham-On-Sea", 51.2333, -3.0},
    {"Clovelly", 51.0, -4.4},
    {"St. Ives", 50.2167, -5.4667},
    {"Dublin", 53.35, -6.2167},
    {"Warrenpoint", 54.1, -6.25},
    {"Belfast", 54.6, -5.9167},
    {"Culdaff Bay", 55.2917, -7.15},
    {"Cranford Bay", 55.15, -7.7},
    {"Clare Island", 53.8, -9.9833},
    {"Seafield Point", 52.8, -9.5},
    {"Smerwick Harbour", 52.2, -10.4},
    {"Castletown Bearhaven", 51.65, -9.9},
    {"Cobh", 51.85, -8.3},
    {"New Ross", 52.3833, -6.95},
    {"Rosslare Europort", 52.25, -6.35},
}};

}  // namespace

std::span<const PortRow> UkPorts() { return kPorts; }

int NearestUkPort(double latitude, double longitude)
{
    const CSpheroid wgs84;  // WGS 1984
    double best = std::numeric_limits<double>::max();
    int nearest = -1;
    for (std::size_t i = 0; i < kPorts.size(); ++i) {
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
